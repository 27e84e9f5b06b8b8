#include "engine/StatsManager.h"

#include <algorithm>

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

}  // namespace

void StatsManager::record(const String& token, int64_t length) {
  const std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard();
  Value::Dictionary cleaners = storedCleaners(*defaults);
  Value& count = cleaners[token];
  count = Value(count.integerOr(0) + 1);
  // One write of the store per clean.
  defaults->set(Value::Dictionary{
      {String(kTotalCount), Value(defaults->integer(kTotalCount) + 1)},
      {String(kTextSize), Value(defaults->integer(kTextSize) + std::max<int64_t>(length, 0))},
      {String(kCleaners), Value(std::move(cleaners))},
  });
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
