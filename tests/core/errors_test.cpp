#include "core/errors.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"

namespace {

struct RecordingHost : core::ErrorHost {
  std::vector<std::pair<std::string, std::string>> shown;
  int filesClosed = 0, pointerReset = 0;
  void showMessage(const std::string& text, const std::string& title) override {
    shown.emplace_back(text, title);
  }
  void closeAllFiles() override { ++filesClosed; }
  void defaultPointer() override { ++pointerReset; }
};

TEST(ErrorReporter, MessagesByNumberGroup) {
  const std::string memory = "There is a memory problem. Try closing windows and restarting";
  const std::string file = "There is a file access problem. Check paths in Folder Locations";
  const std::string device = "There is a device problem. Check and retry";
  for (int n : {7, 14, 28}) EXPECT_EQ(core::errorMessage(n, "x").text, memory) << n;
  for (int n : {52, 53, 55, 63, 64, 75, 76})
    EXPECT_EQ(core::errorMessage(n, "Path/File access error").text, file) << n;
  for (int n : {57, 67, 68, 70, 71}) EXPECT_EQ(core::errorMessage(n, "x").text, device) << n;
  const auto other = core::errorMessage(6, "Overflow");
  EXPECT_EQ(other.text, "There is an unexpected error - Overflow Error 6");
  EXPECT_EQ(other.title, "Error");
  EXPECT_FALSE(other.silent);
  EXPECT_TRUE(core::errorMessage(30009, "").silent);
}

// A file access failure is its heading, and under it a refusal that guards the data folder
// (another account's link, something not an ordinary file in the file's place) or the file or
// folder not found, as the file layer names it; any other words of the failure are left out.
TEST(ErrorReporter, FileAccessMessagesNameARefusalOrWhatWasNotFound) {
  const std::string file = "There is a file access problem. Check paths in Folder Locations";
  const std::string named = "Growth.SRN is a link another account made: it is not followed";
  struct Case {
    int number;
    const char* description;
    std::string text;
  };
  const Case cases[] = {
      {76, "Path not found", file},
      {53, "File not found", file},
      {75, "Path/File access error", file},
      {75, "", file},
      {75, named.c_str(), file + "\r\n" + named},
      {75, "Growth.SRN is not an ordinary file", file + "\r\nGrowth.SRN is not an ordinary file"},
      {75, "\"/data/Growth.Equ\" cannot be used by this account (permission denied)",
       file + "\r\n\"/data/Growth.Equ\" cannot be used by this account (permission denied)"},
      {75,
       "the lock file \".GROWTH.inuse\" in /data/ cannot be used (this account may not open it)",
       file + "\r\nthe lock file \".GROWTH.inuse\" in /data/ cannot be used (this account may not "
              "open it)"},
      {53, "Growth.SRN", file},
      // A file or folder not found, as the file layer names it: what it could not reach.
      {76, "Path not found: the folder /data is not there",
       file + "\r\nthe folder /data is not there"},
      {53, "File not found: Growth.hin is not in the folder /data",
       file + "\r\nGrowth.hin is not in the folder /data"},
      {75, "Nothing was saved: \"Growth.CB\" in /data/ was changed meanwhile.", file},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    bool ok = true;
    core::ShowError(host, {c.number, c.description}, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(host.shown.size(), 1u) << c.description;
    EXPECT_EQ(host.shown[0].first, c.text) << c.description;
    EXPECT_EQ(host.shown[0].second, "Error");
  }
}

// A save refused in its own words keeps them under the heading where they name a folder that
// was not there as it began (renamed away for a moment, and back by the time anyone looks):
// the heading alone names nothing. Other words of a save stay out, as before.
TEST(ErrorReporter, ASaveRefusedForAFolderNotThereNamesIt) {
  const std::string file = "There is a file access problem. Check paths in Folder Locations";
  const std::string away =
      "Nothing was saved: the folder /data is not there. Every file is as it was.";
  const struct {
    std::string words, shown;
  } cases[] = {
      {away, file + "\r\n" + away},
      {"Nothing was saved: \"Growth.CB\" in /data/ was changed meanwhile.", file},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const core::Failure failure = core::failureOf(files::SaveProblem(c.words));
    RecordingHost host;
    bool ok = true;
    core::ShowError(host, failure, ok);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].first, c.shown);
    EXPECT_EQ(core::ErrorText(failure), c.shown);
  }
}

// Why a folder cannot serve, which the portfolio list reads to report a missing data folder as
// a file access problem rather than list no portfolios.
TEST(ErrorReporter, WhyAFolderCannotServe) {
  const auto base = std::filesystem::temp_directory_path() /
                    ("zerb-errors-" + std::to_string(::getpid()));
  std::filesystem::create_directories(base / "there");
  { std::ofstream(base / "plain") << "x"; }
  const std::string there = (base / "there").string() + "/";
  EXPECT_EQ(core::folderProblem(there), "");
  EXPECT_EQ(core::folderProblem((base / "gone").string() + "/"), "no such folder");
  EXPECT_EQ(core::folderProblem((base / "plain/sub").string() + "/"), "no such folder");
  if (::geteuid() != 0) {  // the superuser may write anywhere: no refusal to see
    std::filesystem::permissions(
        base / "there", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(core::folderProblem(there), "permission denied");
    EXPECT_EQ(core::folderProblem(there, false), "");
    std::filesystem::permissions(base / "there", std::filesystem::perms::owner_all);
  }
  std::filesystem::remove_all(base);
}

TEST(ErrorReporter, ShowsTheMessageAndClearsTheCallersFlag) {
  RecordingHost host;
  bool ok = true;
  try {
    throw rt::Error(53, "File not found");
  } catch (...) {
    core::ShowError(host, ok);
  }
  EXPECT_FALSE(ok);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].first, "There is a file access problem. Check paths in Folder Locations");
  EXPECT_EQ(host.shown[0].second, "Error");
  EXPECT_EQ(host.filesClosed, 0);  // after a message the caller's handler cleans up
}

