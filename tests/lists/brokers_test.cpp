#include "lists/brokers.h"

#include <gtest/gtest.h>

#include "lists/lists_test_support.h"
#include "platform/runtime/error.h"

namespace lists {
namespace {

using lists_test::Folders;
using lists_test::readBytes;
using lists_test::writeBytes;

TEST(BrokersFile, ANewCodeInAMissingFileIsItsOnlyLine) {
  Folders f;
  SaveBroker(BrokersFilePath(f.state), {"", "", "", "", "", "ABC123"});
  EXPECT_EQ(readBytes(f.path("brokers.dat")), ",,,,,ABC123\r\n");
}

TEST(BrokersFile, TheFirstLineOfACodeIsReplacedAndLaterOnesDropped) {
  Folders f;
  writeBytes(f.path("brokers.dat"),
             "Ann,111,Co A,1 St,Town,a1\r\nBob,222,Co B,2 St,City,B2\r\nOld,0,X,Y,Z,A1\r\n");
  EXPECT_EQ(FindBroker(BrokersFilePath(f.state), " A1 ")->advisor, "Ann");
  SaveBroker(BrokersFilePath(f.state), {" Cy ", "333", "Co C", "3 St", "Vic 3000", "A1"});
  EXPECT_EQ(readBytes(f.path("brokers.dat")),
            "Cy,333,Co C,3 St,Vic 3000,A1\r\nBob,222,Co B,2 St,City,B2\r\n");
}

TEST(BrokersFile, AnUnknownCodeIsAddedAfterTheLinesAsTheyStand) {
  Folders f;
  writeBytes(f.path("brokers.dat"), "Ann , 111,Co A,1 St,Town,a1");
  SaveBroker(BrokersFilePath(f.state), {"Bob", "2,22", "", "", "", "B2"});
  EXPECT_EQ(readBytes(f.path("brokers.dat")), "Ann , 111,Co A,1 St,Town,a1\r\nBob,222,,,,B2\r\n");
}

TEST(BrokersFile, ReadsSixFieldsALine) {
  Folders f;
  writeBytes(f.path("brokers.dat"), "Ann,111\r\n\r\nBob,2,3,4,5,B2,extra\r\n");
  const auto brokers = ReadBrokers(BrokersFilePath(f.state));
  ASSERT_EQ(brokers.size(), 2u);
  EXPECT_EQ(brokers[0], (BrokerDetails{"Ann", "111", "", "", "", ""}));
  EXPECT_EQ(brokers[1].code, "B2");
  EXPECT_FALSE(FindBroker(BrokersFilePath(f.state), "C3"));
  EXPECT_TRUE(ReadBrokers(f.path("none.dat")).empty());
}

TEST(BrokersFile, AFailedSaveIsReported) {
  Folders f;
  EXPECT_THROW(SaveBroker(f.path("missing/brokers.dat"), {"", "", "", "", "", "A1"}), rt::Error);
}

}  // namespace
}  // namespace lists
