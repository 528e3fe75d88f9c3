/*
 * Checks that a record layout, a list of struct members with their byte offsets, turns a struct
 * into a fixed-length byte string and back. kSample, sample() and kSampleImage give the same
 * record as layout, values and bytes, so they have to be changed together. Text comes back with
 * its padding, so a short text does not read back as it was held. The last tests give checkLayout
 * and the RecordLayout constructor field lists that do not fill their record exactly.
 */
#include "platform/files/record_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using files::FieldPlace;
using files::LayoutFault;
using rt::Currency;

// One field of every kind, packed into 68 bytes.
struct Sample {
  std::string Mark, Name, When;
  std::uint8_t Flag = 0;
  std::int16_t Small = 0;
  std::int32_t Medium = 0;
  std::int64_t Large = 0;
  Currency Amount;
  float Price = 0;
  double Rate = 0;
  std::array<Currency, 2> Pair{};
  std::string Spare = std::string(3, '\0');
};

// Each offset is the sum of the widths before it: Mark 1, Name 5 and When 8 put Flag at 14, and
// the two eight-byte amounts of Pair from 49 put Spare at 65. Because this is constexpr, a gap or
// an overlap stops the build here: the constructor's throw is not allowed in a constant
// expression.
constexpr files::RecordLayout kSample{
    68,
    files::text(&Sample::Mark, 0, 1),
    files::text(&Sample::Name, 1, 5),
    files::date(&Sample::When, 6),
    files::integer(&Sample::Flag, 14),
    files::integer(&Sample::Small, 15),
    files::integer(&Sample::Medium, 17),
    files::integer(&Sample::Large, 21),
    files::fixed(&Sample::Amount, 29),
    files::single(&Sample::Price, 37),
    files::real(&Sample::Rate, 41),
    files::repeated(&Sample::Pair, 49, files::kind::Fixed{}),
    files::bytes(&Sample::Spare, 65, 3),
};

// Name and Spare are shorter than their fields, three bytes of five and one of three, so writing
// has to pad both.
Sample sample() {
  Sample s;
  s.Mark = "X";
  s.Name = "\xC9t\xE9";  // Windows-1252, one byte a letter
  s.When = "20080630";
  s.Flag = 200;
  s.Small = -2;
  s.Medium = 0x01020304;
  s.Large = -3;
  s.Amount = Currency::fromRaw(12345);  // 1.2345
  s.Price = 1.5f;
  s.Rate = -2.0;
  s.Pair = {Currency::fromRaw(1), Currency::fromRaw(-1)};
  s.Spare = "\x01"s;
  return s;
}

// The s suffix is needed, since a string made from a plain literal would end at its first zero
// byte. Low bytes come first: 12345 is 0x3039 and is stored as 39 30, and -2 in two bytes as FE
// FF.
const std::string kSampleImage =
    "X"s +                                 // Mark
    "\xC9t\xE9  "s +                       // Name, blank padded
    "20080630"s +                          // When
    "\xC8"s +                              // Flag 200
    "\xFE\xFF"s +                          // Small -2
    "\x04\x03\x02\x01"s +                  // Medium
    "\xFD\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s +  // Large -3
    "\x39\x30\x00\x00\x00\x00\x00\x00"s +  // Amount: 12345 ten-thousandths
    "\x00\x00\xC0\x3F"s +                  // Price 1.5
    "\x00\x00\x00\x00\x00\x00\x00\xC0"s +  // Rate -2.0
    "\x01\x00\x00\x00\x00\x00\x00\x00"s +  // Pair[0]
    "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s +  // Pair[1]
    "\x01\x00\x00"s;                       // Spare, zero padded

