#pragma once
// The price file of a text or data-service update, as the windows that choose it leave it for
// the update that reads it: its path and name, the fields a line has, the code and price
// fields (from 1), the divisor of its prices (0: none) and the data-service format code
// (0: not compatible). FileExtension (core::State) names the text file's layout. The values
// last for the run of the program, one set per system, so that a later update proposes the
// fields of the one before.
#include <string>

namespace services {
class System;
}

namespace marketvalues {

struct PriceImport {
  std::string ImportFilePath;
  std::string ImportFileName;
  int TextFieldCount = 0;
  int TextCodeColumn = 0;
  int TextPriceColumn = 0;
  float PriceDivisionFactor = 0;
  int ServiceFileFormat = 0;
};

PriceImport& ImportOf(services::System& sys);

}  // namespace marketvalues
