#pragma once
// The comma-separated text lists of this subsystem (the H.I.N file, the brokers file) are read
// one line at a time, each line one entry, so that a stray comma or a short line spoils at most
// its own entry and never moves the entries after it.
#include <string>
#include <string_view>
#include <vector>

namespace lists {

// The first `count` items of one line, each trimmed, with the item rules of the sequential
// reader: blanks before an item are skipped; an item starting with a double quotation mark
// runs to the next one (what follows it up to the comma is passed over); any other item runs
// to the next comma. Items the line does not hold are empty; items beyond `count` are ignored.
std::vector<std::string> lineItems(std::string_view line, std::size_t count);

// The lines of a text (CR LF, LF or CR ends a line; a last line without one counts).
std::vector<std::string> splitLines(std::string_view text);
// Every line of a text file. A missing or unreadable file has none.
std::vector<std::string> readLines(const std::string& path);

// The text without the characters that would break a comma-separated line: commas, double
// quotation marks, carriage returns and line feeds.
std::string withoutSeparators(std::string_view text);

// True for a typed character that a box of such a list refuses (a comma or a double quote).
inline bool isSeparatorKey(int ascii) { return ascii == ',' || ascii == '"'; }

}  // namespace lists
