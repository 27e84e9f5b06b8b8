/*
 * Answers questions about one nested dictionary that load reads from disk, and builds the text to
 * insert from it. A missing key and a value of the wrong kind are treated alike, so the methods
 * need no error path of their own. For an insertion, itemValue supplies an item's raw text,
 * templateAdjustedValue wraps it in the category's pattern and adjustForCaptureAndCount adds
 * repetition and the group. These three do not call one another.
 */
#include "editor/find/QVTextFindInsertData.h"

#include <algorithm>
#include <string>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/ResourceDirectory.h"

namespace qv::editor {

namespace {

// The insert data is ours, but it is read from disk: a file this large is not it.
constexpr size_t MaxInsertDataBytes = 4u << 20;

// The pointer leads into the dictionary passed in, so it must not outlive it or be kept across a
// change to it.
const Value::Dictionary* dictionaryAt(const Value::Dictionary& dictionary, StringView key) {
  auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : found->second.dictionary();
}

// Accepts null so that the result of dictionaryAt can be passed straight in. Entries that are not
// text are dropped, so positions may differ from those in the file's array.
std::vector<String> stringsAt(const Value::Dictionary* dictionary, StringView key) {
  std::vector<String> strings;
  if (dictionary == nullptr) return strings;
  auto found = dictionary->find(key);
  const Value::Array* array = found == dictionary->end() ? nullptr : found->second.array();
  if (array == nullptr) return strings;
  for (const Value& entry : *array) {
    if (const String* text = entry.string()) strings.push_back(*text);
  }
  return strings;
}

String decimal(int64_t number) {
  const std::string digits = std::to_string(number);
  return String(digits.begin(), digits.end());
}

}  // namespace

std::filesystem::path QVTextFindInsertData::defaultPath() {
  return platform::resourceDirectory() / "QVTextFindInsertData.plist";
}

QVTextFindInsertData QVTextFindInsertData::load(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = platform::readFile(path, nullptr, MaxInsertDataBytes);
  // A failed read becomes an error Result, so the one test below covers an unreadable file, a
  // parse failure and a root that is not a dictionary.
  Result<Value> read = bytes ? platform::readPropertyList(*bytes) : Result<Value>(Error{"unreadable"});
  if (!read || read.value().dictionary() == nullptr) {
    platform::Log::system("Error!! Unable to load Insert Data file!!");
    return QVTextFindInsertData();
  }
  return QVTextFindInsertData(std::move(*read.value().dictionary()));
}

std::vector<String> QVTextFindInsertData::categoryList(int64_t fieldType) const {
  const bool replace = isReplaceField(fieldType);
  const bool batch = isBatchField(fieldType);
  // Three independent bits make up the key: field type 6 (literal 4 + batch 2) gives
  // "insert-literal-find-batch-list", and 1 gives "insert-replace-list".
  const String key = String(isLiteralField(fieldType) ? u"insert-literal-" : u"insert-") +
                     (replace ? u"replace" : u"find") + (batch ? u"-batch-list" : u"-list");
  return stringsAt(&data_, key);
}

std::vector<String> QVTextFindInsertData::itemsOfCategory(StringView category) const {
  return stringsAt(dictionaryAt(data_, u"category-defn"), category);
}

const Value::Dictionary* QVTextFindInsertData::definition(StringView id) const {
  const Value::Dictionary* definitions = dictionaryAt(data_, u"defn");
  return definitions == nullptr ? nullptr : dictionaryAt(*definitions, id);
}

String QVTextFindInsertData::text(StringView id, StringView key) const {
  const Value::Dictionary* entry = definition(id);
  if (entry == nullptr) return {};
  auto found = entry->find(key);
  return found == entry->end() ? String() : found->second.stringOr();
}

bool QVTextFindInsertData::flag(StringView id, StringView key, bool fallback) const {
  const Value::Dictionary* entry = definition(id);
  if (entry == nullptr) return fallback;
  auto found = entry->find(key);
  return found == entry->end() ? fallback : found->second.boolValue(fallback);
}

std::optional<String> QVTextFindInsertData::itemValue(StringView item, bool useLongNames) const {
  const Value::Dictionary* entry = definition(item);
  if (entry == nullptr) return std::nullopt;
  // With long names off, the first key is an empty placeholder that the loop skips. A "value-long"
  // that is absent or not text falls through to "value".
  for (StringView key : {useLongNames ? StringView(u"value-long") : StringView(), StringView(u"value")}) {
    if (key.empty()) continue;
    auto found = entry->find(key);
    if (found != entry->end() && found->second.string() != nullptr) return *found->second.string();
  }
  return std::nullopt;
}

String QVTextFindInsertData::templateAdjustedValue(StringView value, StringView category, bool negate) const {
  String pattern = text(category, negate ? u"template-negate" : u"template");
  if (pattern.empty()) return String(value);
  String result;
  // Copies the stretch before each "$0", then the value: "[^$0]" with "a-z" finds the mark at 2,
  // resumes at 4 and ends as "[^a-z]". Only the pattern is searched, so a "$0" inside the value
  // stays as it is.
  for (size_t position = 0;;) {
    const size_t found = pattern.find(u"$0", position);
    result.append(pattern, position, found == String::npos ? String::npos : found - position);
    if (found == String::npos) return result;
    result.append(value);
    position = found + 2;
  }
}

// The count goes on before the parentheses, so the group captures the whole repetition: "\d" with
// count type 2 and capture gives "(\d+)".
String QVTextFindInsertData::adjustForCaptureAndCount(String text, const CountOptions& options) {
  switch (options.countType) {
    case 1: text += u"*"; break;
    case 2: text += u"+"; break;
    case 3: text += u"{" + decimal(options.countMin) + u"}"; break;
    case 4: text += u"{" + decimal(options.countMin) + u",}"; break;
    case 5:
      // No maximum first, so that "min 3, max 0" reads "at least 3".
      if (options.countMax == 0) {
        text += u"{" + decimal(options.countMin) + u",}";
      } else {
        // A maximum below the minimum is raised to it, since a regex range must not run backwards:
        // min 5, max 3 gives "{5,5}".
        const int64_t maximum = std::max(options.countMax, options.countMin);
        text += u"{" + decimal(options.countMin) + u"," + decimal(maximum) + u"}";
      }
      break;
    default: break;
  }
  if (options.capture && !text.starts_with(u"(")) text = u"(" + text + u")";
  return text;
}

}  // namespace qv::editor
