#include "marketvalues/daily_file.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/settings.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/mv_names.h"
#include "marketvalues/portfolio_codes.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "services/boxes.h"
#include "services/system.h"

namespace marketvalues {

rt::Date DailyTargetDate(rt::Date today) {
  switch (today.weekday()) {
    case 1: return today.addDays(-2);  // Sunday
    case 2: return today.addDays(-3);  // Monday
    default: return today.addDays(-1);
  }
}

namespace {

// The chart files of the folder by name without regard to case, listed once, so that a run
// over thousands of codes does not search the folder for each one. The folder text may end
// in part of a name, which then starts every file name.
class ChartFolderNames {
 public:
  explicit ChartFolderNames(const std::string& folderText) {
    const std::size_t slash = folderText.rfind('/');
    dir_ = slash == std::string::npos ? std::string() : folderText.substr(0, slash + 1);
    stem_ = slash == std::string::npos ? folderText : folderText.substr(slash + 1);
    for (std::string& name : files::listFiles(dir_ + "*.wdt")) {
      byUpper_.try_emplace(rt::upper(name), name);
      exact_.insert(std::move(name));
    }
  }
  // The path of the file named `name` after the stem, as stored; nothing when there is none.
  std::optional<std::string> find(const std::string& name) const {
    const std::string wanted = stem_ + name;
    if (exact_.count(wanted)) return dir_ + wanted;
    const auto it = byUpper_.find(rt::upper(wanted));
    if (it == byUpper_.end()) return std::nullopt;
    return dir_ + it->second;
  }

 private:
  std::string dir_, stem_;
  std::unordered_map<std::string, std::string> byUpper_;
  std::unordered_set<std::string> exact_;
};

}  // namespace

DailyText MakeDailyText(const std::vector<std::string>& codes, const std::string& chartFolder,
                        const std::string& dateKey, bool ignoreErrors) {
  DailyText out;
  out.text.reserve(codes.size() * 12);
  const ChartFolderNames names(chartFolder);
  for (const std::string& code : codes) {
    ChartPrice price;
    // A code that would name a file outside the folder has none.
    if (ChartFilePath("", code, ".wdt")) {
      if (const auto path = names.find(rt::trim(code) + ".wdt")) {
        try {
          price = ChartCloseForDailyFile(*path, dateKey);
        } catch (const rt::Error& e) {
          if (!ignoreErrors) {
            out.failure = e;
            return out;
          }
        }
      }
    }
    if (price.found) out.found = true;
    out.text += code + ",";
    if (!price.price.isZero()) out.text += rt::toText(price.price);
    out.text += "\r\n";
  }
  return out;
}

void AutoUpdateFromChartData(services::System& sys) {
  core::State& state = sys.state;
  const rt::Date target = DailyTargetDate(rt::today());
  const std::string name = rt::formatDate(target, "ddMMMyy");
  if (core::GetSetting(state, "MVDate") == name) return;
  bool ok = true;
  try {
    core::SaveSetting(state, "MVDate", name);
  } catch (const rt::Error&) {
    sys.ShowError(ok);
    return;
  }
  const std::string path = rt::trim(state.MarketValuesFolder) + MarketValueFileName(target);
  // A look that was refused (a link on the way) is told: the day's file is never written over
  // one it could not see.
  bool there = false;
  try {
    there = files::fileIsThere(path);
  } catch (const rt::Error&) {
    sys.ShowError(ok);
    return;
  }
  if (there) {
    if (files::fileHasData(path)) return;
    try {
      files::removeFile(path);
    } catch (const rt::Error&) {
      // The empty file is replaced below, or stays empty.
    }
  }
  // A stored source past any source number ("1E400") is no source, as an unknown one is.
  const int source = static_cast<int>(std::round(
      core::FieldNumber(core::GetSetting(state, "Market Values", "0"), core::NumberField::Integer)
          .value_or(0)));
  const auto folder = ChartFolderForDailyFile(state, source);
  if (!folder) return;
  const bool ignoreErrors = source == 3;
  services::ShowProgress(sys, "Updating market values for " + core::ShortDate(target));
  try {
    const std::vector<std::string> codes = ListPortfolioCodes(state, true, false);
    if (codes.empty()) {
      sys.app.MsgBox("There are no stocks in your portfolios", ui::vbOKOnly);
    } else {
      const DailyText daily = MakeDailyText(codes, *folder, rt::toKey(target), ignoreErrors);
      // A chart that stopped the run leaves the prices found before it, in a file that stays
      // when one of them was of the day.
      if (daily.found) files::writeFileAtomic(path, daily.text);
      if (daily.failure) throw *daily.failure;
    }
  } catch (const rt::Error&) {
    if (!ignoreErrors) sys.ShowError(ok);
  }
  services::CloseProgress(sys);
}

}  // namespace marketvalues
