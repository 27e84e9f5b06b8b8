// StringEntityTable is the one shared table of character names: HTML entity names and their
// characters (resource "entity.strings": `"&name;" = "code";` with a decimal code or "x" and hex
// digits), the net-text replacements of single characters (resource "NetText.strings"), and the two
// character sets the quote actions read.
//
// "&nbsp;" always names the ordinary space U+0020, whatever the file says, so decoding it gives a
// blank, while both U+0020 and U+00A0 map back to "&nbsp;". When several names share a character,
// the one that sorts first names it. A missing or damaged file leaves only the "&nbsp;" entry (and
// no net-text rows); lookups then decode numeric forms and give other names back unchanged.
//
// The process's table (`shared`, a member of Services) is the one every entity rewrite of a
// regular-expression pass reads. The files are read once, on the first lookup; looked-up names are
// cached (up to a bound, so a text of endless distinct names cannot grow the cache without end).
// Main thread only, like the cleans that use it.
#pragma once

#include <map>
#include <set>

#include "platform/String.h"

namespace qv {

class StringEntityTable {
 public:
  StringEntityTable();
  StringEntityTable(const StringEntityTable&) = delete;
  StringEntityTable& operator=(const StringEntityTable&) = delete;

  // The process's table. REQUIRES: the bootstrap (or a test) installed one.
  static StringEntityTable& shared();

  void loadEntityDictionaries();
  // Reads the entity file again (tests move the resource folder).
  void resetEntityDictionaries();

  // The text that replaces one entity written with its "&" and ";": the named character, a numeric
  // form ("&#65;", "&#x41;") decoded, anything else itself.
  String lookupEntityName(StringView name);
  // The character of a decimal code ("65", optional sign, trailing text ignored) or of "x"/"X" and
  // hexadecimal digits; empty when no number can be read. A code up to U+FFFF gives that one unit
  // (a lone surrogate half too, so two references to the halves of a pair give the pair side by
  // side); above it, its surrogate pair. A negative code or one above U+10FFFF gives U+FFFD.
  static String convertHexOrIntegerToCharacter(StringView code);
  // The entity of one character (a code point): its name, else "&#<decimal>;".
  String lookupEntityValue(char32_t character);

  const std::set<char16_t>& netTextCharacterSet();
  // The replacement of one character, or the character itself when the table has none.
  String convertNetText(StringView character);
  void resetNetText();

  // The characters after which a quote opens, and the straight quotes.
  const std::set<char16_t>& quoteBreakCharacterSet() const { return quoteBreakCharacterSet_; }
  const std::set<char16_t>& quoteCharacterSet() const { return quoteCharacterSet_; }

  bool isDataLoaded() const { return isDataLoaded_; }
  // Entity name to its code text, as read (with "&nbsp;" set to "0032").
  const std::map<String, String, std::less<>>& entityName() const { return entityName_; }

 private:
  void loadNetText();

  std::map<String, String, std::less<>> entityName_;
  std::map<String, String, std::less<>> entityNameToChar_;
  std::map<char32_t, String> entityVal_;
  std::map<String, String, std::less<>> cachedValues_;
  std::set<char16_t> quoteBreakCharacterSet_;
  std::set<char16_t> quoteCharacterSet_;
  std::map<String, String, std::less<>> netText_;
  std::set<char16_t> netTextCharacterSet_;
  bool netTextLoaded_ = false;
  bool isDataLoaded_ = false;
};

}  // namespace qv
