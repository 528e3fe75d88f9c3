#pragma once
// Market value files as the picker and the deletion window list them: by the date their name
// spells, which also gives the entry its shown text and the date a report takes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/dates.h"

namespace marketvalues {

// The file name of a date's market value file: "ddMMMyy.mv" ("01Apr97.mv").
std::string MarketValueFileName(rt::Date date);

// The sort key of a file name: "yyyymmdd" of the date in its first seven characters when
// characters 3-5 are a month ("01Apr97.mv" gives "19970401"; years 00-29 are 2000-2029), the
// name less its last three characters otherwise (also when those seven characters are no
// real date).
std::string MarketValueFileKey(std::string_view fileName);

// The text an entry shows for a key: "01APR97" (capitals) or "01Apr97" for an eight-character
// key whose characters 5-6 are a month, the key itself otherwise.
std::string MarketValueShownText(std::string_view key, bool capitals);

struct MarketValueFile {
  std::string name;  // as stored
  std::string key;
  std::optional<rt::Date> date;  // the date the key spells, if it is one
};

// The ordinary "*.mv" files of the folder, ordered by key without regard to case (digits
// before letters), names in equal keys by name. Throws rt::Error when the folder cannot be
// listed.
std::vector<MarketValueFile> ListMarketValueFiles(std::string_view folder);

}  // namespace marketvalues
