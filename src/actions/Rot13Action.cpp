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

char16_t rotation(char16_t unit) { return unit < 128 ? RotationTable[unit] : unit; }

// A letter is rotated only when it is a character of its own. ASCII is never part of a wider
// character by itself, so only a non-ASCII neighbour needs its grapheme-break property: one
// before that joins what follows (a prepended mark), or one after that extends what precedes.
int32_t graphemeBreak(StringView text, int32_t index, bool before) {
  UChar32 code = 0;
  if (before) {
    U16_PREV(text.data(), 0, index, code);
  } else {
    U16_NEXT(text.data(), index, static_cast<int32_t>(text.size()), code);
  }
  return u_getIntPropertyValue(code, UCHAR_GRAPHEME_CLUSTER_BREAK);
}

bool gluesToNext(StringView text, int32_t index) { return graphemeBreak(text, index, true) == U_GCB_PREPEND; }

bool extendsPrevious(StringView text, int32_t index) {
  const int32_t property = graphemeBreak(text, index, false);
  return property == U_GCB_EXTEND || property == U_GCB_ZWJ || property == U_GCB_SPACING_MARK;
}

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
  String result(text);
  const int32_t length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length; ++at) {
    const char16_t unit = text[at];
    const char16_t rotated = rotation(unit);
    if (rotated == unit) continue;
    if (at > 0 && text[at - 1] >= 0x80 && gluesToNext(text, at)) continue;
    if (at + 1 < length && text[at + 1] >= 0x80 && extendsPrevious(text, at + 1)) continue;
    result[at] = rotated;
  }
  return result;
}

void Rot13Action::performAction(AttributedString& text) {
  // Rotate the whole text once so that clusters are judged in context, then write it back run by
  // run: the lengths are equal, so each run keeps its attributes.
  const String rotated = rot13(text.string());
  text.enumerateAttributes(Range{0, text.length()}, AttributedString::Enumeration::Reverse,
                           [&](const Attributes&, Range run, bool&) {
                             text.replaceCharacters(run, StringView(rotated).substr(run.location, run.length));
                           });
}

}  // namespace qv
