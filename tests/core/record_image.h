#pragma once
// Hand-made byte images of records, built without the record code: each field is appended in
// stored order, little endian, text blank padded.
#include <cstdint>
#include <cstring>
#include <string>

namespace core_test {

class Image {
 public:
  Image& text(const std::string& s, std::size_t width) {
    std::string t = s.substr(0, width);
    t.resize(width, ' ');
    bytes_ += t;
    return *this;
  }
  Image& le(std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) bytes_ += char((v >> (8 * i)) & 0xFF);
    return *this;
  }
  Image& i16(std::int16_t v) { return le(std::uint16_t(v), 2); }
  Image& i32(std::int32_t v) { return le(std::uint32_t(v), 4); }
  Image& fixed(std::int64_t raw) { return le(std::uint64_t(raw), 8); }
  Image& single(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return le(u, 4);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace core_test
