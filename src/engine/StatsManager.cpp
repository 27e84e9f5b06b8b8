#include "engine/StatsManager.h"

#include <algorithm>
#include <map>
#include <new>

#include "platform/UserDefaults.h"

namespace qv {

namespace {

constexpr StringView kTotalCount = u"StatsTotalCount";
constexpr StringView kTextSize = u"StatsTextsize";
constexpr StringView kCleaners = u"StatsCleaners";

// The stored per-token table; empty when the key is absent or holds anything but integers.
Value::Dictionary storedCleaners(const platform::UserDefaults& defaults) {
  Value::Dictionary table = defaults.dictionary(kCleaners);
  const bool integersOnly = std::all_of(table.begin(), table.end(),
                                        [](const auto& entry) { return entry.second.isInteger(); });
  return integersOnly ? table : Value::Dictionary();
}

// Records not yet written, and how many batches are open.
struct Pending {
  int openBatches = 0;
  int64_t cleans = 0;
  int64_t textSize = 0;
  std::map<String, int64_t, std::less<>> tokens;
};

Pending& pending() {
  static Pending records;
  return records;
}

// Adds the pending records to the store in one write, and forgets them.
void writePending() {
  Pending& records = pending();
  if (records.cleans == 0) return;
  const std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard();
  Value::Dictionary cleaners = storedCleaners(*defaults);
  for (const auto& [token, uses] : records.tokens) {
    Value& count = cleaners[token];
    count = Value(count.integerOr(0) + uses);
  }
  defaults->set(Value::Dictionary{
      {String(kTotalCount), Value(defaults->integer(kTotalCount) + records.cleans)},
      {String(kTextSize), Value(defaults->integer(kTextSize) + records.textSize)},
      {String(kCleaners), Value(std::move(cleaners))},
  });
  records.cleans = 0;
  records.textSize = 0;
  records.tokens.clear();
}

}  // namespace

void StatsManager::record(const String& token, int64_t length) {
  Pending& records = pending();
  ++records.cleans;
  records.textSize += std::max<int64_t>(length, 0);
  ++records.tokens[token];
  if (records.openBatches == 0) writePending();
}

StatsManager::Batch::Batch() { ++pending().openBatches; }

StatsManager::Batch::~Batch() {
  if (--pending().openBatches != 0) return;
  try {
    writePending();
  } catch (const std::bad_alloc&) {
    // A destructor may not throw; counts are not worth the process.
    pending() = Pending();
  }
}

QuorvStatistics StatsManager::readStatistics() {
  const std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard();
  QuorvStatistics statistics;
  statistics.useCount = defaults->integer(kTotalCount);
  statistics.bytesProcessed = defaults->integer(kTextSize);
  for (const auto& [token, count] : storedCleaners(*defaults)) {
    statistics.details.emplace(token, count.integerOr(0));
  }
  return statistics;
}

}  // namespace qv
