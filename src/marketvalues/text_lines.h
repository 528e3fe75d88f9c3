#pragma once
// The lines of a price file's text, cut as files::TextReader cuts them (a line ends at CR LF,
// a lone LF or a lone CR; the last line end makes no empty line), as views into the text, so
// that a file is read once into memory and walked without copying.
#include <string_view>

namespace marketvalues {

class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}
  // The next line into `line`; false when the text is used up.
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    if (end == text_.size()) {
      line = text_.substr(pos_);
      pos_ = text_.size();
      return true;
    }
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The file's own name in a path (what follows its last separator).
inline std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace marketvalues
