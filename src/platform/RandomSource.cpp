/*
 * Draws numbers from a 64-bit Mersenne Twister behind a mutex, since each draw changes the
 * engine's state; the shared source comes from the platform services, which are handed the seeding
 * function.
 */
#include "platform/RandomSource.h"

#include <mutex>
#include <random>

#include "platform/PlatformServices.h"

namespace qv {
namespace {

class ProcessRandom final : public RandomSource {
 public:
  uint64_t next() override {
    std::lock_guard lock(mutex_);
    return engine_();
  }

 private:
  std::mutex mutex_;
  std::mt19937_64 engine_{std::random_device{}()};
};

}  // namespace

RandomSource& RandomSource::shared() {
  return *platform::platformServices().made(&platform::PlatformServices::random, seeded);
}

std::shared_ptr<RandomSource> RandomSource::seeded() { return std::make_shared<ProcessRandom>(); }

}  // namespace qv
