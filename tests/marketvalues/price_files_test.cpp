// The readers of the price files an update takes its prices from: text files (comma, tab and
// column-aligned), JUST DATA download files and the data service's files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marketvalues/just_data.h"
#include "marketvalues/service_files.h"
#include "marketvalues/text_import.h"
#include "marketvalues/text_layout.h"
#include "marketvalues/update_window.h"

namespace marketvalues {
namespace {

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// ---- Select: the kind of the chosen file

TEST(TextSelect, TheKindComesFromTheFileNameAlone) {
  // The extension is what follows the first dot of the file name, in capitals: 15JAN08.ASX.STK
  // gives ASX.STK. A dot in a folder name does not count, and a name without a dot gives its last
  // three letters, so prices becomes CES and noext becomes EXT.
  struct Case {
    const char* path;
    const char* extension;
    bool refused;
  };
  const Case cases[] = {{"/data/prices.2008/PRICES.ZIP", "ZIP", true},
                        {"/data/prices.2008/prices", "CES", false},
                        {"/home/.config/a.txt", "TXT", false},
                        {"/data/x/setup.exe", "EXE", true},
                        {"/data/x/Zerb.ini", "INI", true},
                        {"/data/x/today.jd", "JD", false},
                        {"/data/x/15JAN08.ASX.STK", "ASX.STK", false},
                        {"/data/x/noext", "EXT", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(SelectExtension(c.path), c.extension) << c.path;
    EXPECT_EQ(RefusedExtension(SelectExtension(c.path)), c.refused) << c.path;
  }
}

// ---- Layout detection

TEST(TextLayout, EachLayoutAndEachRefusal) {
  using V = LayoutVerdict;
  // Fifteen commas make 16 fields, the most a layout may have; one comma more is refused. For tabs
  // the refusal is likewise tested at sixteen.
  const std::string fifteen = "A" + repeated(",1", 15) + "\r\n";
  const std::string sixteen = "A" + repeated(",1", 16) + "\r\n";
  const std::string tabs16 = "A" + repeated("\t1", 16) + "\r\n";
  // The two characters "A," and 298 more make exactly 300 before the line end, the longest first
  // line accepted; the next text is one longer.
  const std::string long300 = "A," + std::string(298, 'x') + "\r\n";
  const std::string long301 = "A," + std::string(299, 'x') + "\r\n";
  // Twenty words each followed by a blank and a last one without make 21 aligned fields, one past
  // the limit. This refusal still reports its count of 21, where the other refusals report 0.
  const std::string words21 = repeated("w ", 20) + "w\r\n";
  struct Case {
    const char* what;
    std::string text;
    V::Outcome outcome;
    int fields;
    std::vector<std::string> sample;
  };
  // The sample comes from the first line for commas, padded with empty fields when that line is a
  // heading without any. For aligned text it comes from the third line where there are three, and
  // blanks stay with the field before them: "DEF  $3.75 x" gives "DEF  ", "3.75 " and "x", the
  // dollar sign dropped. An empty third line is passed over among commas but makes tabs
  // inconsistent.
  const Case cases[] = {
      {"two comma lines", "ABC,1.25\r\nXYZ,0.465\r\n", V::Comma, 2, {"ABC", "1.25"}},
      {"an empty third line", "ABC,1.25\r\nXYZ,0.465\r\n\r\n", V::Comma, 2, {"ABC", "1.25"}},
      {"line feeds alone", "ABC,1.25\nXYZ,0.465\n", V::Comma, 2, {"ABC", "1.25"}},
      {"a heading", "Prices today\r\nABC,1.25\r\nXYZ,2\r\n", V::Comma, 2, {"Prices today", ""}},
      {"a comma at the end", "ABC,1.25,\r\n", V::Comma, 3, {"ABC", "1.25,", ""}},
      {"fifteen commas", fifteen, V::Comma, 16, {}},
      {"sixteen commas", sixteen, V::TooManyCommas, 0, {}},
      {"commas that differ", "A,1\r\nB,2,3\r\n", V::CommasNotConsistent, 0, {}},
      {"a 300-character first line", long300, V::Comma, 2, {}},
      {"a 301-character first line", long301, V::NotSuitable, 0, {}},
      {"an empty first line", "\r\nABC,1\r\n", V::NotSuitable, 0, {}},
      {"an empty file", "", V::NotSuitable, 0, {}},
      {"tabs", "ABC\t1.25\tx\r\nXYZ\t0.465\tx\r\n", V::Tab, 3, {"ABC", "1.25", "x"}},
      {"tabs and a blank third line",
       "ABC\t1.25\tx\r\nXYZ\t0.465\tx\r\n\r\n",
       V::TabsNotConsistent,
       0,
       {}},
      {"one tab a line", "ABC\t1.25\r\nXYZ\t2\r\n", V::NotSuitable, 0, {}},
      {"sixteen tabs", tabs16, V::TooManyTabs, 0, {}},
      {"a comma and a tab", "ABC,1\t2\r\n", V::CommaAndTab, 0, {}},
      {"three aligned lines",
       "ABC 1.25\r\nXYZ 2.5\r\nDEF  $3.75 x\r\n",
       V::Space,
       3,
       {"DEF  ", "3.75 ", "x"}},
      {"leading blanks", "  ABC   1.25\r\n", V::Space, 3, {"  ", "ABC   ", "1.25"}},
      {"five headings, the fifth with a blank",
       "h1\r\nh2\r\nh3\r\nh4\r\nh 5\r\nABC,1\r\n",
       V::Space,
       2,
       {"h ", "5"}},
      {"five headings without a blank",
       "h1\r\nh2\r\nh3\r\nh4\r\nh5\r\nABC,1\r\n",
       V::NotSuitable,
       0,
       {}},
      {"one word", "ABC\r\n", V::NotSuitable, 0, {}},
      {"twenty-one aligned fields", words21, V::NotSuitable, 21, {}},
      {"binary data", std::string("ABC,1\0\r\n", 8), V::NotSuitable, 0, {}},
  };
  for (const Case& c : cases) {
    const LayoutVerdict v = DetectLayout(c.text);
    EXPECT_EQ(v.outcome, c.outcome) << c.what;
    EXPECT_EQ(v.fieldCount, c.fields) << c.what;
    // An empty sample in a row means it is not compared, as in the accepted rows too long to spell
    // out.
    if (!c.sample.empty()) {
      EXPECT_EQ(v.sample, c.sample) << c.what;
    }
  }
}

// The texts and titles are compared to the letter, with their small differences: one "not
// suitable" ends in a full stop and the other does not, and the titles differ in the capital of
// "Values".
TEST(TextLayout, TheRefusalsSayWhatTheySay) {
  const std::string gap = "\r\n\r\n\r\n\r\n";
  EXPECT_EQ(RefusalMessage(LayoutVerdict::NotSuitable, "\r\n").text, "File is not suitable");
  EXPECT_EQ(RefusalMessage(LayoutVerdict::NotSuitable, "\r\n").title, "Market values");
  EXPECT_EQ(RefusalMessage(LayoutVerdict::CommaAndTab, "\r\n").text, "File is not suitable.");
  EXPECT_EQ(RefusalMessage(LayoutVerdict::TabsNotConsistent, "\r\n").text,
            "The number of fields (ie data separated by TABs) is not consistent for each line" +
                gap +
                "Use a text editor (eg. NOTEPAD) to correct and retry or call ZERB for "
                "assistance");
  EXPECT_EQ(RefusalMessage(LayoutVerdict::TooManyCommas, "\r\n").text,
            "There are more fields (ie data separated by commas) than we allow for on each line" +
                gap +
                "Use a text editor (eg. NOTEPAD) to reduce to 15 per line and retry or call ZERB "
                "for assistance");
  EXPECT_EQ(RefusalMessage(LayoutVerdict::TooManyTabs, "\r\n").title, "Market Values");
}

// ---- The text scan

TEST(TextScanPrices, EachLayoutsMatchRule) {
  struct Case {
    const char* what;
    const char* text;
    // Layout, field count, code column, price column and factor, in that order. Columns count from
    // 1, and a factor of 0 leaves the price undivided.
    TextScan scan;
    const char* code;
    const char* written;  // "" for no price
  };
  // The first line holding the code settles the answer even when its price is no number: "ABC,n/a"
  // hides the "ABC,2" below it. The factor divides, so 1234 with 100 is 12.34 and 1 with 3 is
  // 0.333. In aligned text leading blanks are a field of their own, which is why " ABC 2.00" has
  // no code in field 1.
  const Case cases[] = {
      {"comma", "ABC,1.25\r\nXYZ,0.465\r\n", {"Comma", 2, 1, 2, 0}, "XYZ", "0.465"},
      {"case and blanks ignored", "bhp ,5\r\n", {"Comma", 2, 1, 2, 0}, "BHP", "5.00"},
      {"a factor", "BHP,1234\r\n", {"Comma", 2, 1, 2, 100}, "BHP", "12.34"},
      {"no factor", "BHP,1234\r\n", {"Comma", 2, 1, 2, 0}, "BHP", "1234.00"},
      {"four decimals", "BHP,1.2345\r\n", {"Comma", 2, 1, 2, 0}, "BHP", "1.235"},
      {"a factor of 3", "BHP,1\r\n", {"Comma", 2, 1, 2, 3}, "BHP", "0.333"},
      {"the first line wins", "ABC,1\r\nABC,2\r\n", {"Comma", 2, 1, 2, 0}, "ABC", "1.00"},
      {"even with no number", "ABC,n/a\r\nABC,2\r\n", {"Comma", 2, 1, 2, 0}, "ABC", ""},
      {"a price of 0", "ABC,0\r\n", {"Comma", 2, 1, 2, 0}, "ABC", ""},
      {"code in field 2", "x,ABC,3.5\r\n", {"Comma", 3, 2, 3, 0}, "ABC", "3.50"},
      {"a short line lacks fields", "ABC,1\r\nABC,1,2\r\n", {"Comma", 3, 1, 3, 0}, "ABC", ""},
      {"a single-character line", "A\r\nA,7\r\n", {"Comma", 2, 1, 2, 0}, "A", "7.00"},
      {"column 0 names nothing", "ABC,1\r\n", {"Comma", 2, 0, 2, 0}, "ABC", ""},
      {"tab", "ABC\t1.25\tx\r\n", {"Tab", 3, 1, 2, 0}, "ABC", "1.25"},
      {"aligned, first word", "ABC    1.2345\r\n", {"SpcFile", 2, 1, 2, 0}, "ABC", "1.235"},
      {"aligned, dollar sign dropped", "ABC   $1.25\r\n", {"SpcFile", 2, 1, 2, 0}, "ABC", "1.25"},
      {"aligned, six characters", "ABC 12\r\n", {"SpcFile", 2, 1, 2, 0}, "ABC", ""},
      {"aligned, a leading blank", " ABC 2.00\r\n", {"SpcFile", 2, 1, 2, 0}, "ABC", ""},
      {"aligned, a factor", "ABC    1234\r\n", {"SpcFile", 2, 1, 2, 100}, "ABC", "12.34"},
      {"aligned, code in field 2", "x ABC 1.50\r\n", {"SpcFile", 3, 2, 3, 0}, "ABC", "1.50"},
      {"aligned, no price left from the line before",
       "x ABC 1.50\r\ny DEF\r\n",
       {"SpcFile", 3, 2, 3, 0},
       "DEF",
       ""},
      {"aligned, trailing blanks",
       "x ABC 1.50   \r\ny DEF 2\r\n",
       {"SpcFile", 3, 2, 3, 0},
       "DEF",
       "2.00"},
  };
  for (const Case& c : cases) {
    const TextPriceIndex index(c.text, c.scan);
    const rt::Currency price = index.price(c.code);
    // A zero price stands for no price found, so a file that really holds 0 gives the same empty
    // result as a missing code.
    EXPECT_EQ(price.isZero() ? std::string() : FoundPriceText(price), c.written) << c.what;
  }
}

// ---- JUST DATA

TEST(JustDataCheckTest, GoodAndBadLinesAndTheDate) {
  // The date line and one good line; the cases add to these, so a text built on head already has
  // one good line.
  const std::string head = "ad20080307x\r\ncBHPsxa1234\r\n";
  struct Case {
    const char* what;
    std::string text;
    bool suitable;
    const char* date;
  };
  // What decides is the number of bad lines to each good one, with 50 as the limit. 50 to 1 passes
  // and 51 to 1 fails; 101 to 2 is 50.5 and still passes. The long files hold the same line:
  // 35,050 to 701 is exactly 50, and 35,700 to 700 is 51. The date needs a first line of more than
  // ten characters, and a line counts as good by a small a or z, not by a capital.
  const Case cases[] = {
      {"one good, 50 bad", head + repeated("cXYZ\r\n", 50), true, "7/3/08"},
      {"one good, 51 bad", head + repeated("cXYZ\r\n", 51), false, "7/3/08"},
      {"two good, 101 bad", head + "cCBAs.a3050z\r\n" + repeated("cXYZ\r\n", 101), true, "7/3/08"},
      {"no good line", "ad20080307x\r\ncBHPs\r\ncXYZ\r\n", false, "7/3/08"},
      {"a first line of ten", "ad20080307\r\ncBHPsa1\r\n", true, ""},
      {"capitals never count", "ad20080307x\r\ncBHPSA1\r\n", false, "7/3/08"},
      {"a z alone", "ad20080307x\r\ncBHPsz1\r\n", true, "7/3/08"},
      {"no date line", "cBHPsa1\r\ncBHPsa1\r\n", true, ""},
      {"an empty file", "", false, ""},
      // A day's file of every listed code runs past what 16 bits count: each count holds.
      {"40,000 good", head + repeated("cCBAsa1\r\n", 39999), true, "7/3/08"},
      {"one good, 40,000 bad", head + repeated("cXYZ\r\n", 40000), false, "7/3/08"},
      {"701 good, 35,050 bad", head + repeated("cCBAsa1\r\n", 700) + repeated("cXYZ\r\n", 35050),
       true, "7/3/08"},
      {"700 good, 35,700 bad", head + repeated("cCBAsa1\r\n", 699) + repeated("cXYZ\r\n", 35700),
       false, "7/3/08"},
  };
  for (const Case& c : cases) {
    const JustDataVerdict v = CheckJustData(c.text);
    EXPECT_EQ(v.suitable, c.suitable) << c.what;
    EXPECT_EQ(v.date, c.date) << c.what;
  }
}

TEST(JustDataPrices, TheFirstNumericLineOfACode) {
  // The code runs from the c to the first small s and is put in capitals, so cmissa7 is a price of
  // 7 for MI and nothing for MISS. The price follows the a, with a z inside it dropped: a12z345
  // reads 12345. ABC's first line has no number and is passed over for the 5, but ZER's 0 is a
  // number, so it wins over the 9 and reads as no price.
  const std::string file =
      "ad20080307x\r\n"
      "cBHPsxa1234\r\n"
      "cCBAs.a3050z\r\n"
      "cabcsaxx\r\n"
      "cABCsa5\r\n"
      "cmissa7\r\n"
      "cJOINsa12z345\r\n"
      "cZERsa0\r\n"
      "cZERsa9\r\n"
      "cFHLsf1h2l3v4a6\r\n";
  struct Case {
    const char* code;
    float factor;
    const char* written;
  };
  // The code asked for must be in capitals, as the index holds it: bhp finds nothing. The date
  // line is no code either.
  const Case cases[] = {{"BHP", 100, "12.34"},   {"CBA", 100, "30.50"}, {"ABC", 100, "0.05"},
                        {"ABC", 0, "5.00"},      {"MI", 0, "7.00"},     {"MISS", 0, ""},
                        {"JOIN", 0, "12345.00"}, {"ZER", 0, ""},        {"FHL", 0, "6.00"},
                        {"AD20080307X", 0, ""},  {"bhp", 100, ""}};
  for (const Case& c : cases) {
    // The factor is fixed when the index is built, so a new one is made for each case.
    const JustDataIndex index(file, c.factor);
    const rt::Currency price = index.price(c.code);
    EXPECT_EQ(price.isZero() ? std::string() : FoundPriceText(price), c.written) << c.code;
  }
}

// ---- The data service's files

TEST(ServiceFileKinds, TheTableOfKinds) {
  struct Case {
    const char* path;
    int format, commas, priceField, divisor;
  };
  // In these rows the first digit of the format is the comma count and the last the price field:
  // 2103 means 2 commas and field 3. The kind ignores case and a dot in the folder name. With a
  // double extension the last part can change the kind: .ASX.IDX divides by 10 like .IDX, not by
  // 100 like .ASX. An unknown kind has zeros but a divisor of 1, so dividing by it changes
  // nothing.
  const Case cases[] = {
      {"/d/15JAN08.ASX", 6106, 6, 6, 100},     {"/d/15jan08.asx", 6106, 6, 6, 100},
      {"/d/15JAN08.ASX.STK", 6106, 6, 6, 100}, {"/d/15JAN08.SUM", 6106, 6, 6, 100},
      {"/d/15JAN08.IDX", 6106, 6, 6, 10},      {"/d/15JAN08.ASX.IDX", 6106, 6, 6, 10},
      {"/d/15JAN08.WCM.OVS", 9106, 9, 6, 100}, {"/d/15JAN08.OPT", 9106, 9, 6, 100},
      {"/d/15JAN08.DOP", 8126, 8, 6, 1},       {"/d/15JAN08.DOV", 7126, 7, 6, 1},
      {"/d/15JAN08.d", 7126, 7, 6, 1},         {"/d/15JAN08.DXX", 7126, 7, 6, 1},
      {"/d/15JAN08.PMS", 2103, 2, 3, 100},     {"/d/15JAN08.SFE", 0, 0, 0, 1},
      {"/prices.2008/15JAN08", 0, 0, 0, 1},    {"/prices.2008/15JAN08.ASX", 6106, 6, 6, 100}};
  for (const Case& c : cases) {
    const ServiceKind k = ServiceKindOf(c.path);
    EXPECT_EQ(k.format, c.format) << c.path;
    EXPECT_EQ(k.commas, c.commas) << c.path;
    EXPECT_EQ(k.priceField, c.priceField) << c.path;
    EXPECT_EQ(k.divisor, c.divisor) << c.path;
    // The comma count must also follow from the format alone, so the two ways of getting it cannot
    // drift apart.
    EXPECT_EQ(ServiceCommas(k.format), c.commas) << c.path;
  }
}

TEST(ServiceFileLines, EveryLineHoldsItsCommas) {
  struct Case {
    const char* what;
    const char* text;
    bool passed;
    const char* wrong;
  };
  // Commas are counted without regard to quotation marks, so "A,B" with six more makes seven and
  // fails. An empty last line fails too, and its wrong line is the empty text: a caller has to go
  // by passed, not by whether a line is named. Of several wrong lines the first is reported, B,1,2
  // and not C.
  const Case cases[] = {{"good lines", "A,1,2,3,4,5,6\r\nB,1,2,3,4,5,6\r\n", true, ""},
                        {"an empty file", "", true, ""},
                        {"an empty last line", "A,1,2,3,4,5,6\r\n\r\n", false, ""},
                        {"a quoted comma", "\"A,B\",1,2,3,4,5,6\r\n", false, "\"A,B\",1,2,3,4,5,6"},
                        {"one short", "A,1,2,3,4,5,6\r\nB,1,2\r\nC\r\n", false, "B,1,2"}};
  for (const Case& c : cases) {
    const ServiceLineCheck check = CheckServiceLines(c.text, 6);
    EXPECT_EQ(check.passed, c.passed) << c.what;
    EXPECT_EQ(check.firstWrongLine, c.wrong) << c.what;
  }
  // The field count is one more than the commas, 7 for 6. Both numbers are padded with blanks, and
  // the widths are part of the expected text.
  EXPECT_EQ(ServiceLineMessage("/d/15JAN08.ASX", 6, "B,1,2"),
            " There is a problem with /d/15JAN08.ASX\r\n"
            " There is an incorrect number of fields in the record\r\n"
            " There should be  6 commas separating   7 fields\r\n"
            " The first incorrect record found was \r\n"
            "B,1,2\r\n"
            "\r\n"
            "Use a text editor (eg. NOTEPAD) to correct and retry or call ZERB");
}

TEST(ServiceFileDates, TheDateInTheName) {
  struct Case {
    const char* name;
    const char* date;  // "" for none
  };
  // The day must exist in its year: 29FEB00 and 29FEB52 fall in leap years, 29FEB50 does not and
  // gives no date. The month is read in either case, and the result drops leading zeros, so
  // 01DEC97 is 1/12/97.
  const Case cases[] = {{"15JAN08.ASX", "15/1/08"}, {"15jan08.asx", "15/1/08"},
                        {"01DEC97.IDX", "1/12/97"}, {"29FEB00.ASX", "29/2/00"},
                        {"29FEB50.ASX", ""},        {"29FEB52.ASX", "29/2/52"},
                        {"15XYZ08.ASX", ""},        {"ASX", ""},
                        {"32JAN08.ASX", ""}};
  for (const Case& c : cases) EXPECT_EQ(ServiceFileDate(c.name).value_or(""), c.date) << c.name;
}

TEST(ServiceFilePrices, StoredPricesAndTheFirstRecord) {
  struct Case {
    const char* field;
    int divisor;
    const char* written;
  };
  // The field is divided first and then rounded: 1.5 by 100 is 0.015. 0.01245 comes out as 0.013
  // because it goes through four decimals, 0.0125, before three; rounded once it would be 0.012.
  // Text that is no number and an amount too large for money both give no price.
  const Case prices[] = {{"1234", 100, "12.34"},  {"1.5", 100, "0.015"},  {"1.235", 1, "1.235"},
                         {"0.01245", 1, "0.013"}, {"1234", 10, "123.40"}, {"abc", 100, ""},
                         {"1e60", 1, ""}};
  for (const Case& c : prices) {
    const rt::Currency price = ServicePrice(c.field, c.divisor);
    EXPECT_EQ(price.isZero() ? std::string() : FoundPriceText(price), c.written) << c.field;
  }
  // Quotation marks and blanks around a code or number are dropped, so the CBA line gives 150 by
  // 100, or 1.50. Case is kept, which makes abc a different code from ABC. The first record of a
  // code counts even without a number: NIL stays without a price although 500 follows, and BHP is
  // 12.34, not 7.77.
  const std::string file =
      "BHP,20080115,1,2,3,1234,5000000000\r\n"
      "\"CBA\" , x, 1, 2, 3, 150 , 7\r\n"
      "abc,1,1,1,1,999,1\r\n"
      "NIL,1,1,1,1,n/a,1\r\n"
      "NIL,1,1,1,1,500,1\r\n"
      "BHP,1,1,1,1,777,1\r\n";
  const ServicePriceIndex index(file, ServiceKindOf("15JAN08.ASX"));
  EXPECT_EQ(FoundPriceText(index.price("BHP")), "12.34");
  EXPECT_EQ(FoundPriceText(index.price("CBA")), "1.50");
  EXPECT_TRUE(index.price("ABC").isZero());
  EXPECT_EQ(FoundPriceText(index.price("abc")), "9.99");
  EXPECT_TRUE(index.price("NIL").isZero());
  // This kind takes its price from the third field of a short line, so the field position has to
  // come from the kind.
  const ServicePriceIndex pms("BHP,x,1234\r\n", ServiceKindOf("15JAN08.PMS"));
  EXPECT_EQ(FoundPriceText(pms.price("BHP")), "12.34");
}

}  // namespace
}  // namespace marketvalues
