#pragma once
// Sequential text files as the system stores them: Windows-1252 bytes, lines ended by
// carriage return and line feed.
#include <string>
#include <string_view>

namespace files {

// Reads a text file from the start. A line ends at CR LF, at a lone LF or at a lone CR.
//
// Item reading (the original's `Input #`), one item a call:
// - blanks (spaces and tabs) before the item are skipped;
// - an item that starts with a double quotation mark runs to the next quotation mark (so it
//   may hold commas and blanks, kept as they are) or to the end of the line if none comes;
//   whatever follows the closing mark up to the next comma or line end is passed over;
// - any other item runs to the next comma or line end, and blanks at its end are dropped;
// - the comma or line end that ends an item is taken with it, so an empty line, or two
//   commas in a row, or a comma at the end of a line followed by its line end, give an
//   empty item;
// - reading when nothing is left fails with 62 (input past end of file).
// A numeric item ends also at a blank (so "1 2" holds two numbers); its value is the
// leading number of the item's text (sign, digits, point, digits, exponent "E" or "D"),
// 0 when it holds none.
class TextReader {
 public:
  // 53 when the file does not exist, 76 when its folder does not.
  explicit TextReader(std::string_view path);

  // The length of the file read, in bytes.
  std::size_t size() const { return text_.size(); }
  // The lines of the text from where the reader stands, as line feeds end them (a last line
  // without its end counts; a carriage return alone does not): the room a list of an item a
  // line will want, known before it is read.
  std::size_t linesLeft() const;
  // True when everything has been read.
  bool eof() const { return pos_ >= text_.size(); }
  // The line (from 1) where the reader stands, that of the next item or line read: what a
  // list names a damaged entry by. Counted on from the last call, so a walk that asks it
  // at every entry reads the text once.
  std::size_t line() const;
  // The next line without its line end (`Line Input #`); 62 at the end of the file.
  std::string readLine();
  // The next item (`Input #` into a text).
  std::string readItem();
  // The next item read as a number (`Input #` into a number).
  double readNumber();

  // readLine() and readItem() as views into the text read, valid while the reader lives: an
  // item is always one run of the file's bytes, so a loop over a large file need copy none.
  std::string_view lineView();
  std::string_view itemView();

 private:
  bool atLineEnd() const;
  void takeLineEnd();
  void skipBlanks();
  void skipToDelimiter();
  // The end of the run from pos_ that holds none of the line ends nor `stop` (0: none).
  std::size_t runEnd(char stop) const;
  std::string_view quotedRest();
  std::string text_;
  std::size_t pos_ = 0;
  mutable std::size_t countedTo_ = 0;
  mutable std::size_t line_ = 1;
};

// Writes a text file. In the mode Output the new content replaces the file atomically when
// close() is called (until then the old file is untouched); in the mode Append it is added
// at the end of the file (created when missing) at close(). The folder must exist (76) and
// an existing file must be writable (75): both are checked when the writer is made.
//
// Call close() to learn of a failure. A writer that goes out of scope unclosed writes its
// content then, passing over any failure, unless it is being left because of an exception,
// in which case nothing is written.
class TextWriter {
 public:
  enum class Mode { Output, Append };
  explicit TextWriter(std::string_view path, Mode mode = Mode::Output);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // The text as it stands (`Print #` ending in ";").
  void print(std::string_view text);
  // The text and CR LF (`Print #`).
  void printLine(std::string_view text = {});
  void close();

 private:
  std::string path_;
  Mode mode_;
  std::string buffer_;
  bool open_ = true;
  int exceptionsAtStart_;
};

}  // namespace files
