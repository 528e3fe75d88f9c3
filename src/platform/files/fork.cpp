#include <pthread.h>

#include "platform/files/detail.h"
#include "platform/files/names.h"

namespace files::detail {

namespace {

// A child made by fork inherits the parent's descriptors under the same numbers, and the
// tables that name them. At the fork itself, before the child opens anything that could take
// one of those numbers, it closes its copies (the parent's locks stay the parent's: an flock
// goes only with the last descriptor of its open file) and starts with empty tables.
void forgetTheParent() {
  forgetNamesInChild();
  forgetHoldsInChild();
  forgetFileLocksInChild();
}

}  // namespace

void watchForks() {
  static const int registered = ::pthread_atfork(nullptr, nullptr, &forgetTheParent);
  (void)registered;
}

}  // namespace files::detail
