// A portfolio's files looked for in a data folder that is not there (renamed away by a writer of
// its parent, for a moment or for good) are never taken for none: Add's check for a name in use,
// the duplicate's looks and copy, and the combine's reading each fail naming the folder, where
// an empty answer would accept a name in use, copy a portfolio as having no files, or combine
// sources as empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/state.h"
#include "maintenance/combine.h"
#include "maintenance/duplicate.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"
#include "shell/portfolio_files.h"

namespace maintenance {
namespace {

using files_test::writeBytes;
namespace fs = std::filesystem;

TEST(MissingDataFolder, APortfolioLookedForThereFailsNamingTheFolder) {
  const struct {
    const char* what;
    std::function<std::string(const core::State&)> look;
    const char* whereThere;  // its answer where the folder is there with Smith's files
  } rows[] = {
      {"Add's check for a name in use",
       [](const core::State& s) {
         return std::string(shell::portfolioFilesExist(s, "Smith") ? "in use" : "free");
       },
       "in use"},
      {"the duplicate's files to copy",
       [](const core::State& s) {
         return std::to_string(DuplicatedFiles(s, "Smith").size()) + " files";
       },
       "2 files"},
      {"the duplicate's look for a file bearing the copy's name",
       [](const core::State& s) { return "foreign: " + ForeignFileOf(s, "Smith"); },
       "foreign: Smith.txt"},
      {"the duplicate's copy name suggested",
       [](const core::State& s) { return SuggestedCopyName(s, "Smith"); }, "Smith (COPY  1)"},
      {"the duplicate made",
       [](const core::State& s) {
         DuplicatePortfolio(s, "Copy1");
         return std::string("copied");
       },
       "copied"},
      {"the combine's sources read",
       [](const core::State& s) {
         const CombinedFiles combined = BuildCombined(s.PortfolioDataFolder, {"Smith"});
         return std::to_string(combined[0].size()) + " bytes of trading";
       },
       "0 bytes of trading"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    files_test::TempFolder home;
    const std::string data = home / "pfdata/";
    fs::create_directories(data);
    writeBytes(data + "Smith.Equ", "");
    writeBytes(data + "Smith.Div", "");
    writeBytes(data + "Smith.txt", "notes");
    core::State s;
    s.PortfolioDataFolder = data;
    s.CurrentPortfolio = "Smith";
    EXPECT_EQ(row.look(s), row.whereThere);

    // Renamed away with every file still in it.
    fs::rename(home / "pfdata", home / "elsewhere");
    try {
      const std::string answer = row.look(s);
      ADD_FAILURE() << "answered \"" << answer << "\" for a folder that is not there";
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.number(), rt::Error::PathNotFound);
      EXPECT_EQ(std::string(e.what()),
                "Path not found: the folder " + home / "pfdata" + " is not there");
    }
    EXPECT_FALSE(fs::exists(home / "pfdata"));
  }
}

}  // namespace
}  // namespace maintenance
