#pragma once
// Large buffers (a list's file, a sheet's column of cells) are touched end to end soon after
// they are made. On the machines this runs on, taking that memory from the system one small
// page at a time costs far more than filling it: a file of 50 MB read into fresh memory took
// longer than the list built from it. Such a buffer takes its memory in one go instead (large
// pages for a very large one); it is only a hint, and the memory behaves the same without it.
#include <cstddef>
#include <memory>

namespace rt {

// Takes the memory of [data, data + bytes) from the system now rather than page by page as it
// is first touched: large pages over a very large buffer, every page of a middling one. Small
// buffers, and systems without either, are left as they are.
void takeMemoryNow(void* data, std::size_t bytes);

// std::allocator whose large blocks take their memory at once; for buffers filled soon after
// they are made, and sized close to what they will hold.
template <class T>
struct BulkAllocator {
  using value_type = T;
  BulkAllocator() = default;
  template <class U>
  BulkAllocator(const BulkAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    T* p = std::allocator<T>().allocate(n);
    takeMemoryNow(p, n * sizeof(T));
    return p;
  }
  void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
  template <class U>
  bool operator==(const BulkAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace rt
