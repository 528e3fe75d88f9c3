#pragma once
// Text inside the system is held as Windows-1252 bytes, one byte a character, exactly as the
// stored files hold it, so that lengths, cuts and padding count characters the way the files
// do. Only the edges convert: the view (Qt speaks Unicode), file names on the Linux file
// system, and workbooks written for other programs.
#include <string>
#include <string_view>

namespace rt {

// Windows-1252 bytes to UTF-8. The five bytes that Windows-1252 leaves undefined are kept
// as the C1 control characters of the same number, so nothing is lost on a round trip.
std::string toUtf8(std::string_view cp1252);

// UTF-8 to Windows-1252. A character that Windows-1252 cannot hold becomes "?"; malformed
// UTF-8 bytes are taken as Windows-1252 bytes as they stand.
std::string fromUtf8(std::string_view utf8);

}  // namespace rt
