#include "actions/HTMLEntityAction.h"

#include <vector>

#include "engine/StringEntityTable.h"
#include "platform/AttributedStringBuilder.h"

namespace qv {
namespace {

bool staysAsText(char32_t character, unsigned options) {
  if (options & HTMLEntityAction::ConvertEverything) return false;
  if (character >= 127) return false;
  if (character < 0x20 && character != u'\t' && character != u'\n' && character != u'\r') return false;
  if ((options & HTMLEntityAction::ConvertMarkup) &&
      (character == u'&' || character == u'<' || character == u'>')) {
    return false;
  }
  return true;
}

}  // namespace

HTMLEntityAction::HTMLEntityAction(uint64_t type)
    : type_(type), entityToText_(RegexAction::actionWithRegex(u"&[0-9|A-Z|a-z|#|]+;", u"$0")) {
  entityToText_->setupTransformHTMLEntityCallback();
}

void HTMLEntityAction::performAction(AttributedString& text) {
  switch (type_) {
    case 0: actionHTMLEntityToText(text); break;
    case 1: actionTextToNamedHTMLEntity(text); break;
    case 2: actionTextToNamedHTMLEntityAlt(text); break;
    case 3: actionTextToNumericHTMLEntity(text); break;
    case 4: actionAllTextToNumericHTMLEntity(text); break;
    default: break;
  }
}

void HTMLEntityAction::actionHTMLEntityToText(AttributedString& text) { entityToText_->performAction(text); }

void HTMLEntityAction::scanforHTMLEntities(AttributedString& text, unsigned options) {
  StringEntityTable& table = StringEntityTable::shared();
  const String& units = text.string();
  const int64_t length = text.length();
  // The references made last, by the low bits of their characters, so that the two passes below
  // look most characters up once; a character that finds its slot taken is looked up again.
  struct Known {
    char32_t character = ~char32_t{0};
    String reference;
  };
  std::vector<Known> known(1024);
  auto reference = [&](char32_t character) -> const String& {
    Known& slot = known[character % known.size()];
    if (slot.character != character) {
      slot.character = character;
      slot.reference = (options & NumericOnly) ? u"&#" + fromUtf8(std::to_string(character)) + u";"
                                               : table.lookupEntityValue(character);
    }
    return slot.reference;
  };
  // Calls fn(index, width, character) for every character that becomes a reference.
  auto forEachConverted = [&](auto&& fn) {
    for (int64_t i = 0; i < length;) {
      char32_t character = units[i];
      int64_t width = 1;
      if (character >= 0xD800 && character < 0xDC00 && i + 1 < length && units[i + 1] >= 0xDC00 &&
          units[i + 1] < 0xE000) {
        character = 0x10000 + ((character - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        width = 2;
      }
      if (!staysAsText(character, options)) fn(i, width, character);
      i += width;
    }
  };
  // The result's exact length first: a builder that outgrows its guess copies itself once more.
  int64_t resultLength = length;
  bool changed = false;
  forEachConverted([&](int64_t, int64_t width, char32_t character) {
    resultLength += static_cast<int64_t>(reference(character).size()) - width;
    changed = true;
  });
  if (!changed) return;
  AttributedStringBuilder result(resultLength);
  int64_t kept = 0;  // start of the stretch copied unchanged
  forEachConverted([&](int64_t i, int64_t width, char32_t character) {
    result.appendCopy(text, {kept, i - kept});
    result.append(reference(character), text.attributes(i));
    kept = i + width;
  });
  result.appendCopy(text, {kept, length - kept});
  text = result.finish();
}

}  // namespace qv
