/*
 * Resets the file layer between tests by having its parts drop their own process-wide state and
 * switching imitations off.
 */
#include "platform/files/testing.h"

#include "platform/files/detail.h"
#include "platform/files/safe_open.h"
#include "platform/files/walk.h"

namespace files {

void resetProcessState() {
  detail::forgetCommitHook();
  detail::forgetSettleState();
  detail::forgetJournalState();
  detail::forgetFileLocks();
  detail::forgetHolds();
  detail::forgetMakeHook();
  refuseLooksAt("");
  detail::forgetKeptFolders();
  imitateNetworkLocks(false);
  setListingHook(nullptr);
  setLookHook(nullptr);
  imitateNoAttributesAt(false);
  imitateUnwatchedFolders(false);  // which lets go of every folder's names
  // Called to empty the list; the refusals it returns are discarded, so the next test starts with
  // none.
  takeBoundRefusals();
}

}  // namespace files
