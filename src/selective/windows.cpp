#include "selective/windows.h"

#include <memory>

#include "selective/thtype.h"
#include "services/system.h"

namespace selective {

void DefineSelectiveWindows(services::System& sys) {
  sys.define<THType>({.name = THType::kName}, [&sys] { return std::make_unique<THType>(sys); });
}

}  // namespace selective
