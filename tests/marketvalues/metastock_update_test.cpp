/*
 * Writes small MetaStock folders to disk and checks the prices read back from them for a list of
 * codes. The list text is parsed into codes with their folders, and the lookup then takes the open
 * library, that list, the codes wanted, a date and a divisor. Results stand in the order of the
 * codes, and texts() turns them into words, so one expectation covers a whole run. The number in
 * dir is updated by the lookup and handed on to the next run.
 */
#include "marketvalues/metastock_update.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "marketvalues/update_window.h"
#include "metastock_fixture.h"
#include "platform/files/temp_folder.h"

namespace {

namespace fx = metastock_fixture;
using marketvalues::MetaStockList;
using marketvalues::MetaStockPrice;
using Kind = MetaStockPrice::Kind;

// Codes match by exact case once trimmed, so "bhp" has its own folder and "Bhp" has none. The
// split is at the first comma, and the last line needs no line end.
TEST(MetaStockList, FirstLineOfACodeWinsAndFoldersKeepTheirCommas) {
  const auto list = MetaStockList::parse(
      "BHP,/data/a,b/\r\n"
      "BHP,/data/c/\r\n"
      "bhp,/data/lower/\r\n"
      " CBA , /data/d/ \r\n"
      "no comma here\r\n"
      "NAB,/data/e/");
  const std::pair<const char*, const char*> cases[] = {
      {"BHP", "/data/a,b/"}, {"bhp", "/data/lower/"}, {"Bhp", ""},
      {"CBA", "/data/d/"},   {"NAB", "/data/e/"},     {"XYZ", ""}};
  for (const auto& [code, folder] : cases) EXPECT_EQ(list.folderOf(code), folder) << code;
}

class MetaStockPrices : public ::testing::Test {
 protected:
  files_test::TempFolder temp;
  std::string folder(const std::string& name, const std::vector<fx::Sec>& secs) {
    std::filesystem::create_directories(temp / name);
    fx::writeFolder(temp / (name + "/"), secs);
    return temp / (name + "/");
  }
  // Fills in the fields that stay the same here, so a case gives just symbol, number and rows.
  static fx::Sec sec(std::string symbol, int number, std::vector<fx::Row> rows) {
    return {symbol, symbol, number, 0x7F, 'D', std::move(rows)};
  }
  static std::vector<std::string> texts(const std::vector<MetaStockPrice>& prices) {
    std::vector<std::string> t;
    for (const auto& p : prices)
      t.push_back(p.kind == Kind::Priced    ? marketvalues::MetaStockPriceText(p.price)
                  : p.kind == Kind::NoClose ? "no close"
                                            : "untouched");
    return t;
  }
};

TEST_F(MetaStockPrices, ClosesOverTheDivisorOnTheDate) {
  // TWICE has a close of 0 first and 777 second: stopping at the first entry would not give 7.77.
  const auto a = folder(
      "A", {sec("BHP", 1, {{20080307, 1234}}), sec("bhp", 2, {{20080307, 999}}),
            sec("CBA", 3, {{20080306, 50}, {20080310, 51}}), sec("TWICE", 4, {{20080307, 0}}),
            sec("TWICE", 5, {{20080307, 777}})});
  const auto b = folder("B", {sec("NAB", 1, {{20080307, 1250}}), sec("EMPTY", 2, {})});
  const auto list = MetaStockList::parse("BHP," + a + "\r\nCBA," + a + "\r\nEMPTY," + b +
                                         "\r\nGONE," + temp / "GONE/" + "\r\nNAB," + b +
                                         "\r\nTWICE," + a + "\r\n");
  marketvalues::metastock::Library lib;
  int dir = 0;
  // CBA has closes on the 6th and the 10th but not the 7th, and EMPTY has no rows: both are "no
  // close". A blank code, an unlisted one and a folder that is not there are "untouched" instead.
  const std::vector<std::string> codes = {"BHP",  "GONE",      "NAB",   " ",    "CBA",
                                          "bhp ", "NOTLISTED", "EMPTY", "TWICE"};
  const auto prices = marketvalues::MetaStockPrices(lib, dir, list, codes, 20080307, 100);
  EXPECT_EQ(texts(prices),
            (std::vector<std::string>{"12.34", "untouched", "12.50", "untouched", "no close",
                                      "untouched",  // "bhp" is not in the list: BHP never prices it
                                      "untouched", "no close", "7.77"}));
  // The folder that would not open closed the one before, so the last one got number 1 again.
  EXPECT_EQ(dir, 1);
}

TEST_F(MetaStockPrices, ADivisorOfOneAndThePlacesOfTheFoundPrice) {
  const auto a = folder("A", {sec("A", 1, {{20080307, 12.5f}}), sec("B", 2, {{20080307, 123.45f}}),
                              sec("C", 3, {{20080307, 1.2355f}})});
  const auto list = MetaStockList::parse("A," + a + "\r\nB," + a + "\r\nC," + a + "\r\n");
  marketvalues::metastock::Library lib;
  int dir = 0;
  // A divisor of 0 leaves the closes undivided, as 1 does. 12.5 is filled up to two places, while
  // 1.2355 is rounded to three, 1.236.
  for (int divideBy : {0, 1}) {
    const auto prices = marketvalues::MetaStockPrices(lib, dir, list, {"A", "B", "C"}, 20080307,
                                                      divideBy);
    EXPECT_EQ(texts(prices), (std::vector<std::string>{"12.50", "123.45", "1.236"})) << divideBy;
  }
}

}  // namespace
