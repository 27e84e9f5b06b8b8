/*
 * Translates between entity names and characters through two maps built from one resource, and
 * replaces single characters through a second resource. Each resource is loaded by the first
 * lookup that needs it and guarded by its own flag. Decoding tries the cache, then the names, then
 * the numeric form; encoding looks for a name and otherwise writes a decimal reference.
 */
#include "engine/StringEntityTable.h"

#include <limits>

#include "engine/Services.h"
#include "platform/HexDigits.h"
#include "helpers/LiteralCharacters.h"
#include "platform/StringTable.h"

namespace qv {
namespace {

constexpr StringView NoBreakSpaceName = u"&nbsp;";
// Once the cache is full, further names are still resolved on each call but no longer stored.
constexpr size_t CacheLimit = 4096;
constexpr char32_t ReplacementCharacter = 0xFFFD;

String characterString(char32_t code) {
  if (code <= 0xFFFF) return String(1, static_cast<char16_t>(code));
  code -= 0x10000;
  return {static_cast<char16_t>(0xD800 + (code >> 10)), static_cast<char16_t>(0xDC00 + (code & 0x3FF))};
}

// The code point of a one-character string: a surrogate pair read whole, a lone unit as itself.
char32_t codePointOf(StringView text) {
  if (text.size() == 2 && text[0] >= 0xD800 && text[0] < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000) {
    return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) + (text[1] - 0xDC00);
  }
  return text[0];
}

}  // namespace

StringEntityTable& StringEntityTable::shared() {
  return installed(services().entities, "entity table");
}

StringEntityTable::StringEntityTable() {
  // The raw literal passes its backslash escapes on to the helper for decoding; the brackets "({["
  // in it are members of the set themselves.
  const String breaks = kq_stringByProcessingLiteralCharacters(
      uR"(\t\r\n\x{CA}\x{C2}\x{20}({[\x{D2}\x{D3}\x{D4}\x{D5}\x{A0})");
  quoteBreakCharacterSet_.insert(breaks.begin(), breaks.end());
  quoteCharacterSet_ = {u'"', u'\''};
}

void StringEntityTable::loadEntityDictionaries() {
  if (isDataLoaded_) return;
  entityName_ = platform::StringTable::named("entity").entries();
  // Overrides any row from the file. The code is read as decimal, so "0032" is 32, the space
  // U+0020, and not hexadecimal 0x32.
  entityName_.insert_or_assign(String(NoBreakSpaceName), u"0032");
  entityNameToChar_.clear();
  // Entered before the loop, so that try_emplace cannot give U+00A0 another name.
  entityVal_ = {{0x00A0, String(NoBreakSpaceName)}};
  for (const auto& [name, code] : entityName_) {
    String character = convertHexOrIntegerToCharacter(code);
    if (character.empty()) continue;
    // Names are visited in sort order, so the first one met keeps the character; "&nbsp;" keeps
    // the space as well, whichever name sorts before it.
    if (name == NoBreakSpaceName) {
      entityVal_.insert_or_assign(codePointOf(character), name);
    } else {
      entityVal_.try_emplace(codePointOf(character), name);
    }
    // The move comes last because both branches above still read the character.
    entityNameToChar_.insert_or_assign(name, std::move(character));
  }
  // Answers cached from an earlier load may no longer match the new tables.
  cachedValues_.clear();
  isDataLoaded_ = true;
}

void StringEntityTable::resetEntityDictionaries() {
  // Without this the load below would return at once and keep the old tables.
  isDataLoaded_ = false;
  platform::StringTable::reloadAll();
  loadEntityDictionaries();
}

String StringEntityTable::lookupEntityName(StringView name) {
  // The cache can be asked before loading, since it is filled only after a load.
  if (const auto cached = cachedValues_.find(name); cached != cachedValues_.end()) return cached->second;
  loadEntityDictionaries();
  String result;
  if (const auto named = entityNameToChar_.find(name); named != entityNameToChar_.end()) {
    result = named->second;
  } else if (name.size() >= 2 && name[1] == u'#' && name.back() == u';') {
    // Drops "&#" and ";": for "&#65;" it takes 5 - 3 = 2 units from index 2, "65". The length
    // cannot wrap, because "#" at index 1 and ";" at the end need at least three units.
    result = convertHexOrIntegerToCharacter(name.substr(2, name.size() - 3));
  } else {
    result = String(name);
  }
  if (cachedValues_.size() < CacheLimit) cachedValues_.emplace(String(name), result);
  return result;
}

String StringEntityTable::convertHexOrIntegerToCharacter(StringView code) {
  // Far above the largest code point, yet small enough that multiplying by 16 and adding a digit
  // stays within int64, however many digits follow.
  constexpr int64_t Saturated = int64_t{1} << 40;
  int64_t value = 0;
  size_t read = 0;
  bool negative = false;
  if (!code.empty() && (code[0] == u'x' || code[0] == u'X')) {
    for (int digit; 1 + read < code.size() && (digit = hexDigitValue(code[1 + read])) >= 0; ++read) {
      value = std::min(value * 16 + digit, Saturated);
    }
  } else {
    size_t start = 0;
    if (!code.empty() && (code[0] == u'-' || code[0] == u'+')) {
      negative = code[0] == u'-';
      start = 1;
    }
    for (; start + read < code.size() && code[start + read] >= u'0' && code[start + read] <= u'9'; ++read) {
      value = std::min(value * 10 + (code[start + read] - u'0'), Saturated);
    }
  }
  if (read == 0) return String();
  // "-0" is let through as code 0; other negative codes become the replacement character.
  if (negative && value != 0) return characterString(ReplacementCharacter);
  if (value > 0x10FFFF) return characterString(ReplacementCharacter);
  return characterString(static_cast<char32_t>(value));
}

String StringEntityTable::lookupEntityValue(char32_t character) {
  loadEntityDictionaries();
  if (const auto named = entityVal_.find(character); named != entityVal_.end()) return named->second;
  // A character without a name, say U+20AC in a table that lacks it, becomes "&#8364;".
  return u"&#" + fromUtf8(std::to_string(character)) + u";";
}

void StringEntityTable::loadNetText() {
  if (netTextLoaded_) return;
  netText_ = platform::StringTable::named("NetText").entries();
  netTextCharacterSet_.clear();
  // Collects each UTF-16 unit of the keys, so a key of two units adds both separately.
  for (const auto& [key, replacement] : netText_) netTextCharacterSet_.insert(key.begin(), key.end());
  netTextLoaded_ = true;
}

const std::set<char16_t>& StringEntityTable::netTextCharacterSet() {
  loadNetText();
  return netTextCharacterSet_;
}

String StringEntityTable::convertNetText(StringView character) {
  loadNetText();
  const auto found = netText_.find(character);
  return found != netText_.end() ? found->second : String(character);
}

void StringEntityTable::resetNetText() {
  netText_.clear();
  netTextCharacterSet_.clear();
  // Makes the next net-text call ask StringTable for the rows again.
  netTextLoaded_ = false;
}

}  // namespace qv
