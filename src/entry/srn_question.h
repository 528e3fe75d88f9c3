#pragma once
// The S.R.N typed into the data-entry window measured against the portfolio's S.R.N list: a
// number that differs from the code's entry may replace it, a code the list lacks may be added
// with it. The list is rewritten through a work copy, so a failure leaves it as it was.
#include <string>

namespace services {
class System;
}

namespace entry {

// Asks the person and changes the list as answered; a failure is reported through the error
// reporter. `code` is trimmed and not empty.
void AskAboutSrn(services::System& sys, const std::string& code, const std::string& srn);

}  // namespace entry
