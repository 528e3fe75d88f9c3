#include "platform/runtime/memory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rt {

void takeMemoryNow(void* data, std::size_t bytes) {
#if defined(__linux__)
  constexpr std::uintptr_t kPage = 4096;
  constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
  // Below this the faults saved do not pay for the call.
  if (bytes < 64 * kPage) return;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
#if defined(MADV_HUGEPAGE)
  if (bytes >= 4 * kLarge) {
    // Large pages come only as they are touched, so a buffer not filled to its end holds
    // little more than it uses.
    const std::uintptr_t first = (start + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t end = (start + bytes) & ~(kLarge - 1);
    if (end > first && ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE) == 0)
      return;
  }
#endif
  // MADV_POPULATE_WRITE (Linux 5.14); an older system refuses it and nothing changes.
  constexpr int kPopulateWrite = 23;
  const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kPage - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, kPopulateWrite);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace rt
