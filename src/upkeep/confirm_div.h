#pragma once
// The confirmation of blanket dividends: every dividend still marked "Y" in the portfolios'
// dividend files, and the save that clears the mark, stores the bank account and posts the
// receipt to the portfolio's audit list and cash book.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/currency.h"

namespace core {
class ErrorHost;
struct State;
}  // namespace core

namespace upkeep {

// One unconfirmed dividend as the list shows it.
struct UnconfirmedDividend {
  std::string portfolio;    // trimmed
  std::int64_t record = 0;  // its number in the portfolio's dividend file, from 1
  std::string code;         // trimmed
  std::string dateKey;      // "yyyymmdd" as stored
  rt::Currency amount;      // franked + unfranked - withholding + the included extended amounts
  std::string bank;         // trimmed
};

// The unconfirmed dividends of the portfolios named, portfolio by portfolio in the order
// given, each in record order. The extended amounts added are those the line's own portfolio
// includes in its dividend total. A dividend file that is missing adds nothing; one whose look
// or read failed (another account's link, a folder in its place) is told through `errors` and
// adds nothing. A portfolio whose headings cannot be read ("QEL.ini" there and unreadable, or a
// refused look at it) is told through `errors` and adds nothing: no line is confirmed at an
// amount of headings never read.
std::vector<UnconfirmedDividend> ListUnconfirmed(const core::State& state,
                                                 const std::vector<std::string>& portfolios,
                                                 core::ErrorHost& errors);

// A line marked confirmed, with the bank typed for it.
struct Confirmation {
  UnconfirmedDividend listed;
  std::string bank;
};

// The bank of a confirmation must be a whole account number from 101 to 199, so that the
// dividend is never confirmed without its posting.
bool IsPostableBank(const std::string& bank);

struct ConfirmOutcome {
  // Another computer holds one of the portfolios: nothing was written.
  std::string heldPortfolio, holder;
  std::vector<std::string> saved;    // portfolios written
  std::vector<std::string> skipped;  // lines passed over, each with why
  std::vector<std::string> failed;   // portfolios that could not be written, each with why
  // Saves made whose last files are still to be put in place (the file layer's words).
  std::vector<std::string> unfinished;
};

// Takes the lock of every portfolio named by the confirmations first: when another computer
// holds one, nothing is written. Otherwise each portfolio's dividend file, audit list and cash
// book are rewritten together, or none of them: a line whose record no longer holds the
// listed unconfirmed dividend (its mark, code and date) is passed over, so a dividend is never
// posted twice. The cash book is sorted after each confirmed record, as the posting of each
// one sorts it. Every lock taken here is given back before the answer.
ConfirmOutcome SaveConfirmations(core::State& state, const std::vector<Confirmation>& lines);

// A line as the save's messages name it: "BHP of 15/03/2004 in A".
std::string DescribeDividend(const UnconfirmedDividend& d);

// What the save says when not all was done; empty when it was.
std::string ConfirmOutcomeMessage(const ConfirmOutcome& outcome);

}  // namespace upkeep
