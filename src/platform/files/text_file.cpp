#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/files/detail.h"
#include "platform/files/fileops.h"
#include "platform/files/modes.h"
#include "platform/files/names.h"
#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/files/walk.h"

namespace files {

using detail::fail;
using detail::failErrno;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number of a text, as the original's numeric input reads it.
double leadingNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) num += s[i++], ++digits;
  if (i < s.size() && s[i] == '.') {
    num += s[i++];
    while (i < s.size() && isDigit(s[i])) num += s[i++], ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) exp += s[j++];
      num += exp;
    }
  }
  return std::strtod(num.c_str(), nullptr);
}

}  // namespace

// ---- TextReader ----

TextReader::TextReader(std::string_view path) {
  const detail::KeptPath kept = detail::resolveKept(path);
  struct stat st {};
  if (const int err = detail::lookAtEntry(kept.os, &st, true)) failErrno(err, kept.resolved);
  if (S_ISDIR(st.st_mode)) fail(75);
  text_ = readFile(kept.resolved);
}

std::size_t TextReader::linesLeft() const {
  if (eof()) return 0;
  // The line ends are counted eight bytes at a time: a byte of the word XORed with "\n" is
  // zero just where the line end was, and the sum below sets the top bit of each byte that is
  // not zero, without a carry from one byte into the next.
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL, kEnds = 0x0A0A0A0A0A0A0A0AULL;
  std::size_t lines = 0, i = pos_;
  for (std::uint64_t word = 0; i + 8 <= text_.size(); i += 8) {
    std::memcpy(&word, text_.data() + i, 8);
    const std::uint64_t x = word ^ kEnds;
    lines += static_cast<std::size_t>(std::popcount(~(((x & kLow7) + kLow7) | x | kLow7)));
  }
  for (; i < text_.size(); ++i) lines += text_[i] == '\n';
  return text_.back() == '\n' ? lines : lines + 1;
}

bool TextReader::atLineEnd() const {
  return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
}

void TextReader::takeLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (pos_ < text_.size() && text_[pos_] == '\n') {
    ++pos_;
  }
}

std::size_t TextReader::line() const {
  // A CR LF pair is one line end: its LF is not counted again.
  for (; countedTo_ < pos_; ++countedTo_) {
    const char c = text_[countedTo_];
    if (c == '\n' && countedTo_ > 0 && text_[countedTo_ - 1] == '\r') continue;
    if (c == '\r' || c == '\n') ++line_;
  }
  return line_;
}

void TextReader::skipBlanks() {
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
}

std::size_t TextReader::runEnd(char stop) const {
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + pos_;
  while (p != end && *p != stop && *p != '\r' && *p != '\n') ++p;
  return static_cast<std::size_t>(p - begin);
}

// Passes over the rest of an item and takes the comma or line end that ends it.
void TextReader::skipToDelimiter() {
  pos_ = runEnd(',');
  if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
  else takeLineEnd();
}

// The text after an opening quotation mark up to the closing one or the line end, passing
// over the closing mark.
std::string_view TextReader::quotedRest() {
  const std::size_t start = pos_;
  pos_ = runEnd('"');
  const std::string_view item(text_.data() + start, pos_ - start);
  if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
  return item;
}

std::string_view TextReader::lineView() {
  if (eof()) fail(62);
  const std::size_t start = pos_;
  pos_ = runEnd('\n');
  const std::string_view line(text_.data() + start, pos_ - start);
  takeLineEnd();
  return line;
}

std::string_view TextReader::itemView() {
  if (eof()) fail(62);
  skipBlanks();
  std::string_view item;
  if (pos_ < text_.size() && text_[pos_] == '"') {
    ++pos_;
    item = quotedRest();
  } else {
    const std::size_t start = pos_;
    pos_ = runEnd(',');
    std::size_t last = pos_;
    while (last > start && isBlank(text_[last - 1])) --last;
    item = std::string_view(text_.data() + start, last - start);
  }
  skipToDelimiter();
  return item;
}

std::string TextReader::readLine() { return std::string(lineView()); }

std::string TextReader::readItem() { return std::string(itemView()); }

double TextReader::readNumber() {
  if (eof()) fail(62);
  skipBlanks();
  std::string_view item;
  if (pos_ < text_.size() && text_[pos_] == '"') {
    ++pos_;
    item = quotedRest();
    skipToDelimiter();
  } else {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd() && !isBlank(text_[pos_]))
      ++pos_;
    item = std::string_view(text_.data() + start, pos_ - start);
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else takeLineEnd();
  }
  return leadingNumber(item);
}

// ---- TextWriter ----

TextWriter::TextWriter(std::string_view path, Mode mode)
    : mode_(mode), exceptionsAtStart_(std::uncaught_exceptions()) {
  // Looked at in its folder as walked to, by the folder's descriptor.
  const detail::KeptPath kept = detail::resolveKept(path);
  path_ = kept.resolved;
  if (detail::namePart(path_).empty()) fail(52);
  if (!kept.dir) detail::failFolderMissing(detail::folderPart(path_));
  struct stat st {};
  const detail::AtName& os = kept.os;
  if (detail::lookAtName(os, &st, true) == 0) {
    if (S_ISDIR(st.st_mode)) fail(75);
    if (mode_ == Mode::Output) refuseUnreplaceable(path_, os, st);
    else if (detail::accessAtName(os, W_OK) != 0) fail(75);
  }
}

TextWriter::~TextWriter() {
  if (!open_) return;
  if (std::uncaught_exceptions() > exceptionsAtStart_) return;
  try {
    close();
  } catch (...) {
  }
}

void TextWriter::print(std::string_view text) {
  if (!open_) fail(52);
  buffer_ += text;
}

void TextWriter::printLine(std::string_view text) {
  print(text);
  buffer_ += "\r\n";
}

void TextWriter::close() {
  if (!open_) return;
  open_ = false;
  if (mode_ == Mode::Output) {
    writeFileAtomic(path_, buffer_);
    return;
  }
  detail::checkChange(path_);
  // Appended to, or made, in its folder as walked to now, through the folder's descriptor: a
  // folder exchanged for a link since the file was named takes nothing.
  const detail::KeptPath kept = detail::resolveKept(path_);
  if (!kept.dir) detail::failFolderMissing(detail::folderPart(path_));
  const int fd = detail::openOrMake(kept.os, O_WRONLY | O_APPEND | O_CREAT, path_, true);
  try {
    detail::writeAll(fd, buffer_, -1, path_);
    if (::fsync(fd) != 0 && errno != EINVAL) failErrno(errno, path_);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

}  // namespace files
