#pragma once
// The start of a save into the files a window read: where they are now, and the lock a write
// there takes, each refusal told in the window's words ("The <what> was not saved.",
// "The <what> of <portfolio> was not saved."; "were" for a plural).
//
//   std::optional<services::PortfolioLock> lock;
//   const auto own = services::HoldToWrite(sys, belongs, {"bank statement", false, kTitle}, lock);
//   if (!own) return false;   // told
//   ... write own->folder + own->portfolio + ".b2"; lock.reset() before anyone is asked ...
//
// While the answer lives, the file layer refuses every change outside the portfolio it names in
// the folder it was read from (files::WriteBound): a save that strays is a fault of the program,
// refused before anything is written. Keep it for the whole save, and no longer.
#include <memory>
#include <optional>
#include <string>

#include "platform/files/bound.h"

#include "services/belonging.h"

namespace services {

struct SaveWords {
  std::string what;     // "bank statement"
  bool plural = false;  // "were not saved"
  std::string title;    // the message boxes' title
};

struct HeldTarget : Belonging::Target {
  std::shared_ptr<const files::WriteBound> bound;
};

std::optional<HeldTarget> HoldToWrite(System& sys, const Belonging& belongs, const SaveWords& words,
                                      std::optional<PortfolioLock>& lock);

}  // namespace services
