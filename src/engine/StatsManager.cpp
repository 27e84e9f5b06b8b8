/*
 * Gathers counts in a static record in memory and merges them into the stored defaults on flush.
 * The merge reads the old values inside the update callback, adds the pending ones and writes the
 * sums back. Reading the statistics adds both sources without changing either.
 */
#include "engine/StatsManager.h"

#include <algorithm>

#include "platform/UserDefaults.h"

namespace qv {

namespace {

constexpr StringView kTotalCount = u"StatsTotalCount";
constexpr StringView kTextSize = u"StatsTextsize";
constexpr StringView kCleaners = u"StatsCleaners";

// The counts recorded and not yet stored.
QuorvStatistics& pending() {
  static QuorvStatistics counts;
  return counts;
}

int64_t storedInteger(const Value::Dictionary& values, StringView key) {
  auto found = values.find(key);
  return found != values.end() && (found->second.isNumber() || found->second.isBool())
             ? found->second.integerValue(0)
             : 0;
}

// The stored per-token table; empty when the key is absent or holds anything but integers.
Value::Dictionary storedCleaners(const Value::Dictionary& values) {
  auto found = values.find(kCleaners);
  if (found == values.end() || !found->second.dictionary()) return {};
  const Value::Dictionary& table = *found->second.dictionary();
  // One entry of another type discards the whole table, so the next flush stores only the tokens
  // it adds itself.
  const bool integersOnly = std::all_of(table.begin(), table.end(),
                                        [](const auto& entry) { return entry.second.isInteger(); });
  return integersOnly ? table : Value::Dictionary();
}

}  // namespace

void StatsManager::record(const String& token, int64_t length) {
  QuorvStatistics& counts = pending();
  counts.useCount += 1;
  // The maximum keeps a negative length from lowering the sum.
  counts.bytesProcessed += std::max<int64_t>(length, 0);
  counts.details[token] += 1;
}

void StatsManager::flush() {
  QuorvStatistics& counts = pending();
  // Avoids touching the defaults when nothing was counted; record raises useCount with every
  // entry, so 0 means that details is empty too.
  if (counts.useCount == 0) return;
  const bool stored = platform::UserDefaults::standard()->update([&](Value::Dictionary& values) {
    Value::Dictionary cleaners = storedCleaners(values);
    for (const auto& [token, count] : counts.details) {
      // A token seen for the first time gets a default Value here, which is read as 0. A stored 7
      // with 2 pending becomes 9.
      Value& total = cleaners[token];
      total = Value(total.integerOr(0) + count);
    }
    values.insert_or_assign(String(kTotalCount), Value(storedInteger(values, kTotalCount) + counts.useCount));
    values.insert_or_assign(String(kTextSize), Value(storedInteger(values, kTextSize) + counts.bytesProcessed));
    values.insert_or_assign(String(kCleaners), Value(std::move(cleaners)));
  });
  // Cleared only after a successful write; clearing earlier would lose the counts, and keeping
  // them after success would add them twice.
  if (stored) counts = {};
}

QuorvStatistics StatsManager::readStatistics() {
  const Value::Dictionary values = platform::UserDefaults::standard()->dictionaryRepresentation();
  // Works on a copy, so adding the stored counts leaves the pending ones as they are.
  QuorvStatistics statistics = pending();
  statistics.useCount += storedInteger(values, kTotalCount);
  statistics.bytesProcessed += storedInteger(values, kTextSize);
  for (const auto& [token, count] : storedCleaners(values)) statistics.details[token] += count.integerOr(0);
  return statistics;
}

}  // namespace qv
