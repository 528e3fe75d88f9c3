#include "platform/files/text_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"

namespace {

using files::TextReader;
using files::TextWriter;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

TEST(TextWriter, WritesWindows1252BytesWithCrLf) {
  TempFolder t;
  TextWriter w(t / "brokers.dat");
  w.printLine("Smith,02 9999,Caf\xE9 Brokers");
  w.print("no end");
  w.print(";");
  w.printLine();
  w.printLine("");
  w.close();
  EXPECT_EQ(readBytes(t / "brokers.dat"), "Smith,02 9999,Caf\xE9 Brokers\r\nno end;\r\n\r\n");
}

TEST(TextWriter, OutputReplacesTheFileOnlyWhenClosed) {
  TempFolder t;
  writeBytes(t / "a.txt", "old\r\n");
  {
    TextWriter w(t / "A.TXT");
    w.printLine("new");
    EXPECT_EQ(readBytes(t / "a.txt"), "old\r\n");
    w.close();
  }
  EXPECT_EQ(readBytes(t / "a.txt"), "new\r\n");
  EXPECT_FALSE(files_test::onDisk(t / "A.TXT"));

  // Leaving because of a failure writes nothing.
  try {
    TextWriter w(t / "a.txt");
    w.printLine("half");
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(readBytes(t / "a.txt"), "new\r\n");
}

TEST(TextWriter, AppendAddsAtTheEndAndCreatesTheFile) {
  TempFolder t;
  {
    TextWriter w(t / "log.adj", TextWriter::Mode::Append);
    w.printLine("one");
  }
  TextWriter w(t / "log.adj", TextWriter::Mode::Append);
  w.printLine("two");
  w.close();
  EXPECT_EQ(readBytes(t / "log.adj"), "one\r\ntwo\r\n");
}

TEST(TextWriter, MissingFolderFailsAtOnce) {
  TempFolder t;
  EXPECT_RT_ERROR(TextWriter(t / "missing/x.txt"), 76);
}

struct LineCase {
  const char* content;
  std::vector<std::string> lines;
};

TEST(TextReader, LinesEndAtCrLfLfOrCr) {
  const LineCase cases[] = {
      {"one\r\ntwo\nthree\rfour\r\n\r\nlast", {"one", "two", "three", "four", "", "last"}},
      {"a\r\r\nb", {"a", "", "b"}},  // a CR alone, then CR LF
      {"x\r", {"x"}},                // the last line ended by a CR alone
      {"\r\n", {""}},                // one empty line
      {"\n\r", {"", ""}},            // LF then CR: two line ends
      {"\xE9t\xE9,\x93q\x94\r\n\x85", {"\xE9t\xE9,\x93q\x94", "\x85"}},  // bytes as stored
  };
  TempFolder t;
  for (const auto& c : cases) {
    writeBytes(t / "l.txt", c.content);
    TextReader r(t / "l.txt");
    std::vector<std::string> lines;
    while (!r.eof()) lines.push_back(r.readLine());
    EXPECT_EQ(lines, c.lines) << "content: " << c.content;
    EXPECT_RT_ERROR(r.readLine(), 62);
  }
}

// The lines ahead are counted eight bytes at a time: line feeds at every place in a word and
// across words, and bytes one bit away from a line feed, which must not count.
TEST(TextReader, LinesLeftCountsTheLineFeedsAhead) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"a", 1},
      {"a\r\n", 1},
      {"a\r\nb", 2},
      {"\n\n\n\n\n\n\n\n\n", 9},
      {"1234567\n1234567\n", 2},
      {"12345678\n234567\n12\n", 3},
      {"\x8A\x0B\x0E\x02\x8A\x0B\x0E\x02\x4A\n", 1},
      {std::string(1000, 'x') + "\r\n" + std::string(13, '\n') + "y", 15},
  };
  TempFolder t;
  for (const auto& [content, lines] : cases) {
    writeBytes(t / "l.txt", content);
    TextReader r(t / "l.txt");
    EXPECT_EQ(r.linesLeft(), lines) << "content: " << content;
  }
  writeBytes(t / "l.txt", "one\r\ntwo\r\nthree\r\n");
  TextReader r(t / "l.txt");
  r.readLine();
  EXPECT_EQ(r.linesLeft(), 2u);
}

// A pair of items a line, one item on a line of its own, a blank line and each kind of line
// end: every item is told by the line it stands on.
TEST(TextReader, TheLineOfEachItemCountsEveryKindOfLineEnd) {
  TempFolder t;
  writeBytes(t / "l.txt", "A,1\r\nB\r\n2\n\rC,\"3\r\n\"\r\nD,4");
  TextReader r(t / "l.txt");
  std::vector<std::pair<std::string, std::size_t>> items;
  while (!r.eof()) {
    const std::size_t line = r.line();
    items.emplace_back(r.readItem(), line);
  }
  EXPECT_EQ(items, (std::vector<std::pair<std::string, std::size_t>>{{"A", 1},
                                                                     {"1", 1},
                                                                     {"B", 2},
                                                                     {"2", 3},
                                                                     {"", 4},
                                                                     {"C", 5},
                                                                     {"3", 5},
                                                                     {"", 6},
                                                                     {"D", 7},
                                                                     {"4", 7}}));
  EXPECT_EQ(r.line(), 7u);
}

