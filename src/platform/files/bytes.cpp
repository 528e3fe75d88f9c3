/*
 * Turns numbers and text into fixed-width byte fields and back, low byte first. In both classes
 * the sequential calls hand the cursor to the matching call at an explicit offset, which ends in a
 * shared helper that checks the range before it touches a byte. The cursor moves only once that
 * call has returned, so a field that throws leaves it where it was. Writing never lengthens the
 * buffer: its size is settled at construction, and a record must be given its full size there.
 */
#include "platform/files/bytes.h"

#include <bit>
#include <stdexcept>
#include <utility>

namespace files {

namespace {

[[noreturn]] void outOfRange(std::size_t offset, std::size_t width, std::size_t size) {
  throw std::out_of_range("record field at " + std::to_string(offset) + " of " +
                          std::to_string(width) + " bytes lies outside a buffer of " +
                          std::to_string(size) + " bytes");
}

}  // namespace

// ---- ByteWriter ----

ByteWriter::ByteWriter(std::size_t size) : bytes_(size, '\0') {}

ByteWriter::ByteWriter(std::string bytes) : bytes_(std::move(bytes)) {}

// The order of the two tests matters, as the sizes are unsigned. With 10 bytes, offset 8 and width
// 4 fail because 4 > 10 - 8; at offset 12 the subtraction would wrap to a huge number, so the
// first test must stop it. Comparing offset + width instead could itself overflow.
void ByteWriter::check(std::size_t offset, std::size_t width) const {
  if (offset > bytes_.size() || width > bytes_.size() - offset)
    outOfRange(offset, width, bytes_.size());
}

// Stores the lowest `width` bytes of the value and drops the rest: 0x1234 over 2 bytes becomes 34
// 12. The range is checked for the whole field first, so a refused write changes nothing.
void ByteWriter::putUnsigned(std::size_t offset, std::uint64_t value, std::size_t width) {
  check(offset, width);
  for (std::size_t i = 0; i < width; ++i) {
    bytes_[offset + i] = static_cast<char>(static_cast<unsigned char>(value & 0xFFu));
    value >>= 8;
  }
}

void ByteWriter::putPadded(std::size_t offset, std::string_view value, std::size_t width,
                           char pad) {
  check(offset, width);
  // "AB" in a width of 4 gives n = 2 and then two pads; "ABCDE" gives n = 4 and loses its E
  // without an error.
  std::size_t n = value.size() < width ? value.size() : width;
  for (std::size_t i = 0; i < width; ++i) bytes_[offset + i] = i < n ? value[i] : pad;
}

void ByteWriter::putText(std::size_t offset, std::string_view value, std::size_t width) {
  putPadded(offset, value, width, ' ');
}

void ByteWriter::putBytes(std::size_t offset, std::string_view value, std::size_t width) {
  putPadded(offset, value, width, '\0');
}

void ByteWriter::putU8(std::size_t offset, std::uint8_t value) { putUnsigned(offset, value, 1); }
void ByteWriter::putI16(std::size_t offset, std::int16_t value) {
  // The unsigned cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
  putUnsigned(offset, static_cast<std::uint16_t>(value), 2);
}
void ByteWriter::putI32(std::size_t offset, std::int32_t value) {
  putUnsigned(offset, static_cast<std::uint32_t>(value), 4);
}
void ByteWriter::putI64(std::size_t offset, std::int64_t value) {
  putUnsigned(offset, static_cast<std::uint64_t>(value), 8);
}
void ByteWriter::putF32(std::size_t offset, float value) {
  // The float's bits are stored, not its value converted to an integer, so reading them back
  // restores the same number.
  putUnsigned(offset, std::bit_cast<std::uint32_t>(value), 4);
}
void ByteWriter::putF64(std::size_t offset, double value) {
  putUnsigned(offset, std::bit_cast<std::uint64_t>(value), 8);
}

ByteWriter& ByteWriter::text(std::string_view value, std::size_t width) {
  putText(pos_, value, width);
  pos_ += width;
  return *this;
}
ByteWriter& ByteWriter::u8(std::uint8_t value) {
  putU8(pos_, value);
  pos_ += 1;
  return *this;
}
ByteWriter& ByteWriter::i16(std::int16_t value) {
  putI16(pos_, value);
  pos_ += 2;
  return *this;
}
ByteWriter& ByteWriter::i32(std::int32_t value) {
  putI32(pos_, value);
  pos_ += 4;
  return *this;
}
ByteWriter& ByteWriter::i64(std::int64_t value) {
  putI64(pos_, value);
  pos_ += 8;
  return *this;
}
ByteWriter& ByteWriter::f32(float value) {
  putF32(pos_, value);
  pos_ += 4;
  return *this;
}
ByteWriter& ByteWriter::f64(double value) {
  putF64(pos_, value);
  pos_ += 8;
  return *this;
}
// Empty text has nothing to copy, so the whole width is padding.
ByteWriter& ByteWriter::blanks(std::size_t width) { return text({}, width); }

// A width of 0 lets the cursor stand exactly at the end, but not beyond it.
void ByteWriter::seek(std::size_t offset) {
  check(offset, 0);
  pos_ = offset;
}

// ---- ByteReader ----

ByteReader::ByteReader(std::string_view bytes) : bytes_(bytes) {}

void ByteReader::check(std::size_t offset, std::size_t width) const {
  if (offset > bytes_.size() || width > bytes_.size() - offset)
    outOfRange(offset, width, bytes_.size());
}

std::uint64_t ByteReader::getUnsigned(std::size_t offset, std::size_t width) const {
  // Must come before the loads below, which do no checking of their own.
  check(offset, width);
  const char* at = bytes_.data() + offset;
  switch (width) {
    case 1: return LittleEndianAt<1>(at);
    case 2: return LittleEndianAt<2>(at);
    case 4: return LittleEndianAt<4>(at);
    case 8: return LittleEndianAt<8>(at);
  }
  // Other widths are gathered from the last byte down, so the first byte ends up lowest: 34 12 00
  // gives 0x1234.
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(at[i]);
  return value;
}

std::string ByteReader::getText(std::size_t offset, std::size_t width) const {
  check(offset, width);
  return std::string(bytes_.substr(offset, width));
}
std::uint8_t ByteReader::getU8(std::size_t offset) const {
  return static_cast<std::uint8_t>(getUnsigned(offset, 1));
}
std::int16_t ByteReader::getI16(std::size_t offset) const {
  // Narrowing to 16 bits before the signed cast brings the sign back: 0xFFFE reads as -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(getUnsigned(offset, 2)));
}
std::int32_t ByteReader::getI32(std::size_t offset) const {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(getUnsigned(offset, 4)));
}
std::int64_t ByteReader::getI64(std::size_t offset) const {
  return static_cast<std::int64_t>(getUnsigned(offset, 8));
}
float ByteReader::getF32(std::size_t offset) const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(getUnsigned(offset, 4)));
}
double ByteReader::getF64(std::size_t offset) const {
  return std::bit_cast<double>(getUnsigned(offset, 8));
}

std::string ByteReader::text(std::size_t width) {
  std::string s = getText(pos_, width);
  pos_ += width;
  return s;
}
std::uint8_t ByteReader::u8() {
  auto v = getU8(pos_);
  pos_ += 1;
  return v;
}
std::int16_t ByteReader::i16() {
  auto v = getI16(pos_);
  pos_ += 2;
  return v;
}
std::int32_t ByteReader::i32() {
  auto v = getI32(pos_);
  pos_ += 4;
  return v;
}
std::int64_t ByteReader::i64() {
  auto v = getI64(pos_);
  pos_ += 8;
  return v;
}
float ByteReader::f32() {
  auto v = getF32(pos_);
  pos_ += 4;
  return v;
}
double ByteReader::f64() {
  auto v = getF64(pos_);
  pos_ += 8;
  return v;
}
void ByteReader::skip(std::size_t width) {
  // Checked here because no field is read that would do it; the cursor stays put on a throw.
  check(pos_, width);
  pos_ += width;
}

void ByteReader::seek(std::size_t offset) {
  check(offset, 0);
  pos_ = offset;
}

}  // namespace files
