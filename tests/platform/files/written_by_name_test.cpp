// A document a library writes by name over a while (the printer's PDF file): it takes its name
// only lent, flushed and with its folder flushed, never over a link another account made, and
// a failure says so rather than passing for a document written.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"
#include "temp_folder.h"

namespace {

using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

// The names in the folder (its lock file, which a save there may take, left out).
std::vector<std::string> namesIn(const TempFolder& t) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(t.dir()))
    if (e.path().filename() != ".journal.lock") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// A link another account made stands under the name the person chose, leading to a file that is
// not there or to one of this account's: the document is refused as every save refuses such a
// link, naming it; the link and what it leads to stay as they were, and the work copy goes.
TEST(WrittenByName, ALinkAnotherAccountMadeUnderTheChosenNameIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  for (const bool dangling : {true, false}) {
    SCOPED_TRACE(dangling ? "a link to nothing" : "a link to this account's file");
    TempFolder t;
    const std::string report = t / "Report.pdf", mine = t / "mine.pdf";
    if (!dangling) writeBytes(mine, "mine");
    ASSERT_EQ(::symlink(mine.c_str(), report.c_str()), 0);
    ASSERT_EQ(::lchown(report.c_str(), 40033, 40033), 0);
    {
      files::WrittenByName pdf(report);
      writeBytes(pdf.name(), "%PDF-");
      try {
        pdf.putInPlace(report, true);
        ADD_FAILURE() << "put in place";
      } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_STREQ(e.what(), "Report.pdf is a link another account made: it is not followed");
      }
    }
    struct stat st {};
    ASSERT_EQ(::lstat(report.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(st.st_uid, 40033u);
    const std::vector<std::string> left = dangling
                                              ? std::vector<std::string>{"Report.pdf"}
                                              : std::vector<std::string>{"Report.pdf", "mine.pdf"};
    EXPECT_EQ(namesIn(t), left);
    if (!dangling) {
      EXPECT_EQ(readBytes(mine), "mine");
    }
  }
}

// The folder's flush after the document takes its name fails (a disk's error): the document is
// not told written, as no other save is whose folder's flush fails.
TEST(WrittenByName, AFolderFlushThatFailsFailsIt) {
  TempFolder t;
  const std::string report = t / "Report.pdf";
  files::setFlushFault([](std::string_view) { return EIO; });
  files::WrittenByName pdf(report);
  writeBytes(pdf.name(), "%PDF-");
  try {
    pdf.putInPlace(report, false);
    ADD_FAILURE() << "told put in place";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), 57) << e.what();
  }
  files::setFlushFault(nullptr);
}
