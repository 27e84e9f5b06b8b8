#include "actions/Rot13Action.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <array>

#include "platform/AttributedString.h"

namespace qv {

namespace {

// The rotation of an ASCII letter; any other unit stands for itself.
constexpr std::array<char16_t, 128> RotationTable = [] {
  std::array<char16_t, 128> table{};
  for (char16_t unit = 0; unit < 128; ++unit) table[unit] = unit;
  for (char16_t i = 0; i < 26; ++i) {
    table[u'A' + i] = static_cast<char16_t>(u'A' + (i + 13) % 26);
    table[u'a' + i] = static_cast<char16_t>(u'a' + (i + 13) % 26);
  }
  return table;
}();

std::vector<String> lettersFrom(char16_t first) {
  std::vector<String> letters;
  for (char16_t i = 0; i < 26; ++i) letters.push_back(String(1, static_cast<char16_t>(first + i)));
  return letters;
}

}  // namespace

Rot13Action::Rot13Action() : uppercase_(lettersFrom(u'A')), lowercase_(lettersFrom(u'a')) {
  for (size_t i = 0; i < 26; ++i) {
    rot13Mapped_[uppercase_[i]] = uppercase_[(i + 13) % 26];
    rot13Mapped_[lowercase_[i]] = lowercase_[(i + 13) % 26];
  }
}

String Rot13Action::rot13(StringView text) const {
  // Every letter is rotated through the table; then a letter that a non-ASCII neighbour makes part
  // of a wider character (a mark after it, a prepended sign before it) is put back.
  String result(text.size(), u'\0');
  const int32_t length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length; ++at) {
    const char16_t unit = text[at];
    const char16_t rotated = RotationTable[unit & 0x7F];
    result[at] = unit < 0x80 ? rotated : unit;
  }
  for (int32_t at = 0; at < length; ++at) {
    if (text[at] < 0x80) continue;
    const int32_t start = at;
    UChar32 code = 0;
    U16_NEXT(text.data(), at, length, code);
    const int32_t property = u_getIntPropertyValue(code, UCHAR_GRAPHEME_CLUSTER_BREAK);
    if (start > 0 && (property == U_GCB_EXTEND || property == U_GCB_ZWJ || property == U_GCB_SPACING_MARK)) {
      result[start - 1] = text[start - 1];
    }
    if (property == U_GCB_PREPEND && at < length) result[at] = text[at];
    --at;  // the loop steps past the character
  }
  return result;
}

void Rot13Action::performAction(AttributedString& text) {
  // Rotate the whole text once so that clusters are judged in context, then write it back: as the
  // text itself when it has one run, else run by run (the lengths are equal, so each run keeps its
  // attributes).
  String rotated = rot13(text.string());
  Range first;
  const Attributes attributes = text.attributes(0, &first);
  if (first.length == text.length()) {
    text = AttributedString(std::move(rotated), attributes);
    return;
  }
  text.enumerateAttributes(Range{0, text.length()}, AttributedString::Enumeration::Reverse,
                           [&](const Attributes&, Range run, bool&) {
                             text.replaceCharacters(run, StringView(rotated).substr(run.location, run.length));
                           });
}

}  // namespace qv