TEST(TextReader, MissingFileOrFolder) {
  TempFolder t;
  EXPECT_RT_ERROR(TextReader(t / "none.txt"), 53);
  EXPECT_RT_ERROR(TextReader(t / "nodir/none.txt"), 76);
  writeBytes(t / "empty.txt", "");
  TextReader r(t / "empty.txt");
  EXPECT_TRUE(r.eof());
  EXPECT_RT_ERROR(r.readItem(), 62);
}

struct ItemCase {
  const char* content;
  std::vector<std::string> items;
};

TEST(TextReader, ItemsAsInputReadsThem) {
  const ItemCase cases[] = {
      {"BHP,12.5\r\nCBA,40\r\n", {"BHP", "12.5", "CBA", "40"}},
      {"  BHP  ,  12.5\r\n", {"BHP", "12.5"}},            // blanks around dropped
      {"\t a b ,c\n", {"a b", "c"}},                      // inner blanks kept
      {"\"Smith, Jones\",x\r\n", {"Smith, Jones", "x"}},  // quoted comma
      {"  \"  padded  \"  ,y\r\n", {"  padded  ", "y"}},  // quoted blanks kept
      {"\"ab\"cd,e\r\n", {"ab", "e"}},                    // after the mark: skipped
      {"\"open,x\r\nnext\r\n", {"open,x", "next"}},       // unclosed: ends at line end
      {"a,,b\r\n", {"a", "", "b"}},                       // empty between commas
      {"a,\r\nb\r\n", {"a", "", "b"}},                    // comma then line end
      {"a\r\n\r\nb", {"a", "", "b"}},                     // empty line is an item
      {"a\nb\rc", {"a", "b", "c"}},                       // LF and CR end items
      {"x,y", {"x", "y"}},                                // no final line end
      {"it's,\xE9t\xE9\r\n", {"it's", "\xE9t\xE9"}},
      {"a,   ,b\r\n", {"a", "", "b"}},                          // an item of blanks is empty
      {"\t \t,z", {"", "z"}},                                   // tabs are blanks too
      {"\"a,b\"\r\n\"c, d\",e", {"a,b", "c, d", "e"}},          // quoted commas, no last line end
      {"\"open\rnext", {"open", "next"}},                       // a CR alone ends an unclosed item
      {"a,b\r", {"a", "b"}},                                    // the last line ended by a CR alone
      {"a\r\r\nb", {"a", "", "b"}},                             // CR alone, then an empty line
      {"\x93x\x94,\xA0y\xA0\r\n", {"\x93x\x94", "\xA0y\xA0"}},  // curly quotes, no-break spaces
      {"\"\xE9, \x80\"\r\n", {"\xE9, \x80"}},                   // Windows-1252 bytes quoted
  };
  TempFolder t;
  for (const auto& c : cases) {
    writeBytes(t / "i.txt", c.content);
    TextReader r(t / "i.txt");
    std::vector<std::string> got;
    while (!r.eof()) got.push_back(r.readItem());
    EXPECT_EQ(got, c.items) << "content: " << c.content;
  }
}

// A loop over a large file keeps views of what it has read rather than copies.
TEST(TextReader, ViewsAreTheItemsAndLinesAndOutliveLaterReads) {
  TempFolder t;
  writeBytes(t / "v.txt", " BHP , \"Smith, Jones\"\r\n\xE9t\xE9 line\rCBA,,x");
  TextReader r(t / "v.txt");
  const std::string_view code = r.itemView();
  const std::string_view name = r.itemView();
  const std::string_view line = r.lineView();
  std::vector<std::string_view> rest;
  while (!r.eof()) rest.push_back(r.itemView());
  EXPECT_EQ(code, "BHP");
  EXPECT_EQ(name, "Smith, Jones");
  EXPECT_EQ(line, "\xE9t\xE9 line");
  EXPECT_EQ(rest, (std::vector<std::string_view>{"CBA", "", "x"}));
  EXPECT_RT_ERROR(r.itemView(), 62);
  EXPECT_RT_ERROR(r.lineView(), 62);
}

TEST(TextReader, NumericItems) {
  TempFolder t;
  writeBytes(t / "n.txt", " 12.5 ,-3\r\n1 2\r\n\"4.25\",abc\r\n7e2,.5,1.5D1,\r\n9x,8");
  TextReader r(t / "n.txt");
  std::vector<double> got;
  while (!r.eof()) got.push_back(r.readNumber());
  EXPECT_EQ(got, (std::vector<double>{12.5, -3, 1, 2, 4.25, 0, 700, 0.5, 15, 0, 9, 8}));
}

TEST(TextReader, MixedTextAndNumbersAsThePriceLookupReadsThem) {
  TempFolder t;
  writeBytes(t / "01Apr97.mv", "BHP,12.34\r\nCBA,40.1\r\n");
  TextReader r(t / "01APR97.MV");
  EXPECT_EQ(r.readItem(), "BHP");
  EXPECT_DOUBLE_EQ(r.readNumber(), 12.34);
  EXPECT_EQ(r.readItem(), "CBA");
  EXPECT_DOUBLE_EQ(r.readNumber(), 40.1);
  EXPECT_TRUE(r.eof());
}

}  // namespace
