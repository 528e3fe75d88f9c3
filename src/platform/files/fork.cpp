#include <pthread.h>

#include <mutex>

#include "platform/files/detail.h"
#include "platform/files/names.h"
#include "platform/files/walk.h"

namespace files::detail {

namespace {

// The mutex of each table as it is now (a child's tables are not its parent's), in the order in
// which code that holds one takes another.
void eachTableMutex(bool backwards, void (*act)(std::mutex&)) {
  std::mutex* const order[] = {&fileLocksMutex(),  &rolesMutex(), &noticesMutex(),
                               &holdsMutex(),      &namesMutex(), &lendingMutex(),
                               &keptFoldersMutex()};
  constexpr int n = sizeof order / sizeof order[0];
  for (int k = 0; k < n; ++k) act(*order[backwards ? n - 1 - k : k]);
}

// A fork copies only the thread that forks: a table another thread was changing would reach the
// child half changed, and its mutex held by nobody there, for ever. The forking thread waits
// until no other is within a table (none holds a mutex for longer than a look or a system call).
void beforeFork() {
  eachTableMutex(false, [](std::mutex& m) { m.lock(); });
}

void afterForkInParent() {
  eachTableMutex(true, [](std::mutex& m) { m.unlock(); });
}

// A child made by fork inherits the parent's descriptors under the same numbers, and the
// tables that name them. At the fork itself, before the child opens anything that could take
// one of those numbers, it closes its copies (the parent's locks stay the parent's: an flock
// goes only with the last descriptor of its open file) and starts with fresh tables, the
// parent's left unfreed (ForkedTable). The roles and notices, and what folders lend, which name
// no descriptor, are the parent's still.
void afterForkInChild() {
  forgetNamesInChild();
  forgetHoldsInChild();
  forgetFileLocksInChild();
  forgetKeptFoldersInChild();
  // The fresh tables' mutexes are free; those of the tables left stay as the fork found them.
  rolesMutex().unlock();
  noticesMutex().unlock();
  lendingMutex().unlock();
}

}  // namespace

void watchForks() {
  static const int registered = ::pthread_atfork(&beforeFork, &afterForkInParent,
                                                 &afterForkInChild);
  (void)registered;
}

}  // namespace files::detail
