// MyUtil: utility class methods — rectangles, property-list data, folder creation, string and
// dictionary arrays, and the gaps between ranges that conditional actions select.
//
// The system's script language does not exist here: doAppleScript, runAppleScriptAtURL and
// runAuthorizedTool run nothing, log the failure line and answer false. Nothing is ever run with
// raised privileges.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/String.h"
#include "platform/Url.h"
#include "platform/Value.h"

namespace qv {

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

class MyUtil {
 public:
  // `inner` moved so that its centre is the centre of `outer`.
  static Rect kq_CenterRect(const Rect& inner, const Rect& outer);

  // Any property-list form; logs "Error in MyUtil:propertListFromData: <error>" and answers nothing.
  static std::optional<Value> kq_propertyListFromData(const Data& data);
  static Data kq_dataFromPropertyList(const Value& propertyList, bool useBinaryFormat);

  // Creates the folder and its missing parents; logs "Error while trying to create folder: <path>"
  // and answers false on failure.
  static bool createFoldersInPath(const std::filesystem::path& path);

  // Log "Error running AppleScript: <reason>" (or, for the URL, "Error initializing AppleScript at
  // URL<url>: <reason>") and answer false.
  static bool doAppleScript(const String& source);
  static bool runAppleScriptAtURL(const Url& url);
  static bool runAuthorizedTool(const String& toolPath, const std::vector<String>& arguments);

  // Logs one line per UTF-16 unit: "i=<index>\tch=[<hex>]\t(ch)=<hex>" below 32, else
  // "i=<index>\tch=<unit>\t(ch)=<hex>".
  static void PrintStringContents(StringView text);

  // One dictionary {key: string} per string; the key defaults to "entry".
  static Value::Array dictionaryArrayFromStringArray(const std::vector<String>& strings, const String& key = u"entry");
  // The string under the key of each dictionary, in order; the empty string for an element that is
  // not a dictionary holding a string there.
  static std::vector<String> stringArrayFromDictionaryArray(const Value::Array& dictionaries,
                                                            const String& key = u"entry");
  static String stringWithRepeating(StringView text, int64_t count);

  // The gaps of [0, length) not covered by `ranges`, in order. The ranges are taken sorted by
  // location (a sorted copy) and clipped to the length; overlaps are allowed.
  static std::vector<Range> invertedRangeArray(const std::vector<Range>& ranges, int64_t length);
};

// Expands a leading "~" and creates the folder with its missing parents; true on success.
bool KQCreateFolderAtPath(const String& path);
int64_t KQTodayAsInteger();
// The day's date in the medium style, without time.
String KQDateStringFromInteger(int64_t day);
// 00:00 of the given day in the current calendar; nothing for a day that does not exist.
std::optional<Date> KQDateWithMonthDayYear(int month, int day, int year);

}  // namespace qv
