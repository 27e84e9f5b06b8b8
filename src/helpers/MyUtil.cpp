/*
 * Gathers small independent helpers for rectangles, property lists, folders, string arrays, ranges
 * and dates. Most hand the work to the platform or date helpers and turn the outcome into a bool,
 * an optional or a log line, and nothing is remembered between calls. The script and tool entry
 * points only log and answer false. The range inversion is the one with an algorithm of its own.
 */
#include "helpers/MyUtil.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "helpers/KQDateUtilities.h"
#include "helpers/StringUtilities.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

using platform::Log;

constexpr char kNoScriptLanguage[] = "Scripts of the system's script language cannot run on this system.";

}  // namespace

// Only the size of `inner` matters; its position is ignored. A 40 by 20 rectangle in a 100 by 100
// one at 0, 0 lands at 30, 40. One larger than `outer` sticks out equally on opposite sides.
Rect MyUtil::kq_CenterRect(const Rect& inner, const Rect& outer) {
  return {outer.x + outer.width / 2 - inner.width / 2, outer.y + outer.height / 2 - inner.height / 2, inner.width,
          inner.height};
}

std::optional<Value> MyUtil::kq_propertyListFromData(const Data& data) {
  auto read = platform::readPropertyList(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  if (!read) {
    Log::system("Error in MyUtil:propertListFromData: " + read.error().message);
    return std::nullopt;
  }
  return std::move(read).value();
}

Data MyUtil::kq_dataFromPropertyList(const Value& propertyList, bool useBinaryFormat) {
  std::string bytes = useBinaryFormat ? platform::writeBinaryPropertyList(propertyList)
                                      : platform::writeXmlPropertyList(propertyList);
  return Data(bytes.begin(), bytes.end());
}

bool MyUtil::createFoldersInPath(const std::filesystem::path& path) {
  // The result of createFolder tests true on failure, so this branch is the error path.
  if (platform::Folders::createFolder(path)) {
    Log::system("Error while trying to create folder: " + path.string());
    return false;
  }
  return true;
}

bool MyUtil::doAppleScript(const String&) {
  Log::system(std::string("Error running AppleScript: ") + kNoScriptLanguage);
  return false;
}

bool MyUtil::runAppleScriptAtURL(const Url& url) {
  Log::system("Error initializing AppleScript at URL" + toUtf8(url.absoluteString) + ": " + kNoScriptLanguage);
  return false;
}

// Both arguments are ignored; the log therefore shows the AppleScript line.
bool MyUtil::runAuthorizedTool(const String&, const std::vector<String>&) { return doAppleScript({}); }

void MyUtil::PrintStringContents(StringView text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned unit = text[i];
    char line[96];
    // Control characters such as a line feed are shown by their hex code, as they would break up
    // the log line.
    if (unit < 32) {
      std::snprintf(line, sizeof line, "i=%zu\tch=[%x]\t(ch)=%x", i, unit, unit);
      Log::system(line);
    } else {
      std::snprintf(line, sizeof line, "\t(ch)=%x", unit);
      Log::system("i=" + std::to_string(i) + "\tch=" + toUtf8(text.substr(i, 1)) + line);
    }
  }
}

Value::Array MyUtil::dictionaryArrayFromStringArray(const std::vector<String>& strings, const String& key) {
  Value::Array dictionaries;
  for (const String& text : strings) dictionaries.emplace_back(Value::Dictionary{{key, Value(text)}});
  return dictionaries;
}

std::vector<String> MyUtil::stringArrayFromDictionaryArray(const Value::Array& dictionaries, const String& key) {
  std::vector<String> strings;
  for (const Value& item : dictionaries) {
    const Value* value = item.find(key);
    // A missing string still adds an entry, so that indexes match those of the input.
    strings.push_back(value ? value->stringOr() : String());
  }
  return strings;
}

String MyUtil::stringWithRepeating(StringView text, int64_t count) { return kq_stringByRepeating(text, count); }

// Sweeps the sorted ranges, with `position` as the end of what is covered so far. For {2, 3} and
// {4, 4} with length 10 it adds {0, 2}, moves to 5, then to 8, and finally adds {8, 2}.
std::vector<Range> MyUtil::invertedRangeArray(const std::vector<Range>& ranges, int64_t length) {
  std::vector<Range> sorted = ranges;
  std::stable_sort(sorted.begin(), sorted.end(), [](Range a, Range b) { return a.location < b.location; });
  std::vector<Range> gaps;
  int64_t position = 0;
  for (Range range : sorted) {
    // Later ranges start no earlier, so once one starts at or past the length the rest cannot
    // cover anything either.
    if (range.location == NotFound || range.location >= length) break;
    int64_t start = std::max<int64_t>(range.location, 0);
    // Comparing with the room left avoids an overflow in start + length for huge lengths. A
    // negative length counts as 0.
    int64_t end = std::clamp<int64_t>(range.length > length - start ? length : start + std::max<int64_t>(range.length, 0),
                                      start, length);
    // An empty range inside a gap still splits it: {3, 0} with length 10 gives {0, 3} and {3, 7}.
    if (start > position) gaps.push_back({position, start - position});
    // The maximum keeps a range nested in an earlier one from moving the position back.
    position = std::max(position, end);
  }
  if (position < length) gaps.push_back({position, length - position});
  return gaps;
}

bool KQCreateFolderAtPath(const String& path) {
  std::string expanded = toUtf8(path);
  // Only a lone "~" or "~/" is expanded; "~name" stays as it is. Dropping just the "~" keeps the
  // slash that joins the rest to the home folder.
  if (expanded == "~" || expanded.starts_with("~/")) expanded = platform::Folders::home().string() + expanded.substr(1);
  return !platform::Folders::createFolder(expanded);
}

int64_t KQTodayAsInteger() { return kq_todayAsInteger(); }

String KQDateStringFromInteger(int64_t day) { return kq_mediumDateString(kq_dateFromInteger(day)); }

std::optional<Date> KQDateWithMonthDayYear(int month, int day, int year) {
  return kq_dateWithMonthDayYear(month, day, year);
}

}  // namespace qv
