#include "marketvalues/merge_static.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/state.h"
#include "marketvalues/static_values.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace marketvalues {

namespace {

struct Line {
  std::string_view text;
  std::string_view end;  // the line end as stored ("" for a last line without one)
  std::string replaced;  // the new text, when `changed`
  bool changed = false;
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t stop = text.find_first_of("\r\n", at);
    if (stop == std::string_view::npos) {
      lines.push_back({text.substr(at), {}, {}, false});
      break;
    }
    const std::size_t endLength = text.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({text.substr(at, stop - at), text.substr(stop, endLength), {}, false});
    at = stop + endLength;
  }
  return lines;
}

// Every reader of a market value file takes the first line of a code without regard to case:
// an entry added after a "bhp" line would never be read, so the entry replaces that line.
std::string keyOf(std::string_view code) { return rt::upper(rt::trim(code)); }

}  // namespace

std::optional<std::string> MergeStaticText(std::string_view mvText, std::string_view staticText,
                                           std::vector<core::Damage>* damaged) {
  std::vector<Line> lines = splitLines(mvText);
  std::unordered_map<std::string, std::size_t> firstLine;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t comma = lines[i].text.find(',');
    if (comma != std::string_view::npos)
      firstLine.try_emplace(keyOf(lines[i].text.substr(0, comma)), i);
  }
  std::vector<std::string> added;
  std::unordered_map<std::string, std::size_t> addedAt;
  bool done = false;
  const std::vector<Line> entries = splitLines(staticText);
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const Line& entry = entries[n];
    // Passed over without a word, the amount would leave the person sure it was added.
    const auto noteDamage = [&] {
      if (damaged)
        core::NoteDamage(*damaged, static_cast<std::int64_t>(n) + 1, kStaticAmountDamage);
    };
    const std::size_t comma = entry.text.find(',');
    if (comma == std::string_view::npos || comma == 0) continue;
    const std::string_view code = entry.text.substr(0, comma);
    const std::string amountText = rt::trim(entry.text.substr(comma + 1));
    rt::Currency amount;
    if (!amountText.empty()) {
      try {
        const auto value = rt::tryNumber(amountText);
        if (!value) continue;
        if (DamagedStaticAmount(amountText)) {
          noteDamage();
          continue;
        }
        amount = rt::ccur(rt::format(*value, "0.00##"));
      } catch (const rt::Error&) {
        noteDamage();
        continue;  // beyond what a price can hold ("1E400" already beyond any number)
      }
    }
    const std::string line = std::string(code) + "," + rt::toText(amount);
    const std::string key = keyOf(code);
    done = true;
    if (const auto it = firstLine.find(key); it != firstLine.end()) {
      lines[it->second].replaced = line;
      lines[it->second].changed = true;
    } else if (const auto a = addedAt.find(key); a != addedAt.end()) {
      added[a->second] = line;
    } else {
      addedAt.emplace(key, added.size());
      added.push_back(line);
    }
  }
  if (!done) return std::nullopt;
  // A replaced line rewrites the file line by line, each line ending as written lines end;
  // entries only added leave the lines already there as they stood.
  const bool rewritten = std::any_of(lines.begin(), lines.end(),
                                     [](const Line& line) { return line.changed; });
  std::string out;
  out.reserve(mvText.size() + lines.size() + added.size() * 16);
  for (const Line& line : lines) {
    out += line.changed ? std::string_view(line.replaced) : line.text;
    out += rewritten ? std::string_view("\r\n") : line.end;
  }
  if (!added.empty() && !lines.empty() && lines.back().end.empty() && !rewritten)
    out += "\r\n";  // an added line starts a line of its own
  for (const std::string& line : added) {
    out += line;
    out += "\r\n";
  }
  return out;
}

bool AddStaticValues(const core::State& state, const std::string& mvPath,
                     std::vector<core::Damage>* damaged) {
  const std::string staticPath = StaticValuesPath(state);
  const files::SaveScope scope({mvPath});
  // A look that was refused (a link on the way) fails the merge, never passes it over.
  const auto hasData = [](const std::string& p) {
    return files::fileIsThere(p) && files::fileSize(p) > 0;
  };
  if (!hasData(mvPath) || !hasData(staticPath)) return false;
  const std::string staticText = files::readFile(staticPath);
  const std::string mvText = files::readFile(mvPath);
  const auto merged = MergeStaticText(mvText, staticText, damaged);
  if (!merged) return false;
  files::writeFileAtomic(mvPath, *merged);
  return true;
}

}  // namespace marketvalues
