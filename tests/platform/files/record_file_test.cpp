/*
 * Checks a file of fixed-length records numbered from 1, using four-byte records in temporary
 * files. A write goes to an existing record or to the one just after the last, and the bytes on
 * disk are compared to show that nothing else was lost. Refusals come as numbered runtime errors,
 * except for a record of the wrong length, which throws std::invalid_argument.
 */
#include "platform/files/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"

namespace {

using files::RecordFile;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

std::string rec(char c) { return std::string(4, c); }

TEST(RecordFile, OpeningCreatesAnEmptyFileAndAppendsFollowEachOther) {
  TempFolder t;
  RecordFile f(t / "Growth.Equ", 4);
  EXPECT_TRUE(files_test::onDisk(t / "Growth.Equ"));
  EXPECT_EQ(f.count(), 0);
  EXPECT_EQ(f.append(rec('a')), 1);
  EXPECT_EQ(f.append(rec('b')), 2);
  f.write(3, rec('c'));  // count + 1 is an append too
  f.write(2, rec('B'));  // in place
  f.flush();
  EXPECT_EQ(f.count(), 3);
  EXPECT_EQ(f.read(2), "BBBB");
  EXPECT_EQ(readBytes(t / "Growth.Equ"), "aaaaBBBBcccc");
}

TEST(RecordFile, RecordNumbersOutsideTheFileAreRefused) {
  TempFolder t;
  RecordFile f(t / "x.dat", 4);
  // A gap would leave zero-filled records that readers take as live ones.
  EXPECT_RT_ERROR(f.write(3, rec('c')), 63);
  EXPECT_EQ(readBytes(t / "x.dat"), "");
  f.append(rec('a'));
  // Number 0 is refused with 63 for reading and writing alike, while reading past the last record,
  // here number 2 of 1, gives 62.
  EXPECT_RT_ERROR(f.read(0), 63);
  EXPECT_RT_ERROR(f.write(0, rec('z')), 63);
  EXPECT_RT_ERROR(f.read(2), 62);
  EXPECT_THROW(f.write(1, "abc"), std::invalid_argument);
}

TEST(RecordFile, TrailingPartialRecordIsNeverReadNorDestroyed) {
  TempFolder t;
  // Ten bytes at four a record make two records and a tail of two bytes, "xy", which byteSize
  // counts but count and readAll leave out.
  writeBytes(t / "old.dat", "11112222xy");
  RecordFile f(t / "old.dat", 4);
  EXPECT_EQ(f.count(), 2);
  EXPECT_EQ(f.byteSize(), 10);
  EXPECT_EQ(f.readAll(), "11112222");
  EXPECT_RT_ERROR(f.read(3), 62);
  f.write(1, rec('A'));
  EXPECT_EQ(readBytes(t / "old.dat"), "AAAA2222xy");
  // The new record starts at byte 8, where the tail stood, and the tail moves behind it to byte
  // 12.
  EXPECT_EQ(f.append(rec('3')), 3);
  EXPECT_EQ(readBytes(t / "old.dat"), "AAAA22223333xy");
  EXPECT_EQ(f.read(3), "3333");
  f.write(4, rec('4'));
  EXPECT_EQ(readBytes(t / "old.dat"), "AAAA222233334444xy");
  EXPECT_EQ(f.count(), 4);
  EXPECT_EQ(f.readAll(), "AAAA222233334444");
}

TEST(RecordFile, FindsTheFileWithoutRegardToCase) {
  TempFolder t;
  writeBytes(t / "Growth.EQU", "abcd");
  RecordFile f(t / "growth.equ", 4);
  EXPECT_EQ(f.count(), 1);
  // path answers the name found on disk, not the one asked for.
  EXPECT_EQ(f.path(), t / "Growth.EQU");
  f.append(rec('e'));
  EXPECT_EQ(readBytes(t / "Growth.EQU"), "abcdeeee");
  EXPECT_FALSE(files_test::onDisk(t / "growth.equ"));
}

TEST(RecordFile, ReadOnlyFilesReadButRefuseWrites) {
  TempFolder t;
  writeBytes(t / "ro.dat", "abcd");
  ::chmod((t / "ro.dat").c_str(), 0444);
  RecordFile f(t / "ro.dat", 4);
  EXPECT_EQ(f.read(1), "abcd");
  EXPECT_RT_ERROR(f.append(rec('x')), 75);
  EXPECT_EQ(readBytes(t / "ro.dat"), "abcd");
}

TEST(RecordFile, MissingFolderAndClosedFile) {
  TempFolder t;
  EXPECT_RT_ERROR(RecordFile(t / "nowhere/x.dat", 4), 76);
  RecordFile f(t / "x.dat", 4);
  f.close();
  EXPECT_RT_ERROR(f.count(), 52);
}

}  // namespace
