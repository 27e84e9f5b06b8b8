// StatsManager counts the cleans of the clean entry in the standard user defaults: "StatsTotalCount"
// (number of cleans), "StatsTextsize" (sum of the texts' lengths before their clean, in UTF-16
// units) and "StatsCleaners" (per token as passed to the clean, the number of cleans). The values
// only grow; an absent or mistyped key reads as 0 or as an empty table.
//
// `record` only counts in memory; `flush` adds the counts to the stored ones in one locked
// read-modify-write of the defaults file, so processes that clean at the same time all add up and
// a clean with nested cleans costs one write. Counts a failed write could not store stay pending
// for the next flush.
//
// Main thread only: the pending counts are unlocked.
#pragma once

#include <cstdint>
#include <map>

#include "platform/String.h"

namespace qv {

struct QuorvStatistics {
  int64_t useCount = 0;
  int64_t bytesProcessed = 0;
  std::map<String, int64_t, std::less<>> details;
};

struct QuorvStatsDetailsItem {
  String name;
  int64_t count = 0;
};

class StatsManager {
 public:
  // Counts one clean with `token` of a text of `length` units (a negative length counts as 0).
  static void record(const String& token, int64_t length);
  // Stores the counts recorded since the last flush; does nothing when there are none.
  static void flush();
  // The stored counts with the pending ones added.
  static QuorvStatistics readStatistics();
};

}  // namespace qv
