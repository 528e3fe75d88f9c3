#pragma once
// Copies of the open portfolio's files rolled back to an as-at date, for reports of holdings
// at a past date: lots bought later left out, later sales and instalments undone, later
// dividends, deposits and property transactions left out. The copies lie in the work folder
// under fixed names and always belong to the latest preparation.
#include <string>
#include <string_view>

namespace core {
struct State;
class ErrorHost;
}  // namespace core
namespace services {
class System;
}  // namespace services

namespace reports {

inline constexpr std::string_view kTempEquityFile = "TempEQY.tmp";
inline constexpr std::string_view kTempDividendFile = "TempDIV.tmp";
inline constexpr std::string_view kTempDepositFile = "TempDEP.tmp";
inline constexpr std::string_view kTempPropertyFile = "TempPRO.tmp";

// What the caller shows while the copies are written (the progress box); every call is
// optional to act on.
class RecalcProgress {
 public:
  virtual ~RecalcProgress() = default;
  virtual void open(const std::string& text) = 0;
  virtual void text(const std::string& text) = 0;
  virtual void close() = 0;
};

// The progress box as the recalculation shows it: the box as it stands (the caption a report
// gave it kept), relabelled step by step, and closed when the copies are written.
class TaskBoxProgress : public RecalcProgress {
 public:
  explicit TaskBoxProgress(services::System& sys) : sys_(sys) {}
  void open(const std::string& text) override;
  void text(const std::string& text) override;
  void close() override;

 private:
  services::System& sys_;
};

enum class PrepareResult {
  Prepared,     // the copies the report reads are written
  NotPrepared,  // nothing to prepare for this report: it reads the live files
  Failed,       // reported to the user; no report may be built from the copies
};

// Writes the copies the report named by state.ReportType needs, as at `asAtDate`
// ("yyyymmdd"). A failure is reported through `errors` and leaves no copy of the failed step
// (neither a partial one nor the previous preparation's). Progress goes to `progress` when
// given, except for the reports that prepare quietly ("Movements", "FundsInvested").
PrepareResult PrepareReportData(core::State& state, std::string_view asAtDate,
                                core::ErrorHost& errors, RecalcProgress* progress = nullptr);

// The four copying steps on their own. Each replaces its copy whole (or, on failure, leaves
// none) and throws rt::Error on failure. The record counts of the live files are left in the
// state as the reports expect (trading count; dividend count for the other three).
void RecalcEquities(core::State& state, std::string_view asAtDate);
void RecalcDividends(core::State& state, std::string_view asAtDate);
void RecalcDeposits(core::State& state, std::string_view asAtDate);
void RecalcProperty(core::State& state, std::string_view asAtDate);

// One stored trading record (its bytes) changed to how it stood at the date `asAt`
// (yyyymmdd); false when the lot did not yet exist then. Records it keeps as they are keep
// their bytes.
bool TradingRecordAsAt(std::string& record, long asAt);

// The numeric value of a stored 8-character date field as the copies' preparation reads it:
// blanks, then digits; a blank field is 0, before any date.
long StoredDateValue(std::string_view field);

}  // namespace reports
