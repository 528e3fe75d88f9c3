#pragma once
// The portfolio's S.R.N list ("<portfolio>.SRN" in the data folder): security holder reference
// numbers beside the codes they belong to, in 48-byte records, and the work done on the list
// as its window shows it: sorting, saving, printing, and copying the numbers into the
// certificate field of the portfolio's trading records.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct State;
}
namespace ui {
class Printer;
}

namespace lists {

// One record: code T(6) at 0, S.R.N T(13) at 6, spare 29 bytes at 19 (never read; written as the
// record buffer holds them, core::State::SrnSpare). Text fields are blank padded and cut to their
// width.
struct SrnRecord {
  static constexpr std::size_t kLength = 48;
  std::string Code;
  std::string Srn;
  std::string Spare = std::string(29, '\0');

  static SrnRecord read(std::string_view bytes);
  std::string write() const;
};

// One row of the list as the window's grid holds it: column 1 the code, column 2 the number.
struct SrnRow {
  std::string code;
  std::string srn;
  bool operator==(const SrnRow&) const = default;
};

// The current portfolio's S.R.N list in PortfolioDataFolder (core::SharedList::Srn).
std::string SrnFilePath(const core::State& state);

// The records in file order, code and number trimmed and in upper case; `spares`, when given,
// takes each record's spare bytes. A missing file is created empty (as opening the list always
// did). Failures throw rt::Error.
std::vector<SrnRow> ReadSrnList(const std::string& path,
                                std::vector<std::string>* spares = nullptr);
// The whole records of the file's bytes as read, as ReadSrnList gives them (a record cut short at
// the end left out).
std::vector<SrnRow> SrnRows(std::string_view bytes);

// The spare bytes of record k (from 1) of a list's bytes.
std::string SrnSpareOf(std::string_view bytes, std::size_t k);

// The file's bytes for the rows: rows whose code and number both trim to empty are left out;
// the code is trimmed and upper-cased, the number trimmed; every record carries `spare`.
std::string SrnFileBytes(const std::vector<SrnRow>& rows, std::string_view spare);
// Replaces the current portfolio's list whole with SrnFileBytes (the records carrying the
// state's SrnSpare), under the list's lock, through a work copy that then replaces the file.
// Failures throw rt::Error.
void WriteSrnList(const core::State& state, const std::vector<SrnRow>& rows);

// The rows sorted by code (upper case, compared by character code over 35 characters) with
// the system's diminishing-increment sort, so rows with equal codes do not keep their order.
// Rows whose code and number both trim to empty are dropped; codes come back in upper case,
// numbers unchanged.
std::vector<SrnRow> SortSrnRows(const std::vector<SrnRow>& rows);

// Copies each code's number into TradingRecord.CertNo of the open portfolio's trading file:
// for every record (marked ones and every type included) the first row whose code, trimmed
// and upper-cased, equals the record's decides; a row with a blank number changes nothing.
// Sets TradingRecordCount. The file is replaced atomically when a record changed. Answers
// false, changing nothing, when the trading file does not exist. Failures throw rt::Error.
bool AddSrnToTrading(core::State& state, const std::vector<SrnRow>& rows);

// Prints the rows two to a line under a heading on every page, with the state's printing
// settings (fonts, orientation, margins, bottom-margin lines), and ends the document. Cells
// print exactly as given. Failures throw rt::Error (the printer's own numbers).
void PrintSrnList(ui::Printer& printer, const core::State& state, const std::vector<SrnRow>& rows);

}  // namespace lists
