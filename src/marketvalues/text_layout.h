#pragma once
// How a text price file's lines are cut into fields: comma-separated, tab-separated or
// column-aligned with blanks. Select decides it from the first lines of the file (and, for the
// separated layouts, checks every later line); the update cuts every line the same way.
#include <string>
#include <string_view>
#include <vector>

namespace marketvalues {

// The kind of a chosen file for Select: what follows the first full stop of the file's own
// name, in capitals (a full stop in a folder name does not count); a name without one gives
// its last three characters.
std::string SelectExtension(std::string_view path);
// Programs, system files, settings and archives are never price files.
bool RefusedExtension(std::string_view extension);

// The kinds of layout, as FileExtension names them.
inline constexpr const char* kCommaLayout = "Comma";
inline constexpr const char* kTabLayout = "Tab";
inline constexpr const char* kSpaceLayout = "SpcFile";

struct LayoutVerdict {
  enum Outcome {
    Comma,
    Tab,
    Space,
    NotSuitable,  // "File is not suitable"
    CommaAndTab,  // "File is not suitable." (with its full stop)
    TooManyCommas,
    CommasNotConsistent,
    TooManyTabs,
    TabsNotConsistent
  } outcome = NotSuitable;
  int fieldCount = 0;
  // The sample row's fields, numbered from 1 at index 0, as cut (blanks included).
  std::vector<std::string> sample;
};

// The layout of a file's text. A text holding a NUL byte is not a price file.
LayoutVerdict DetectLayout(std::string_view text);

// The message and title of a refusal (empty for the three layouts).
struct LayoutMessage {
  std::string text;
  std::string title;
};
LayoutMessage RefusalMessage(LayoutVerdict::Outcome outcome, const std::string& crlf);

// The fields of a column-aligned line: runs of field characters (codes 45 to 90 and 97 to
// 122) each with the blanks after it; a run of blanks at the start is a field of its own;
// other characters are dropped. At most `keep` fields are stored in `fields` (cleared
// first); the number of fields the line has is returned.
int ColumnFields(std::string_view line, std::size_t keep, std::vector<std::string>& fields);

// The sample row of a separated file: its first line cut at every separator, the line's last
// character always going into the field being built; `count` fields, missing ones empty.
std::vector<std::string> SampleFields(std::string_view line, char separator, int count);

}  // namespace marketvalues