TEST(RecordLayout, WritesEveryKindAtItsOffsetLittleEndianAndReadsItBack) {
  ASSERT_EQ(kSampleImage.size(), 68u);
  EXPECT_EQ(kSample.write(sample()), kSampleImage);

  const Sample back = kSample.read(kSampleImage);
  EXPECT_EQ(back.Mark, "X");
  EXPECT_EQ(back.Name, "\xC9t\xE9  ");  // stored blanks come back: readers trim
  EXPECT_EQ(back.When, "20080630");
  EXPECT_EQ(back.Flag, 200);
  EXPECT_EQ(back.Small, -2);
  EXPECT_EQ(back.Medium, 0x01020304);
  EXPECT_EQ(back.Large, -3);
  EXPECT_EQ(back.Amount.raw(), 12345);
  EXPECT_EQ(back.Price, 1.5f);
  EXPECT_EQ(back.Rate, -2.0);
  EXPECT_EQ(back.Pair[0].raw(), 1);
  EXPECT_EQ(back.Pair[1].raw(), -1);
  EXPECT_EQ(back.Spare, "\x01\x00\x00"s);
  EXPECT_EQ(kSample.write(back), kSampleImage);
}

TEST(RecordLayout, AFreshRecordIsBlankTextZeroNumbersAndZeroSpareBytes) {
  const std::string image = kSample.write(Sample{});
  // The text fields fill the first 1 + 5 + 8 = 14 bytes; the 54 after them are numbers and spare
  // bytes.
  EXPECT_EQ(image.substr(0, 14), std::string(14, ' '));
  EXPECT_EQ(image.substr(14), std::string(54, '\0'));
}

