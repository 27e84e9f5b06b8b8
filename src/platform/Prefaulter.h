// Prefaulter: fills in the memory of a large growing buffer ahead of its writes, a few megabytes
// per system call, instead of taking one page fault per 4 KB page as the writes first touch it.
// Whole-text passes write a fresh buffer of the text's size each time; for a text of many
// megabytes those faults cost about as much as the pass itself.
//
// Only memory the buffer already owns (its capacity) is filled, at most one chunk ahead of the
// writes, so resident memory grows by no more than that chunk. Buffers below a few megabytes are
// left to the usual faults, and so is everything on a kernel that does not know the request.
#pragma once

#include <cstddef>

namespace qv::platform {

class Prefaulter {
 public:
  // Call before writing the bytes up to `end` of the buffer at `data` with `capacity` bytes.
  void prepare(const void* data, size_t capacity, size_t end) {
    if (data != data_ || end > filled_) fill(data, capacity, end);
  }

 private:
  void fill(const void* data, size_t capacity, size_t end);

  const void* data_ = nullptr;
  size_t filled_ = 0;  // bytes from data_ already filled in (or left alone)
};

}  // namespace qv::platform
