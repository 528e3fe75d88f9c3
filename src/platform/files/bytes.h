#pragma once
// Records are built and taken apart field by field through these two classes, never by
// casting memory: the stored layout (packed, little endian, one byte a character, text
// blank padded) is then the same whatever the compiler does with a struct.
//
// Every get/put comes in two forms: at an explicit offset, or at the cursor, which the
// sequential form then moves past the field. A field that would run past the end of the
// buffer is a fault of the calling code and throws std::out_of_range.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace files {

// The unsigned number stored little endian in the `Width` bytes at `at`: on a little-endian
// machine one load, which a loop over the bytes does not become. Reports read fields of
// tens of thousands of records this way. The caller has checked the bytes are there.
template <std::size_t Width>
inline std::uint64_t LittleEndianAt(const char* at) {
  static_assert(Width == 1 || Width == 2 || Width == 4 || Width == 8);
  if constexpr (std::endian::native == std::endian::little) {
    if constexpr (Width == 1) {
      return static_cast<unsigned char>(*at);
    } else if constexpr (Width == 2) {
      std::uint16_t value;
      std::memcpy(&value, at, Width);
      return value;
    } else if constexpr (Width == 4) {
      std::uint32_t value;
      std::memcpy(&value, at, Width);
      return value;
    } else {
      std::uint64_t value;
      std::memcpy(&value, at, Width);
      return value;
    }
  } else {
    std::uint64_t value = 0;
    for (std::size_t i = Width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
  }
}

class ByteWriter {
 public:
  // A buffer of `size` bytes, all zero.
  explicit ByteWriter(std::size_t size);
  // Starts from existing bytes (to change some fields of a record read from a file).
  explicit ByteWriter(std::string bytes);

  // Text of `width` bytes: cut to the width, or padded on the right with blanks.
  void putText(std::size_t offset, std::string_view value, std::size_t width);
  // Raw bytes of `width`: cut to the width, or padded on the right with zero bytes.
  void putBytes(std::size_t offset, std::string_view value, std::size_t width);
  void putU8(std::size_t offset, std::uint8_t value);
  void putI16(std::size_t offset, std::int16_t value);
  void putI32(std::size_t offset, std::int32_t value);
  void putI64(std::size_t offset, std::int64_t value);
  void putF32(std::size_t offset, float value);
  void putF64(std::size_t offset, double value);

  ByteWriter& text(std::string_view value, std::size_t width);
  ByteWriter& u8(std::uint8_t value);
  ByteWriter& i16(std::int16_t value);
  ByteWriter& i32(std::int32_t value);
  ByteWriter& i64(std::int64_t value);
  ByteWriter& f32(float value);
  ByteWriter& f64(double value);
  // Blanks over `width` bytes (fillers).
  ByteWriter& blanks(std::size_t width);

  std::size_t pos() const { return pos_; }
  void seek(std::size_t offset);
  std::size_t size() const { return bytes_.size(); }
  const std::string& bytes() const { return bytes_; }
  std::string take() { return std::move(bytes_); }

 private:
  void putUnsigned(std::size_t offset, std::uint64_t value, std::size_t width);
  void putPadded(std::size_t offset, std::string_view value, std::size_t width, char pad);
  void check(std::size_t offset, std::size_t width) const;
  std::string bytes_;
  std::size_t pos_ = 0;
};

class ByteReader {
 public:
  // The reader only looks at the bytes: they must outlive it.
  explicit ByteReader(std::string_view bytes);

  // The `width` bytes as they are stored, blanks included; callers trim where the field
  // rules say so.
  std::string getText(std::size_t offset, std::size_t width) const;
  std::uint8_t getU8(std::size_t offset) const;
  std::int16_t getI16(std::size_t offset) const;
  std::int32_t getI32(std::size_t offset) const;
  std::int64_t getI64(std::size_t offset) const;
  float getF32(std::size_t offset) const;
  double getF64(std::size_t offset) const;

  std::string text(std::size_t width);
  std::uint8_t u8();
  std::int16_t i16();
  std::int32_t i32();
  std::int64_t i64();
  float f32();
  double f64();
  void skip(std::size_t width);

  std::size_t pos() const { return pos_; }
  void seek(std::size_t offset);
  std::size_t size() const { return bytes_.size(); }

 private:
  std::uint64_t getUnsigned(std::size_t offset, std::size_t width) const;
  void check(std::size_t offset, std::size_t width) const;
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace files
