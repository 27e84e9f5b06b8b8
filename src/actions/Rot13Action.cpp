#include "actions/Rot13Action.h"

#include "platform/AttributedString.h"
#include "platform/TextBreaks.h"

namespace qv {

namespace {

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
  platform::enumerateUnits(text, Range{0, static_cast<int64_t>(text.size())},
                           platform::TextUnit::GraphemeCluster, [&](Range unit, Range) {
                             if (unit.length != 1) return true;
                             const auto found = rot13Mapped_.find(String(1, text[unit.location]));
                             if (found != rot13Mapped_.end()) result[unit.location] = found->second[0];
                             return true;
                           });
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
