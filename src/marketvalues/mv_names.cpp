#include "marketvalues/mv_names.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/files/at_path.h"
#include "platform/files/fileops.h"
#include "platform/files/list_there.h"
#include "platform/files/path.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

namespace marketvalues {

namespace {

constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

int monthOf(std::string_view abbreviation) {
  const std::string upper = rt::upper(abbreviation);
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (upper == kMonths[i]) return static_cast<int>(i) + 1;
  return 0;
}

bool digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string withoutExtension(std::string_view name) {
  return std::string(name.substr(0, name.size() >= 3 ? name.size() - 3 : 0));
}

// Case-blind order in which digits come before letters, as the sorted list box orders keys.
bool keyLess(const MarketValueFile& a, const MarketValueFile& b) {
  const std::string ua = rt::upper(a.key), ub = rt::upper(b.key);
  if (ua != ub) return ua < ub;
  return a.name < b.name;
}

}  // namespace

std::string MarketValueFileName(rt::Date date) { return rt::formatDate(date, "ddMMMyy") + ".mv"; }

std::string MarketValueFileKey(std::string_view fileName) {
  if (fileName.size() >= 7) {
    const int month = monthOf(fileName.substr(2, 3));
    const std::string_view day = fileName.substr(0, 2), year = fileName.substr(5, 2);
    if (month && digits(day) && digits(year)) {
      const int yy = std::stoi(std::string(year));
      if (auto date = rt::Date::fromYmd(yy < 30 ? 2000 + yy : 1900 + yy, month,
                                        std::stoi(std::string(day))))
        return rt::toKey(*date);
    }
  }
  return withoutExtension(fileName);
}

std::string MarketValueShownText(std::string_view key, bool capitals) {
  if (key.size() == 8 && digits(key.substr(4, 2))) {
    const int month = std::stoi(std::string(key.substr(4, 2)));
    if (month >= 1 && month <= 12) {
      std::string name = kMonths[month - 1];
      if (!capitals) name = name.substr(0, 1) + rt::lower(name.substr(1));
      return std::string(key.substr(6, 2)) + name + std::string(key.substr(2, 2));
    }
  }
  return std::string(key);
}

std::vector<MarketValueFile> ListMarketValueFiles(std::string_view folder) {
  // A folder this account may not list throws (the listing's own rule), and so does one not
  // there (renamed away, its files still in it): never taken for one without files, the person
  // would be told there are no prices to use.
  std::vector<MarketValueFile> out;
  for (std::string& name : files::listFilesThere(std::string(folder) + "*.mv")) {
    MarketValueFile f;
    f.key = MarketValueFileKey(name);
    f.date = rt::fromKey(f.key);
    f.name = std::move(name);
    out.push_back(std::move(f));
  }
  std::sort(out.begin(), out.end(), keyLess);
  return out;
}

}  // namespace marketvalues
