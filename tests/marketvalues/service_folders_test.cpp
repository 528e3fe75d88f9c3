// The data service's folder list "Vekpath.dat": read as typed or as written on Windows, saved
// in local form with a final separator, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "core/core_test_support.h"
#include "marketvalues/vekpath.h"

namespace marketvalues {
namespace {

using core_test::readBytes;
using core_test::writeBytes;

// Each case compares all three folders at once. A missing line takes the folder of the line before
// it: with only "/data/Svc/" in the file all three are that folder, and with two lines the third
// repeats the second. A fourth line is ignored.
TEST(ServiceFolderList, ReadAsTypedOrAsWrittenOnWindows) {
  core_test::TempHome home;
  const std::string path = home.windowsDir() + "Vekpath.dat";
  const std::string root = home.dir() + "root";
  struct Case {
    const char* what;
    const char* bytes;  // nullptr: no file
    ServiceFolders folders;
  };
  // A drive path is read as lying under the home's root folder, with its letter case kept.
  const Case cases[] = {
      {"no file", nullptr, {"", "", ""}},
      {"an empty file", "", {"", "", ""}},
      {"one line", "/data/Svc/\r\n", {"/data/Svc/", "/data/Svc/", "/data/Svc/"}},
      {"three lines and more", " /a/ \r\n/b/\r\n/c/\r\n/d/\r\n", {"/a/", "/b/", "/c/"}},
      {"written on Windows",
       "C:\\DIDERED\\DOWNLOAD\\\r\nC:\\DIDERED\\DOWNLOAD\\IN\\\r\n",
       {root + "/DIDERED/DOWNLOAD/", root + "/DIDERED/DOWNLOAD/IN/",
        root + "/DIDERED/DOWNLOAD/IN/"}},
  };
  for (const Case& c : cases) {
    // The cases share one path, so the last case's file must go first, or a null case would read
    // it.
    std::filesystem::remove(path);
    if (c.bytes) writeBytes(path, c.bytes);
    EXPECT_EQ(ReadServiceFolders(path), c.folders) << c.what;
  }
}

TEST(ServiceFolderList, SavedTrimmedInLocalFormEndingInASeparator) {
  core_test::TempHome home;
  const std::string path = home.windowsDir() + "Vekpath.dat";
  const std::string root = home.dir() + "root";
  // One input for each repair: blanks to trim, a path already in final form that must stay as it
  // is, and a drive path with no final separator.
  const ServiceFolders saved = SavedServiceFolders(
      {"  /Data/Service ", "/Data/Service/In/", "C:\\Didered\\Out"});
  EXPECT_EQ(saved, (ServiceFolders{"/Data/Service/", "/Data/Service/In/", root + "/Didered/Out/"}));
  WriteServiceFolders(path, saved);
  EXPECT_EQ(readBytes(path),
            "/Data/Service/\r\n/Data/Service/In/\r\n" + root + "/Didered/Out/\r\n");
  // The defaults also lie under the temporary home's root, so they can be compared only while it
  // is set up.
  EXPECT_EQ(DefaultServiceFolders(),
            (ServiceFolders{root + "/didered/download/", root + "/didered/download/in/",
                            root + "/didered/download/out/"}));
}

}  // namespace
}  // namespace marketvalues
