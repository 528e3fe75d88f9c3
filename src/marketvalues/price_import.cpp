/*
 * Hands out import settings from a std::map, whose references survive later insertions.
 */
#include "marketvalues/price_import.h"

#include <map>

namespace marketvalues {

PriceImport& ImportOf(services::System& sys) {
  static std::map<const services::System*, PriceImport> imports;
  return imports[&sys];
}

}  // namespace marketvalues
