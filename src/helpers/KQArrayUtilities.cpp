/*
 * Hands out one process-wide random source, which a caller can replace through setShared and later
 * restore from the pointer it returns.
 */
#include "helpers/KQArrayUtilities.h"

#include <mutex>
#include <random>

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

RandomSource*& installed() {
  static RandomSource* source = nullptr;
  return source;
}

}  // namespace

RandomSource& RandomSource::shared() {
  static ProcessRandom own;
  RandomSource* source = installed();
  return source ? *source : own;
}

// The source is not owned and must outlive its use; null brings back ProcessRandom.
RandomSource* RandomSource::setShared(RandomSource* source) {
  RandomSource* previous = installed();
  installed() = source;
  return previous;
}

}  // namespace qv
