// StatsManager counts the cleans of the clean entry in the standard user defaults: "StatsTotalCount"
// (number of cleans), "StatsTextsize" (sum of the texts' lengths before their clean, in UTF-16
// units) and "StatsCleaners" (per token as passed to the clean, the number of cleans). The values
// only grow; an absent or mistyped key reads as 0 or as an empty table.
//
// While a Batch is open, records are gathered in memory and reach the user defaults in one write
// when the outermost Batch closes, however it closes: a clean that nests a thousand cleans costs a
// table update for each, not a copy and a write of the whole table. Until then readStatistics does
// not see them.
//
// Main thread only: each read-modify-write is unlocked.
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
  static QuorvStatistics readStatistics();

  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
};

}  // namespace qv
