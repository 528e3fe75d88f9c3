// Where the system has no /proc, a path that spells a descriptor as /proc would ("/proc/self/fd/N/")
// is a path like any other: what lies there is what the program reads, stamps, lists, saves,
// renames and removes, never what the process holds open under that number. The library passes
// a folder it holds by its descriptor and a name, so no path of its own is taken for one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"

namespace {

using files_test::TempFolder;

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(none)";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Each operation on the files of a folder named "/proc/self/fd/N/" (made on the tmpfs laid over
// /proc) while descriptor N is another folder that holds files of the same names: the folder
// named is the one worked in, and the other is left as it was.
TEST(WithoutProc, AFolderSpelledAsADescriptorIsTheFolderItNames) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to hide /proc";
  TempFolder t;
  const std::string other = t / "other/";
  std::filesystem::create_directories(other);
  struct Row {
    const char* what;
    std::function<std::string(const std::string& named)> run;
    const char* answer;
  };
  const Row rows[] = {
      {"stamp",
       [](const std::string& n) { return std::to_string(files::fileStamp(n + "Growth.Equ").size); },
       "5"},
      {"read, any case", [](const std::string& n) { return files::readFile(n + "GROWTH.EQU"); },
       "named"},
      {"exists",
       [](const std::string& n) {
         return std::string(files::fileExists(n + "Only.Equ") ? "yes" : "no");
       },
       "yes"},
      {"list",
       [](const std::string& n) {
         std::string out;
         for (const std::string& f : files::listFiles(n + "*.Equ")) out += f + " ";
         return out;
       },
       "Growth.Equ Only.Equ "},
      {"save",
       [](const std::string& n) {
         files::writeFileAtomic(n + "Growth.Equ", "saved");
         return contentOf(n + "Growth.Equ");
       },
       "saved"},
      {"append",
       [](const std::string& n) {
         files::TextWriter w(n + "Growth.Equ", files::TextWriter::Mode::Append);
         w.print("+");
         w.close();
         return contentOf(n + "Growth.Equ");
       },
       "named+"},
      {"rename",
       [](const std::string& n) {
         files::renameFile(n + "Only.Equ", n + "Moved.Equ");
         return contentOf(n + "Moved.Equ") + " " + contentOf(n + "Only.Equ");
       },
       "only (none)"},
      {"remove",
       [](const std::string& n) {
         files::removeFile(n + "Growth.Equ");
         return contentOf(n + "Growth.Equ");
       },
       "(none)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    put(other + "Growth.Equ", "other file");
    put(other + "Other.Equ", "other");
    const std::string told = files_test::toldByChild([&]() -> std::string {
      if (const std::string why = files_test::hideProc(); !why.empty()) return why;
      const int held = ::open(other.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (held < 0) return "other folder not opened";
      const std::string named = "/proc/self/fd/" + std::to_string(held) + "/";
      std::filesystem::create_directories(named);
      put(named + "Growth.Equ", "named");
      put(named + "Only.Equ", "only");
      std::string answer;
      try {
        answer = row.run(named);
      } catch (const rt::Error& e) {
        answer = "error " + std::to_string(e.number()) + ": " + e.what();
      }
      return answer + " | other " + contentOf(other + "Growth.Equ") + ", " +
             contentOf(other + "Other.Equ");
    });
    EXPECT_EQ(told, std::string(row.answer) + " | other other file, other");
  }
}

// The imitation of a system without /proc (what every test run under ZERB_TEST_NO_PROC meets)
// costs the same work as a system where /proc is hidden: here, files copied one by one to names
// looked up without regard to case, with no hold kept, list their folder as often under either.
TEST(WithoutProc, TheImitationListsAFolderAsOftenAsASystemWithoutIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to hide /proc";
  auto listings = [](bool hidden) {
    TempFolder t;
    for (int i = 0; i < 10; ++i) put(t / ("p" + std::to_string(i) + ".equ"), "x");
    return files_test::toldByChild([&]() -> std::string {
      if (hidden) {
        if (const std::string why = files_test::hideProc(); !why.empty()) return why;
      } else {
        files::imitateNoProc(true);
      }
      const std::size_t before = files::folderListings();
      for (int i = 0; i < 10; ++i)
        files::copyFile(t / ("P" + std::to_string(i) + ".EQU"), t / ("C" + std::to_string(i)));
      return std::to_string(files::folderListings() - before);
    });
  };
  const std::string hidden = listings(true);
  EXPECT_EQ(listings(false), hidden);
  EXPECT_NE(hidden, "0");
}

}  // namespace
