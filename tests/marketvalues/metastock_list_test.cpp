/*
 * Builds small MetaStock folder trees and checks the two text files made from them: mspath.txt
 * with the folders and ms2000.txt with a line of symbol and folder for each security. Each test
 * first lets CollectMetaStockLists walk the tree below top and then hands the result to
 * WriteMetaStockLists, which writes into system. The folder paths in the lists begin with top, so
 * the expected texts are put together from it.
 */
#include "marketvalues/metastock_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "metastock_fixture.h"
#include "platform/files/temp_folder.h"

namespace {

namespace fx = metastock_fixture;
using files_test::readBytes;
using files_test::writeBytes;

class MetaStockListBuild : public ::testing::Test {
 protected:
  files_test::TempFolder temp;
  std::string top = temp / "MS/";
  std::string system = temp / "SYS/";
  MetaStockListBuild() {
    std::filesystem::create_directories(top);
    std::filesystem::create_directories(system);
  }
  // The path below top must end in "/". File numbers count up from 1 in the order given, and the
  // securities have no rows, since the lists come from the indexes alone.
  void metastock(const std::string& below, const std::vector<std::string>& symbols) {
    std::filesystem::create_directories(top + below);
    std::vector<fx::Sec> secs;
    for (const auto& s : symbols)
      secs.push_back({s, s, static_cast<int>(secs.size() + 1), 0x7F, 'D', {}});
    fx::writeFolder(top + below, secs);
  }
};

TEST_F(MetaStockListBuild, FoldersLevelByLevelAndSecuritiesSortedByTheirBytes) {
  metastock("A/", {"CBA", "BHP   "});
  metastock("A/SUB/", {"bhp", "BHP"});
  metastock("B,C/", {"AAA"});
  // This folder appears in mspath.txt, but its security ZZZ is left out of ms2000.txt.
  metastock("MSSmart/", {"ZZZ"});
  metastock(".hidden/", {"HID"});
  // DEEP is level 1, so the folder 7 is level 8, the deepest one listed. Folder 8 below it and its
  // L9 appear in neither file.
  metastock("DEEP/1/2/3/4/5/6/7/", {"L8"});
  metastock("DEEP/1/2/3/4/5/6/7/8/", {"L9"});
  fx::writeFolder(top, {{"TOP", "TOP", 1, 0x7F, 'D', {}}});  // the top folder is never read
  std::filesystem::rename(top + "A/SUB/MASTER", top + "A/SUB/Master");

  const auto lists = marketvalues::CollectMetaStockLists(top);
  ASSERT_TRUE(marketvalues::WriteMetaStockLists(system, lists));
  const std::string t = top;
  EXPECT_EQ(readBytes(system + "mspath.txt"),
            t + ".hidden/\r\n" + t + "A/\r\n" + t + "B,C/\r\n" + t + "DEEP/\r\n" + t +
                "MSSmart/\r\n" + t + "A/SUB/\r\n" + t + "DEEP/1/\r\n" + t + "DEEP/1/2/\r\n" + t +
                "DEEP/1/2/3/\r\n" + t + "DEEP/1/2/3/4/\r\n" + t + "DEEP/1/2/3/4/5/\r\n" + t +
                "DEEP/1/2/3/4/5/6/\r\n" + t + "DEEP/1/2/3/4/5/6/7/\r\n");
  // Capitals sort before small letters, so bhp comes last, and the blanks stored after BHP are
  // gone.
  EXPECT_EQ(readBytes(system + "ms2000.txt"),
            "AAA," + t + "B,C/\r\n" + "BHP," + t + "A/\r\n" + "BHP," + t + "A/SUB/\r\n" + "CBA," +
                t + "A/\r\n" + "HID," + t + ".hidden/\r\n" + "L8," + t + "DEEP/1/2/3/4/5/6/7/\r\n" +
                "bhp," + t + "A/SUB/\r\n");
}

TEST_F(MetaStockListBuild, NoFolderBelowTheTopKeepsTheOldSecurityList) {
  fx::writeFolder(top, {{"TOP", "TOP", 1, 0x7F, 'D', {}}});
  writeBytes(system + "ms2000.txt", "OLD,/x/\r\n");
  writeBytes(system + "mspath.txt", "/x/\r\n");
  EXPECT_FALSE(marketvalues::WriteMetaStockLists(system, marketvalues::CollectMetaStockLists(top)));
  // The folder list is emptied while the security list keeps its old contents.
  EXPECT_EQ(readBytes(system + "mspath.txt"), "");
  EXPECT_EQ(readBytes(system + "ms2000.txt"), "OLD,/x/\r\n");
}

TEST_F(MetaStockListBuild, LongPathsAndRepeatedSymbolsStay) {
  const std::string longName(120, 'L');
  metastock(longName + "/", {"XYZ", "XYZ"});
  const auto lists = marketvalues::CollectMetaStockLists(top);
  ASSERT_TRUE(marketvalues::WriteMetaStockLists(system, lists));
  const std::string folder = top + longName + "/";
  ASSERT_GT(folder.size(), 96u);
  EXPECT_EQ(readBytes(system + "ms2000.txt"), "XYZ," + folder + "\r\nXYZ," + folder + "\r\n");
}

}  // namespace
