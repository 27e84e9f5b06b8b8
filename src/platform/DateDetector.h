// DateDetector finds calendar dates written in a text: our stand-in for the platform's date
// detection. It recognises, with month names in English (full or three-letter, "Sept" too, any
// case, an optional "." after an abbreviation):
//  - year first:     "2024-03-07"
//  - numeric:        "3/7/2024", "3-7-24" (month first; day first when the first number exceeds
//                    12), "7.3.2024" (day first); two-digit years are 1950-2049
//  - written:        "March 7, 2024", "Thu, Mar 7th 2024", "7 March 2024", "7th Mar., 2024"
// A date must stand alone: not inside a longer run of digits, letters, "/" or "-". Dates that do
// not exist in the Gregorian calendar ("2/30/2024") are not dates. Times are not read.
//
// Cost: one regular-expression pass over the text. Thread-safe.
#pragma once

#include <vector>

#include "platform/String.h"

namespace qv::platform {

struct DetectedDate {
  Range range;
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

class DateDetector {
 public:
  // The dates of `text` in text order, not overlapping.
  static std::vector<DetectedDate> detectDates(StringView text);
};

}  // namespace qv::platform
