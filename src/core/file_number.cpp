#include "core/file_number.h"

#include <limits>

#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"

namespace core {

double ValOrInfinity(std::string_view text) {
  try {
    return rt::val(text);
  } catch (const rt::Error& e) {
    if (e.number() != rt::Error::Overflow) throw;
    const std::size_t sign = text.find_first_not_of(" \t\n");
    const bool negative = sign != std::string_view::npos && text[sign] == '-';
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
}

}  // namespace core
