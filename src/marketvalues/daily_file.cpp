#include "marketvalues/daily_file.h"

#include <cmath>

#include "core/settings.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/mv_names.h"
#include "marketvalues/portfolio_codes.h"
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

DailyText MakeDailyText(const std::vector<std::string>& codes, const std::string& chartFolder,
                        const std::string& dateKey, bool ignoreErrors) {
  DailyText out;
  out.text.reserve(codes.size() * 12);
  for (const std::string& code : codes) {
    ChartPrice price;
    if (const auto path = ChartFilePath(chartFolder, code, ".wdt");
        path && files::fileExists(*path)) {
      try {
        price = ChartCloseForDailyFile(*path, dateKey);
      } catch (const rt::Error&) {
        if (!ignoreErrors) throw;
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
  if (files::fileExists(path)) {
    if (files::fileHasData(path)) return;
    try {
      files::removeFile(path);
    } catch (const rt::Error&) {
      // The empty file is replaced below, or stays empty.
    }
  }
  const int source = static_cast<int>(
      std::round(rt::val(core::GetSetting(state, "Market Values", "0"))));
  const auto folder = ChartFolderForDailyFile(state, source);
  if (!folder) return;
  const bool ignoreErrors = source == 3;
  auto& box = sys.app.form<services::TaskBox>();
  services::ShowProgress(sys, "Updating market values for " + rt::formatDate(target, "d/m/yy"),
                         box.caption());
  try {
    const std::vector<std::string> codes = ListPortfolioCodes(state, true, false);
    if (codes.empty()) {
      sys.app.MsgBox("There are no stocks in your portfolios", ui::vbOKOnly);
    } else {
      const DailyText daily = MakeDailyText(codes, *folder, rt::toKey(target), ignoreErrors);
      if (daily.found) files::writeFileAtomic(path, daily.text);
    }
  } catch (const rt::Error&) {
    if (!ignoreErrors) sys.ShowError(ok);
  }
  services::CloseProgress(sys);
}

}  // namespace marketvalues
