#include "platform/Prefaulter.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace qv::platform {

namespace {
constexpr size_t SmallestFilled = size_t{16} << 20;
constexpr size_t Chunk = size_t{8} << 20;
constexpr uintptr_t Page = 4096;
}  // namespace

void Prefaulter::fill(const void* data, size_t capacity, size_t end) {
  if (data != data_) {
    data_ = data;
    filled_ = 0;
  }
  if (capacity < SmallestFilled) {
    filled_ = capacity;  // small: the usual faults
    return;
  }
  const size_t target = std::min(capacity, std::max(end, filled_ + Chunk));
  // Whole pages inside the buffer only; a partial page at either end is left to a fault.
  const uintptr_t base = reinterpret_cast<uintptr_t>(data);
  const uintptr_t from = (base + filled_ + Page - 1) & ~(Page - 1);
  const uintptr_t to = (base + target) & ~(Page - 1);
#ifdef MADV_POPULATE_WRITE
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
  filled_ = target;
}

}  // namespace qv::platform
