#include "marketvalues/portfolio_codes.h"

#include <string_view>
#include <unordered_set>

#include "core/errors.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "shell/portfolio_list.h"

namespace marketvalues {

namespace {

struct Listing {
  bool allRecordTypes = false;
  std::vector<std::string> codes;
  std::unordered_set<std::string> seen;  // instead of searching the written records each time
};

std::string_view field(std::string_view record, core::TextField f) {
  return record.substr(f.offset, f.width);
}

bool held(std::string_view type) {
  return type == "B" || type == "1" || type == "2" || type == "3";
}

void listPortfolio(const core::State& state, const std::string& name, Listing& listing) {
  const std::string path = state.PortfolioDataFolder + rt::trim(name) + ".EQU";
  // The look throws where it was refused (another account's link on the way): that is no
  // portfolio without a trading file.
  if (!files::fileIsThere(path)) return;
  // One read of the whole file: the records are fixed length, and only three byte ranges of
  // each are looked at.
  const std::string bytes = files::readFile(path);
  using R = core::TradingRecord;
  std::string previous;
  for (std::size_t at = 0; at + R::kLength <= bytes.size(); at += R::kLength) {
    const std::string_view record(bytes.data() + at, R::kLength);
    if (record[0] == core::kRemovalMark) continue;
    const std::string code = rt::upper(rt::trim(field(record, R::kCodeField)));
    if (code.empty() || code == previous) continue;
    if (listing.seen.count(code)) continue;
    if (!listing.allRecordTypes && !held(field(record, R::kTransTypeField))) continue;
    listing.seen.insert(code);
    listing.codes.push_back(code);
    previous = code;
  }
}

// Called inside a catch block. A refusal that guards the data folder (another account's link on
// the way, something other than a file in the file's place), the folder not there (renamed
// away for a moment), or a file looked at there and then missed by its read (its folder moved
// away meanwhile) goes on to the caller to be told: taken for a file that adds nothing, its
// codes would be priced by no one and no word said.
void passOverUnlessRefused() {
  const std::string words = core::currentFailure().description;
  if (core::tellsARefusal(words) || core::namesAFolderNotThere(words) ||
      words.find(" is not in the folder ") != std::string::npos)
    throw;
}

std::string recordsOf(const std::vector<std::string>& codes) {
  std::string out;
  out.reserve(codes.size() * 8);
  for (const std::string& code : codes) {
    std::string record = (code + "E").substr(0, 8);
    record.resize(8, ' ');
    out += record;
  }
  return out;
}

}  // namespace

std::vector<std::string> ListPortfolioCodes(const core::State& state, bool allRecordTypes,
                                            bool currentOnly) {
  const std::string work = state.TempFolder + "PFCodes.tmp";
  if (files::fileExists(work)) files::removeFile(work);
  Listing listing;
  listing.allRecordTypes = allRecordTypes;
  if (currentOnly) {
    listPortfolio(state, state.CurrentPortfolio, listing);
  } else {
    shell::ListPortfolios(state);
    std::vector<std::string> names;
    try {
      names = shell::readPortfolioList(state);
    } catch (...) {
      // No list of portfolios lists no code; one refused is no missing list.
      passOverUnlessRefused();
    }
    for (const std::string& name : names) {
      if (rt::trim(name).empty()) continue;
      try {
        listPortfolio(state, name, listing);
      } catch (...) {
        // A portfolio whose trading file cannot be read adds nothing; the others still count.
        passOverUnlessRefused();
      }
    }
  }
  files::writeFileAtomic(work, recordsOf(listing.codes));
  return std::move(listing.codes);
}

}  // namespace marketvalues
