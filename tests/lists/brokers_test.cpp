/*
 * Checks how brokers are read from brokers.dat and how one broker is saved into it. Each test
 * builds its own folders, in most cases writes the file's exact bytes, then compares the bytes
 * left by SaveBroker or the fields given by ReadBrokers, FindBroker and BrokersOf. A line holds
 * advisor, phone, company, address, city and code in that order, so the code that identifies a
 * broker comes last.
 */
#include "lists/brokers.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "lists/lists_test_support.h"
#include "platform/runtime/error.h"

namespace lists {
namespace {

using lists_test::Folders;
using lists_test::readBytes;
using lists_test::writeBytes;

TEST(BrokersFile, ANewCodeInAMissingFileIsItsOnlyLine) {
  Folders f;
  SaveBroker(f.state, {"", "", "", "", "", "ABC123"});
  EXPECT_EQ(readBytes(f.path("brokers.dat")), ",,,,,ABC123\r\n");
}

TEST(BrokersFile, TheFirstLineOfACodeIsReplacedAndLaterOnesDropped) {
  Folders f;
  writeBytes(f.path("brokers.dat"),
             "Ann,111,Co A,1 St,Town,a1\r\nBob,222,Co B,2 St,City,B2\r\nOld,0,X,Y,Z,A1\r\n");
  // A code is matched with its outer blanks and its case ignored, so " A1 " finds "a1". The save
  // below puts the new line in the place of that first match and drops the third line, whose code
  // is A1 too.
  EXPECT_EQ(FindBroker(BrokersFilePath(f.state), " A1 ")->advisor, "Ann");
  SaveBroker(f.state, {" Cy ", "333", "Co C", "3 St", "Vic 3000", "A1"});
  EXPECT_EQ(readBytes(f.path("brokers.dat")),
            "Cy,333,Co C,3 St,Vic 3000,A1\r\nBob,222,Co B,2 St,City,B2\r\n");
}

TEST(BrokersFile, AnUnknownCodeIsAddedAfterTheLinesAsTheyStand) {
  Folders f;
  writeBytes(f.path("brokers.dat"), "Ann , 111,Co A,1 St,Town,a1");
  // A comma inside a field would split it in two when read back, so "2,22" is stored as 222. The
  // old last line has no line end and gets one before the new line is added; its inner blanks
  // stay.
  SaveBroker(f.state, {"Bob", "2,22", "", "", "", "B2"});
  EXPECT_EQ(readBytes(f.path("brokers.dat")), "Ann , 111,Co A,1 St,Town,a1\r\nBob,222,,,,B2\r\n");
}

TEST(BrokersFile, ReadsSixFieldsALine) {
  Folders f;
  writeBytes(f.path("brokers.dat"), "Ann,111\r\n\r\nBob,2,3,4,5,B2,extra\r\n");
  const auto brokers = ReadBrokers(BrokersFilePath(f.state));
  // The blank line gives no broker, the short line leaves its missing fields empty, and the
  // seventh field is passed over.
  ASSERT_EQ(brokers.size(), 2u);
  EXPECT_EQ(brokers[0], (BrokerDetails{"Ann", "111", "", "", "", ""}));
  EXPECT_EQ(brokers[1].code, "B2");
  EXPECT_FALSE(FindBroker(BrokersFilePath(f.state), "C3"));
  EXPECT_TRUE(ReadBrokers(f.path("none.dat")).empty());
}

// Hostile lines: each is read into six fields as the reader always did; a line that could not
// be written back as it stands is named, and both the list's save (its rows unchanged) and the
// details window's save of another broker write it back as it was.
TEST(BrokersFile, HostileLinesAreNamedAndWrittenBackAsTheyStood) {
  struct Case {
    const char* what;
    std::string line;
    BrokerDetails read;
    bool damaged;
  } cases[] = {
      {"unclosed quote",
       "\"Unclosed,A,B,C,D,E2",
       {"Unclosed,A,B,C,D,E2", "", "", "", "", ""},
       true},
      {"quoted comma",
       "\"Smith, J\",2,Co,St,Town,S1",
       {"Smith, J", "2", "Co", "St", "Town", "S1"},
       true},
      {"quote inside",
       "Ann \"A\",1,Co,St,Town,Q1",
       {"Ann \"A\"", "1", "Co", "St", "Town", "Q1"},
       true},
      {"seven fields", "a,b,c,d,e,F1,extra", {"a", "b", "c", "d", "e", "F1"}, true},
      {"a lone quote", "\"", {"", "", "", "", "", ""}, true},
      {"short", "Ann,111", {"Ann", "111", "", "", "", ""}, false},
      {"blanks around", " Bob , 2 ,Co,St,Town, b2 ", {"Bob", "2", "Co", "St", "Town", "b2"}, false},
      {"six commas only", ",,,,,", {"", "", "", "", "", ""}, false},
      {"control bytes",
       std::string("N\0\x01,1,C,S,T,Z9", 14),
       {std::string("N\0\x01", 3), "1", "C", "S", "T", "Z9"},
       false},
      {"250 characters",
       std::string(250, 'N') + ",1,C,S,T,L1",
       {std::string(250, 'N'), "1", "C", "S", "T", "L1"},
       false},
  };
  std::printf("%-16s %-8s %s\n", "line", "named", "written back as it stood");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "Ann,111,Co A,1 St,Town,A1\r\n" + c.line + "\r\n";
    const BrokersFile file = BrokersOf(text);
    ASSERT_EQ(file.brokers.size(), 2u);
    EXPECT_EQ(file.brokers[1], c.read);
    EXPECT_EQ(!file.damaged.empty(), c.damaged);
    if (c.damaged) {
      // Records count from 1, and Ann's line is the first.
      EXPECT_EQ(file.damaged[0].record, 2);
      EXPECT_EQ(file.damaged[0].what, kBrokerLineDamage);
    }
    Folders f;
    writeBytes(f.path("brokers.dat"), text);
    // Ann's line replaced: the lines after it are written again.
    SaveBroker(f.state, {"Cy", "3", "", "", "", "A1"});
    const std::string after = readBytes(f.path("brokers.dat"));
    const bool kept = after == "Cy,3,,,,A1\r\n" + c.line + "\r\n";
    // A damaged line must come back byte for byte, while a readable one is rebuilt from its
    // fields, so " Bob , 2 " loses its blanks.
    EXPECT_EQ(after, "Cy,3,,,,A1\r\n" + (c.damaged ? c.line : BrokerLine(c.read)) + "\r\n");
    std::printf("%-16s %-8s %s\n", c.what, c.damaged ? "yes" : "no", kept ? "yes" : "no (tidied)");
  }
}

TEST(BrokersFile, AFailedSaveIsReported) {
  Folders f;
  // This folder does not exist, so the save has nowhere to write.
  f.state.SystemFolder = f.path("missing/");
  EXPECT_THROW(SaveBroker(f.state, {"", "", "", "", "", "A1"}), rt::Error);
}

}  // namespace
}  // namespace lists
