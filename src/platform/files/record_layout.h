#pragma once
// A record type's stored layout, written once as a table of its fields (member, offset, kind),
// from which reading, writing and the check of the layout itself all come: the two directions
// cannot drift apart, and a table whose fields leave a gap, overlap or do not fill the record
// exactly is refused where it is made (a compile error for a constexpr table).
//
//   constexpr files::RecordLayout kLayout{48,
//       files::text(&SrnRecord::Code, 0, 6),
//       files::text(&SrnRecord::Srn, 6, 13),
//       files::bytes(&SrnRecord::Spare, 19, 29)};
//
// The fields are listed in stored order; offsets are stated (not summed) so the table reads
// like the stored format and a wrong width is caught by the next offset.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/files/bytes.h"
#include "platform/runtime/currency.h"

namespace files {

// Where a field lies in its record.
struct FieldPlace {
  std::size_t offset = 0, width = 0;
  constexpr bool operator==(const FieldPlace&) const = default;
};

// The stored kinds. Text holds one byte a character (Windows-1252) as stored.
namespace kind {
// Read as stored, blanks and zero bytes included, so a record read and written again gives
// the same bytes; written cut to the width or padded with blanks.
struct Text {
  std::size_t width;
};
// Bytes no reader gives a meaning to: read as stored, written as held, cut to the width or
// padded with zero bytes (what a never-filled record buffer holds).
struct Bytes {
  std::size_t width;
};
// Value x 10,000 in a signed 64-bit integer.
struct Fixed {
  std::size_t width = 8;
};
struct Single {
  std::size_t width = 4;
};
struct Double {
  std::size_t width = 8;
};
template <class T>
struct Integer {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  std::size_t width = sizeof(T);
};
// Several fields of one kind side by side, held in a std::array.
template <class Each>
struct Repeat {
  Each each;
  std::size_t count;
  std::size_t width = each.width * count;
};
}  // namespace kind

namespace layout_detail {

inline void put(ByteWriter& w, std::size_t at, kind::Text k, const std::string& v) {
  w.putText(at, v, k.width);
}
inline void get(const ByteReader& r, std::size_t at, kind::Text k, std::string& v) {
  v = r.getText(at, k.width);
}
inline void put(ByteWriter& w, std::size_t at, kind::Bytes k, const std::string& v) {
  w.putBytes(at, v, k.width);
}
inline void get(const ByteReader& r, std::size_t at, kind::Bytes k, std::string& v) {
  v = r.getText(at, k.width);
}
inline void put(ByteWriter& w, std::size_t at, kind::Fixed, rt::Currency v) {
  w.putI64(at, v.raw());
}
inline void get(const ByteReader& r, std::size_t at, kind::Fixed, rt::Currency& v) {
  v = rt::Currency::fromRaw(r.getI64(at));
}
inline void put(ByteWriter& w, std::size_t at, kind::Single, float v) { w.putF32(at, v); }
inline void get(const ByteReader& r, std::size_t at, kind::Single, float& v) { v = r.getF32(at); }
inline void put(ByteWriter& w, std::size_t at, kind::Double, double v) { w.putF64(at, v); }
inline void get(const ByteReader& r, std::size_t at, kind::Double, double& v) { v = r.getF64(at); }

template <class T>
void put(ByteWriter& w, std::size_t at, kind::Integer<T>, T v) {
  if constexpr (sizeof(T) == 1) w.putU8(at, static_cast<std::uint8_t>(v));
  if constexpr (sizeof(T) == 2) w.putI16(at, static_cast<std::int16_t>(v));
  if constexpr (sizeof(T) == 4) w.putI32(at, static_cast<std::int32_t>(v));
  if constexpr (sizeof(T) == 8) w.putI64(at, static_cast<std::int64_t>(v));
}
template <class T>
void get(const ByteReader& r, std::size_t at, kind::Integer<T>, T& v) {
  if constexpr (sizeof(T) == 1) v = static_cast<T>(r.getU8(at));
  if constexpr (sizeof(T) == 2) v = static_cast<T>(r.getI16(at));
  if constexpr (sizeof(T) == 4) v = static_cast<T>(r.getI32(at));
  if constexpr (sizeof(T) == 8) v = static_cast<T>(r.getI64(at));
}

template <class Each, class V, std::size_t N>
void put(ByteWriter& w, std::size_t at, kind::Repeat<Each> k, const std::array<V, N>& v) {
  for (std::size_t i = 0; i < N; ++i) put(w, at + i * k.each.width, k.each, v[i]);
}
template <class Each, class V, std::size_t N>
void get(const ByteReader& r, std::size_t at, kind::Repeat<Each> k, std::array<V, N>& v) {
  for (std::size_t i = 0; i < N; ++i) get(r, at + i * k.each.width, k.each, v[i]);
}

}  // namespace layout_detail

// One row of a layout table: the record member, its offset and its stored kind.
template <class Record, class Value, class Kind>
struct Field {
  using RecordType = Record;
  Value Record::*member;
  std::size_t offset;
  Kind kind;
  constexpr FieldPlace place() const { return {offset, kind.width}; }
};

// The table rows, one maker a kind; each takes the member it fills.
template <class R>
constexpr Field<R, std::string, kind::Text> text(std::string R::*m, std::size_t offset,
                                                 std::size_t width) {
  return {m, offset, {width}};
}
// "yyyymmdd", blank when there is none: dates compare as text.
template <class R>
constexpr Field<R, std::string, kind::Text> date(std::string R::*m, std::size_t offset) {
  return text(m, offset, 8);
}
template <class R>
constexpr Field<R, std::string, kind::Bytes> bytes(std::string R::*m, std::size_t offset,
                                                   std::size_t width) {
  return {m, offset, {width}};
}
template <class R>
constexpr Field<R, rt::Currency, kind::Fixed> fixed(rt::Currency R::*m, std::size_t offset) {
  return {m, offset, {}};
}
template <class R>
constexpr Field<R, float, kind::Single> single(float R::*m, std::size_t offset) {
  return {m, offset, {}};
}
template <class R>
constexpr Field<R, double, kind::Double> real(double R::*m, std::size_t offset) {
  return {m, offset, {}};
}
// The width is the member's: an std::int16_t member is stored in two bytes.
template <class R, class T>
constexpr Field<R, T, kind::Integer<T>> integer(T R::*m, std::size_t offset) {
  return {m, offset, {}};
}
// An std::array member stored element after element, each as `each`.
template <class R, class V, std::size_t N, class Each>
constexpr Field<R, std::array<V, N>, kind::Repeat<Each>> repeated(std::array<V, N> R::*m,
                                                                  std::size_t offset, Each each) {
  return {m, offset, {each, N}};
}

// What is wrong with a table, and at which row (0-based; for shortOfEnd, the row count).
struct LayoutFault {
  enum Kind { none, gap, overlap, pastEnd, shortOfEnd } kind = none;
  std::size_t field = 0;
  constexpr bool operator==(const LayoutFault&) const = default;
};

// The fields, in table order, must follow each other without gaps and fill `length` bytes.
constexpr LayoutFault checkLayout(std::size_t length, std::span<const FieldPlace> places) {
  std::size_t at = 0, row = 0;
  for (const FieldPlace& p : places) {
    if (p.offset > at) return {LayoutFault::gap, row};
    if (p.offset < at) return {LayoutFault::overlap, row};
    at += p.width;
    if (at > length) return {LayoutFault::pastEnd, row};
    ++row;
  }
  if (at < length) return {LayoutFault::shortOfEnd, row};
  return {};
}

template <class Record, class... Fields>
class RecordLayout {
 public:
  // Throws std::logic_error when the fields do not follow each other without gaps and fill
  // `length` bytes exactly; in a constant expression that is a compile error.
  constexpr RecordLayout(std::size_t length, Fields... fields)
      : length_(length), fields_(fields...) {
    static_assert((std::is_same_v<typename Fields::RecordType, Record> && ...),
                  "every field belongs to the record");
    if (fault().kind != LayoutFault::none) throw std::logic_error(describe(fault()));
  }

