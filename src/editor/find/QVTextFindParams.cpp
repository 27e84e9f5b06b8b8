/*
 * Converts a find request between its fields, the find-parameters dictionary and JSON. The four
 * regex flags and case-insensitivity leave as one string of letters from regexOptions, and
 * setRegexOptions parses such a string back, so both must know the same letters. The dictionary
 * and JSON writers list the same six keys separately; a new key has to be added to both, and to
 * setWithDictionary.
 */
#include "editor/find/QVTextFindParams.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

#include "editor/find/FindPasteboard.h"
#include "helpers/LiteralCharacters.h"
#include "platform/CaseMapping.h"

namespace qv::editor {

namespace {

bool containsLetter(StringView text, char16_t letter) { return text.find(letter) != StringView::npos; }

}  // namespace

// Reads the one text without building a whole record.
String QVTextFindParams::findValueFromDictionary(const Value& dictionary) {
  const Value* find = dictionary.find(u"find");
  return find ? find->stringOr() : String();
}

String QVTextFindParams::processedFindValue() const { return kq_stringByProcessingLiteralCharacters(findValue); }

String QVTextFindParams::regexOptions() const {
  std::vector<StringView> letters;
  if (!matchCase) letters.push_back(u"i");
  if (matchLines) letters.push_back(u"m");
  if (dotMatchesAll) letters.push_back(u"s");
  if (unicodeWords) letters.push_back(u"w");
  if (allowComments) letters.push_back(u"x");
  String joined;
  for (StringView letter : letters) {
    if (!joined.empty()) joined += u',';
    joined += letter;
  }
  return joined;
}

void QVTextFindParams::setRegexOptions(StringView letters) {
  // Only the presence of a letter counts, so separators and order do not matter: "M,s" and "sm"
  // both turn on matchLines and dotMatchesAll.
  const String lower = platform::lowercase(letters);
  matchLines = containsLetter(lower, u'm');
  dotMatchesAll = containsLetter(lower, u's');
  unicodeWords = containsLetter(lower, u'w');
  allowComments = containsLetter(lower, u'x');
  if (containsLetter(lower, u'i')) matchCase = false;
}

void QVTextFindParams::setWithDictionary(const Value& dictionary) {
  *this = QVTextFindParams();
  // Stopping here leaves matchCase true, while an empty dictionary goes on and makes it false.
  if (!dictionary.isDictionary()) return;
  auto number = [&](StringView key) {
    const Value* value = dictionary.find(key);
    return value ? value->integerValue() : 0;
  };
  auto text = [&](StringView key) {
    const Value* value = dictionary.find(key);
    return value ? value->stringOr() : String();
  };
  type = number(u"type");
  granularity = number(u"granularity");
  const Value* matchCaseValue = dictionary.find(u"match_case");
  matchCase = matchCaseValue && matchCaseValue->boolValue();
  findValue = text(u"find");
  replaceValue = text(u"replace");
  if (const Value* options = dictionary.find(u"regex_options")) setRegexOptions(options->stringValue());
}

Value QVTextFindParams::dictionary() const {
  return Value(Value::Dictionary{{u"type", Value(type)},
                                 {u"granularity", Value(granularity)},
                                 {u"match_case", Value(matchCase)},
                                 {u"find", Value(findValue)},
                                 {u"replace", Value(replaceValue)},
                                 {u"regex_options", Value(regexOptions())}});
}

std::string QVTextFindParams::jsonData() const {
  // dump throws on text that is not valid UTF-8, so the texts pass through toUtf8 first.
  const nlohmann::json json = {{"type", type},
                               {"granularity", granularity},
                               {"match_case", matchCase},
                               {"find", toUtf8(findValue)},
                               {"replace", toUtf8(replaceValue)},
                               {"regex_options", toUtf8(regexOptions())}};
  return json.dump();
}

String QVTextFindParams::jsonString() const { return fromUtf8(jsonData()); }

void QVTextFindParams::writeFindStringToPasteboard() const {
  platform::Pasteboard& pasteboard = findPasteboard();
  pasteboard.declareTypes({String(platform::PasteboardTypeString)});
  // The find text goes out as typed, with escapes such as "\t" left unprocessed.
  pasteboard.setString(findValue, platform::PasteboardTypeString);
}

// Uses exactly the two texts that equality compares; mixing in another field would let equal
// records hash differently and get lost in hashed containers. The shifted mix matters too: a plain
// XOR would give 0 whenever both texts are the same.
size_t QVTextFindParams::hash() const {
  const size_t find = std::hash<String>{}(findValue);
  const size_t replace = std::hash<String>{}(replaceValue);
  return find ^ (replace + 0x9e3779b97f4a7c15ULL + (find << 6) + (find >> 2));
}

}  // namespace qv::editor
