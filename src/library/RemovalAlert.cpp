/*
 * Turns the items about to be deleted into the finished texts of a confirmation alert. The names
 * are collected in item order, quoted and joined into one string, which then goes through the
 * string table like the fixed texts.
 */
#include "library/RemovalAlert.h"

#include <cstdio>

#include "platform/StringTable.h"

namespace qv {

namespace {

using platform::localizedString;

bool isControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

void appendQuoted(String& text, const String& name) {
  text += u'\u201C';
  for (char16_t unit : name) {
    switch (unit) {
      case u'\t': text += u"\\t"; break;
      case u'\n': text += u"\\n"; break;
      case u'\r': text += u"\\r"; break;
      case u'\0': text += u"\\0"; break;
      default:
        if (isControl(unit)) {
          char escape[16];
          std::snprintf(escape, sizeof escape, "\\u{%X}", static_cast<unsigned>(unit));
          text += fromUtf8(escape);
        } else {
          text += unit;
        }
    }
  }
  text += u'\u201D';
}

}  // namespace

String quotedNames(const std::vector<String>& names) {
  String text;
  for (size_t index = 0; index < names.size(); ++index) {
    if (index > 0) text += u", ";
    appendQuoted(text, names[index]);
  }
  return text;
}

RemovalAlert RemovalAlert::forItems(const std::vector<EditorNavItem>& items) {
  std::vector<String> names;
  names.reserve(items.size());
  for (const EditorNavItem& item : items) names.push_back(item.name);
  // The values are matched to the fields by position, so they must follow the declaration order;
  // swapped strings would still compile.
  return {
      localizedString(items.size() == 1 ? u"Delete Item?" : u"Delete Items?"),
      localizedString(quotedNames(names)),
      localizedString(u"Delete"),
      localizedString(u"Cancel"),
      localizedString(u"Backup MyLibrary before deleting"),
      true,
  };
}

}  // namespace qv