  constexpr std::size_t length() const { return length_; }

  constexpr std::array<FieldPlace, sizeof...(Fields)> places() const {
    return std::apply(
        [](const auto&... f) { return std::array<FieldPlace, sizeof...(Fields)>{f.place()...}; },
        fields_);
  }

  constexpr LayoutFault fault() const { return checkLayout(length_, places()); }

  // Where the field of `member` lies; a member the table does not hold is a fault of the
  // calling code.
  template <class Value>
  constexpr FieldPlace place(Value Record::*member) const {
    FieldPlace found{};
    bool seen = false;
    std::apply(
        [&](const auto&... f) {
          auto match = [&](const auto& field) {
            if constexpr (std::is_same_v<decltype(field.member), Value Record::*>) {
              if (field.member == member) {
                found = field.place();
                seen = true;
              }
            }
          };
          (match(f), ...);
        },
        fields_);
    if (!seen) throw std::logic_error("the layout holds no such field");
    return found;
  }

  // `bytes` must be exactly one record: any other length is a fault of the calling code
  // (std::length_error).
  Record read(std::string_view bytes) const {
    if (bytes.size() != length_) throw std::length_error("record of the wrong length");
    const ByteReader r(bytes);
    Record record;
    std::apply(
        [&](const auto&... f) { (layout_detail::get(r, f.offset, f.kind, record.*f.member), ...); },
        fields_);
    return record;
  }

  std::string write(const Record& record) const {
    ByteWriter w(length_);
    std::apply(
        [&](const auto&... f) { (layout_detail::put(w, f.offset, f.kind, record.*f.member), ...); },
        fields_);
    return w.take();
  }

 private:
  static constexpr const char* describe(LayoutFault f) {
    switch (f.kind) {
      case LayoutFault::gap: return "record layout: a gap before a field";
      case LayoutFault::overlap: return "record layout: a field overlaps the one before";
      case LayoutFault::pastEnd: return "record layout: a field runs past the record's end";
      case LayoutFault::shortOfEnd:
        return "record layout: the fields stop short of the record's end";
      case LayoutFault::none: break;
    }
    return "";
  }

  std::size_t length_;
  std::tuple<Fields...> fields_;
};

template <class R, class V, class K, class... Rest>
RecordLayout(std::size_t, Field<R, V, K>, Rest...) -> RecordLayout<R, Field<R, V, K>, Rest...>;

}  // namespace files