// A save stopped after its commit point says so alone: no path is at fault, and the file access
// heading would send the person to Folder Locations. A save refused while nothing moved is the
// heading alone, unless it refused a link or another account's file.
TEST(ErrorReporter, AnUnfinishedSaveStandsAlone) {
  const std::string unfinished =
      "The save is not finished: \"Growth.AL\" in /data/ could not be put in place (Operation "
      "not permitted). It will be finished when the folder is next used.";
  const std::string refused = "Nothing was saved: \"Growth.CB\" in /data/ cannot be replaced.";
  const std::string link =
      "Nothing was saved: \"Growth.CB\" in /data/ cannot be replaced (it is a link another "
      "account made). Every file is as it was.";
  struct Case {
    files::SaveProblem problem;
    std::string shown;
  };
  const Case cases[] = {
      {files::SaveProblem(unfinished, true), unfinished},
      {files::SaveProblem(refused),
       "There is a file access problem. Check paths in Folder Locations"},
      {files::SaveProblem(link),
       "There is a file access problem. Check paths in Folder Locations\r\n" + link},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    bool ok = true;
    try {
      throw c.problem;
    } catch (...) {
      core::ShowError(host, ok);
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].first, c.shown);
    EXPECT_EQ(host.shown[0].second, "Error");
  }
}

// A change a window's handler made outside what it belongs to is refused before anything is
// written: the program tells that refusal, naming the file, whether the window's own handler
// reports it or it escapes to the event's end; never a failure "inside" with no file.
TEST(ErrorReporter, AChangeOutsideWhatTheWorkBelongsToIsToldAsTheRefusal) {
  const std::string words =
      "A change to /data/Income.SRN was refused: the work may change only the portfolio Growth "
      "of the folder /data/.";
  RecordingHost host;
  bool ok = true;
  try {
    throw files::OutsideBound(words);
  } catch (...) {
    const core::Failure failure = core::currentFailure();
    EXPECT_EQ(failure.number, 75);
    core::ShowError(host, ok);
  }
  EXPECT_FALSE(ok);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0], std::make_pair(words, std::string("Error")));
  EXPECT_EQ(core::ErrorText(core::failureOf(files::OutsideBound(words))), words);
}

// A full disk, however it is met, is error 61 in the words of any number outside the groups,
// and nothing under them: not what the save names of itself.
TEST(ErrorReporter, AFullDiskIsErrorSixtyOneAlone) {
  const std::string heading = "There is an unexpected error - Disk full Error 61";
  const std::string named =
      "Nothing was saved: the disk holding /data/ is full, so \"Growth.CB\" could not be "
      "written. Every file is as it was; make room on the disk and save again.";
  struct Case {
    std::exception_ptr failure;
    std::string shown;
  };
  const Case cases[] = {
      {std::make_exception_ptr(rt::Error(61, "Disk full")), heading},
      {std::make_exception_ptr(std::filesystem::filesystem_error(
           "copy", std::make_error_code(std::errc::no_space_on_device))),
       heading},
      {std::make_exception_ptr(files::SaveProblem(named, files::SaveProblem::Alone::Yes, 61)),
       heading},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    bool ok = true;
    try {
      std::rethrow_exception(c.failure);
    } catch (...) {
      core::ShowError(host, ok);
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].first, c.shown);
    EXPECT_EQ(host.shown[0].second, "Error");
  }
}

// Asked for the failure being handled where none is, the reporter still reports (a bare
// rethrow there used to end the program).
TEST(ErrorReporter, NoFailureBeingHandledIsStillAMessage) {
  RecordingHost host;
  bool ok = true;
  core::ShowError(host, ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].first, "There is an unexpected error - Internal error Error 51");
}

TEST(ErrorReporter, QuietAbortShowsNothingAndCleansUpItself) {
  RecordingHost host;
  bool ok = true;
  core::ShowError(host, core::Failure{30009, ""}, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(host.filesClosed, 1);
  EXPECT_EQ(host.pointerReset, 1);
}

TEST(ErrorReporter, LibraryFailuresKeepTheirGroups) {
  namespace fs = std::filesystem;
  const auto number = [](std::errc e) {
    return core::failureOf(fs::filesystem_error("x", std::make_error_code(e))).number;
  };
  EXPECT_EQ(number(std::errc::no_such_file_or_directory), 53);
  EXPECT_EQ(number(std::errc::permission_denied), 70);
  EXPECT_EQ(number(std::errc::io_error), 57);
  EXPECT_EQ(core::failureOf(std::bad_alloc()).number, 7);
  EXPECT_EQ(core::failureOf(rt::Error(6, "Overflow")).description, "Overflow");
  const auto other = core::failureOf(std::runtime_error("boom"));
  EXPECT_EQ(core::errorMessage(other.number, other.description).text,
            "There is an unexpected error - boom Error 51");
}

}  // namespace
