#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>

#include "platform/files/detail.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"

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
  std::string r = resolvePath(path);
  struct stat st {};
  if (::stat(detail::osPath(r).c_str(), &st) != 0) failErrno(errno, r);
  if (S_ISDIR(st.st_mode)) fail(75);
  text_ = readFile(r);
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

void TextReader::skipBlanks() {
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
}

// Passes over the rest of an item and takes the comma or line end that ends it.
void TextReader::skipToDelimiter() {
  while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) ++pos_;
  if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
  else takeLineEnd();
}

std::string TextReader::readLine() {
  if (eof()) fail(62);
  std::size_t start = pos_;
  while (pos_ < text_.size() && !atLineEnd()) ++pos_;
  std::string line = text_.substr(start, pos_ - start);
  takeLineEnd();
  return line;
}

std::string TextReader::readItem() {
  if (eof()) fail(62);
  skipBlanks();
  std::string item;
  if (pos_ < text_.size() && text_[pos_] == '"') {
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && !atLineEnd()) item += text_[pos_++];
    if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) item += text_[pos_++];
    while (!item.empty() && isBlank(item.back())) item.pop_back();
  }
  skipToDelimiter();
  return item;
}

double TextReader::readNumber() {
  if (eof()) fail(62);
  skipBlanks();
  std::string item;
  if (pos_ < text_.size() && text_[pos_] == '"') {
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && !atLineEnd()) item += text_[pos_++];
    if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
    skipToDelimiter();
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd() && !isBlank(text_[pos_]))
      item += text_[pos_++];
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    else takeLineEnd();
  }
  return leadingNumber(item);
}

// ---- TextWriter ----

TextWriter::TextWriter(std::string_view path, Mode mode)
    : mode_(mode), exceptionsAtStart_(std::uncaught_exceptions()) {
  path_ = resolvePath(path);
  if (detail::namePart(path_).empty()) fail(52);
  std::string_view folder = detail::folderPart(path_);
  if (!folder.empty() && !folderExists(folder)) fail(76);
  struct stat st {};
  std::string os = detail::osPath(path_);
  if (::stat(os.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) fail(75);
    if (::access(os.c_str(), W_OK) != 0) fail(75);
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
  int fd = ::open(detail::osPath(path_).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) failErrno(errno, path_);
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
