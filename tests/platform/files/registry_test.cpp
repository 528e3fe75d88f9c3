/*
 * Checks settings kept by application, section and key in one registry file under the
 * configuration folder. Each test points XDG_CONFIG_HOME at its own temporary folder, so settings
 * outside it are left alone, then saves and reads back, in places comparing the file's bytes.
 * Application and section are joined by a backslash into one section header, and values are stored
 * in quotes.
 */
#include "platform/files/registry.h"

#include <gtest/gtest.h>

#include "platform/files/places.h"
#include "platform/files/temp_folder.h"

namespace {

using files_test::EnvVar;
using files_test::readBytes;
using files_test::TempFolder;

const char* const kApp = "ZERB Investor Software";
const char* const kSection = "ZERB Portfolio Manager";

TEST(Registry, SaveReadDeleteInTheConfigFolder) {
  TempFolder t;
  EnvVar config("XDG_CONFIG_HOME", t.dir());
  EXPECT_EQ(files::registryFile(), t / "zerb/registry.ini");

  // Nothing is saved yet, so the answer is the caller's default, or "" when none is given.
  EXPECT_EQ(files::getSetting(kApp, kSection, "AAHeight", "6645"), "6645");
  EXPECT_EQ(files::getSetting(kApp, kSection, "LastPF"), "");
  files::saveSetting(kApp, kSection, "AAHeight", "7000");
  files::saveSetting(kApp, kSection, "LastPF", "Growth");
  files::saveSetting(kApp, kSection, "lastpf", "Income");  // names ignore case
  EXPECT_EQ(files::getSetting(kApp, kSection, "AAHEIGHT", "6645"), "7000");
  EXPECT_EQ(files::getSetting(kApp, kSection, "LastPF"), "Income");
  EXPECT_EQ(files::getSetting(kApp, "Other Section", "LastPF", "none"), "none");
  EXPECT_EQ(readBytes(t / "zerb/registry.ini"),
            "[ZERB Investor Software\\ZERB Portfolio Manager]\r\n"
            "AAHeight=\"7000\"\r\n"
            "LastPF=\"Income\"\r\n");

  // Unlike deleteKey on a profile file, which answers true when there is nothing to delete, this
  // answers false.
  EXPECT_FALSE(files::deleteSetting(kApp, kSection, "Ver7"));  // not there
  files::saveSetting(kApp, kSection, "Ver7", "True");
  EXPECT_TRUE(files::deleteSetting(kApp, kSection, "ver7"));
  EXPECT_EQ(files::getSetting(kApp, kSection, "Ver7", "gone"), "gone");
}

TEST(Registry, ValuesAndNamesComeBackExactly) {
  TempFolder t;
  EnvVar config("XDG_CONFIG_HOME", t.dir());
  const std::string values[] = {
      "",           "  blanks around  ",     "\"quoted\"",   "0,2,True,1200,800",
      "100% = all", "two\r\nlines\tand tab", "Caf\xE9 \x80", std::string(300, 'x')};
  for (const auto& v : values) {
    files::saveSetting(kApp, kSection, "2.5", v);
    // The default is none of the values tried, so an empty value that got lost would show up as
    // "default".
    EXPECT_EQ(files::getSetting(kApp, kSection, "2.5", "default"), v);
  }
  // A profile file would end this name at the "=" and trim the blank. Here both belong to the
  // name, so "a=b" without the blank is another name and gets the default.
  files::saveSetting(kApp, kSection, "a=b ", "odd name");
  files::saveSetting(kApp, kSection, "PFList FntSz", "8");
  EXPECT_EQ(files::getSetting(kApp, kSection, "a=b ", ""), "odd name");
  EXPECT_EQ(files::getSetting(kApp, kSection, "a=b", "no"), "no");
  EXPECT_EQ(files::getSetting(kApp, kSection, "PFList FntSz", "10"), "8");
}

// Many keys read and saved at once answer and store as one key at a time would: in the order
// asked, names without regard to case, the default for a key not there, one rewrite.
TEST(Registry, ManyKeysAtOnce) {
  TempFolder t;
  EnvVar config("XDG_CONFIG_HOME", t.dir());
  files::saveSetting(kApp, kSection, "1.4", "Courier New,10");
  // 1.4 is there already and keeps its place, and the new keys follow in the order given. The
  // percent sign is stored as %25, while quotes inside a value stay as they are.
  files::saveSettings(kApp, kSection,
                      {{"1.0", "Arial,12"}, {"1.4", "\"Tahoma\",9"}, {"1.7", "100% = all"}});
  EXPECT_EQ(readBytes(t / "zerb/registry.ini"),
            "[ZERB Investor Software\\ZERB Portfolio Manager]\r\n"
            "1.4=\"\"Tahoma\",9\"\r\n"
            "1.0=\"Arial,12\"\r\n"
            "1.7=\"100%25 = all\"\r\n");
  EXPECT_EQ(files::getSettings(kApp, kSection, {"1.7", "1.5", "1.0", "1.4"}, "none"),
            (std::vector<std::string>{"100% = all", "none", "Arial,12", "\"Tahoma\",9"}));
  EXPECT_EQ(files::getSettings(kApp, "Other", {"1.0"}), std::vector<std::string>{""});
}

}  // namespace
