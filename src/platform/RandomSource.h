// Where shuffles take their numbers. `shared()` is the process's source (PlatformServices); unless
// a test installed its own there, it is seeded once, from the system's entropy, on first use.
//
// Thread-safe: the process's own source takes a lock per number.
#pragma once

#include <cstdint>
#include <memory>

namespace qv {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint64_t next() = 0;

  static RandomSource& shared();
  // A source seeded from the system's entropy.
  static std::shared_ptr<RandomSource> seeded();
};

}  // namespace qv
