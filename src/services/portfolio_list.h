#pragma once
// What the main menu's list commands need of a list that shows one portfolio's own file (the
// S.R.N list, the H.I.N list): the window implements this, so the command knows, without its
// controls, whether the list open is the selected portfolio's or another's.

#include <string>
#include <string_view>

namespace services {

class Belonging;
class System;

class PortfolioList {
 public:
  // What the list shown belongs to; null before it read.
  virtual const Belonging* belonging() const = 0;
  // Asked before it closes for the list of the portfolio selected now (`why`: what changed):
  // true, after telling the person, when it stays open, holding typing that only its own save
  // button writes.
  virtual bool staysFor(const std::string& /*why*/) { return false; }

 protected:
  ~PortfolioList() = default;
};

// Before the list registered as `window` (its picker name too) is opened for the portfolio
// selected now, by a menu command or as a picker: the list open for another portfolio, or from
// the data folder used before, closes as a list, through its own close (which asks to save what
// was typed), before any asking window opens its picking session, so nothing of it reaches that
// window. False when it stays (typing only its own button writes, a save that failed): nothing
// is to be opened then.
bool CloseOtherPortfolios(System& sys, std::string_view window);

}  // namespace services