// Text is cut or blank padded on the way out and kept byte for byte on the way in; spare
// bytes are the same except that they pad with zero bytes.
TEST(RecordLayout, TextAndSpareBytesAreCutOrPaddedAndKeptAsStored) {
  struct Case {
    std::string held, storedName, storedSpare;
  };
  const std::vector<Case> cases = {
      {"", "     ", "\0\0\0"s},
      {"AB", "AB   ", "AB\0"s},
      {"ABCDEFG", "ABCDE", "ABC"},
      {" A\0"s, " A\0  "s, " A\0"s},  // a zero byte in a field stays a zero byte
      {"\x80\xFF", "\x80\xFF   ", "\x80\xFF\0"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    Sample s;
    // The same content goes into a five-byte text and a three-byte spare field, so one row shows
    // both rules: "ABCDEFG" is stored as "ABCDE" and as "ABC".
    s.Name = c.held;
    s.Spare = c.held;
    const std::string image = kSample.write(s);
    EXPECT_EQ(image.substr(1, 5), c.storedName);
    EXPECT_EQ(image.substr(65, 3), c.storedSpare);
    const Sample back = kSample.read(image);
    EXPECT_EQ(back.Name, c.storedName);
    EXPECT_EQ(back.Spare, c.storedSpare);
  }
}

TEST(RecordLayout, NumbersKeepTheirExtremes) {
  Sample s;
  s.Flag = 255;
  s.Small = INT16_MIN;
  s.Medium = INT32_MIN;
  s.Large = INT64_MIN;
  s.Amount = Currency::fromRaw(INT64_MAX);
  const std::string image = kSample.write(s);
  // Flag, Small, Medium, Large and Amount lie side by side from byte 14, 1 + 2 + 4 + 8 + 8 = 23
  // bytes.
  EXPECT_EQ(image.substr(14, 23), "\xFF"s + "\x00\x80"s + "\x00\x00\x00\x80"s +
                                      "\x00\x00\x00\x00\x00\x00\x00\x80"s +
                                      "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F"s);
  const Sample back = kSample.read(image);
  EXPECT_EQ(back.Flag, 255);
  EXPECT_EQ(back.Small, INT16_MIN);
  EXPECT_EQ(back.Medium, INT32_MIN);
  EXPECT_EQ(back.Large, INT64_MIN);
  EXPECT_EQ(back.Amount.raw(), INT64_MAX);
}

// Texts side by side, as in a record holding a few short names in a row.
TEST(RecordLayout, RepeatedTextsAreEachCutOrPaddedToTheirOwnWidth) {
  struct Names {
    std::array<std::string, 3> Name;
    std::string After;
  };
  // Three texts of three bytes fill bytes 0 to 8, which puts After at 9 and makes the length 10.
  constexpr files::RecordLayout layout{10, files::repeated(&Names::Name, 0, files::kind::Text{3}),
                                       files::text(&Names::After, 9, 1)};
  Names n;
  n.Name = {"A", "BCDE", ""};
  n.After = "Z";
  EXPECT_EQ(layout.write(n), "A  BCD   Z");
  const Names back = layout.read("X  YYYW WZ");
  EXPECT_EQ(back.Name[0], "X  ");
  EXPECT_EQ(back.Name[1], "YYY");
  EXPECT_EQ(back.Name[2], "W W");
  EXPECT_EQ(back.After, "Z");
}

TEST(RecordLayout, AByteStringOfAnyOtherLengthIsRefused) {
  EXPECT_THROW(kSample.read(kSampleImage.substr(0, 67)), std::length_error);
  EXPECT_THROW(kSample.read(kSampleImage + " "), std::length_error);
  EXPECT_THROW(kSample.read(""), std::length_error);
}

TEST(RecordLayout, TellsWhereAFieldLies) {
  EXPECT_EQ(kSample.place(&Sample::Name), (FieldPlace{1, 5}));
  EXPECT_EQ(kSample.place(&Sample::When), (FieldPlace{6, 8}));
  EXPECT_EQ(kSample.place(&Sample::Medium), (FieldPlace{17, 4}));
  // A repeated field counts as one place, here two amounts of eight bytes.
  EXPECT_EQ(kSample.place(&Sample::Pair), (FieldPlace{49, 16}));
  EXPECT_EQ(kSample.place(&Sample::Spare), (FieldPlace{65, 3}));
  static_assert(kSample.place(&Sample::Rate) == FieldPlace{41, 8});
}

TEST(RecordLayoutCheck, FindsGapsOverlapsAndAWrongTotal) {
  struct Case {
    const char* what;
    std::size_t length;
    std::vector<FieldPlace> places;
    // The kind of fault and the index of the field where it shows, counted from 0 in the order
    // listed. For shortOfEnd the index is the number of fields, and an empty fault means that the
    // layout fits.
    LayoutFault expected;
  };
  // Fields are taken in the order listed, each due where the one before it ended. The "out of
  // order" row covers all ten bytes, yet its second field starts at 5 where 1 was due, so it is a
  // gap at index 1.
  const std::vector<Case> cases = {
      {"packed and exact", 10, {{0, 1}, {1, 8}, {9, 1}}, {}},
      {"a gap", 10, {{0, 1}, {2, 8}}, {LayoutFault::gap, 1}},
      {"a gap before the first", 10, {{1, 9}}, {LayoutFault::gap, 0}},
      {"a width too wide for the next offset", 10, {{0, 2}, {1, 9}}, {LayoutFault::overlap, 1}},
      {"out of order", 10, {{0, 1}, {5, 5}, {1, 4}}, {LayoutFault::gap, 1}},
      {"past the end", 10, {{0, 4}, {4, 8}}, {LayoutFault::pastEnd, 1}},
      {"short of the end", 10, {{0, 4}, {4, 4}}, {LayoutFault::shortOfEnd, 2}},
      {"no fields", 4, {}, {LayoutFault::shortOfEnd, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(files::checkLayout(c.length, c.places), c.expected);
  }
}

TEST(RecordLayoutCheck, ALayoutThatDoesNotFillItsRecordCannotBeMade) {
  struct Two {
    std::string A;
    std::int32_t B = 0;
  };
  // The layout is built at run time and not as a constexpr, so a bad one throws where the test can
  // catch it. A takes two bytes and B four, so only length 6 with B at 2 fits.
  auto make = [](std::size_t length, std::size_t offsetB) {
    return files::RecordLayout{length, files::text(&Two::A, 0, 2),
                               files::integer(&Two::B, offsetB)};
  };
  EXPECT_NO_THROW(make(6, 2));
  EXPECT_THROW(make(7, 2), std::logic_error);  // the record is longer than its fields
  EXPECT_THROW(make(5, 2), std::logic_error);  // the last field runs past the record
  EXPECT_THROW(make(6, 1), std::logic_error);  // B overlaps A
  EXPECT_THROW(make(7, 3), std::logic_error);  // a byte between A and B
}

}  // namespace
