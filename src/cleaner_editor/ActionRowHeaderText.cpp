/*
 * Builds the strings of a row header from an atom and a title supplied by the caller. headerTitle
 * builds on rowTitle, and nothing here changes the atom.
 */
#include "cleaner_editor/ActionRowHeaderText.h"

#include <string>

namespace qv::cleaner_editor {

String rowTitle(const String& calculatedTitle, const String& customTitle) {
  if (customTitle.empty()) return calculatedTitle;
  if (customTitle.front() != u'+') return u"* " + customTitle;
  StringView rest = StringView(customTitle).substr(1);
  // At most one space goes, so "+ old" over "Replace" gives "* Replace : old", while a lone "+"
  // leaves rest empty and gives "* Replace : ". The emptiness test must come first, as front()
  // needs a character.
  if (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
  return u"* " + calculatedTitle + u" : " + String(rest);
}

String headerTitle(const QVActionAtom& atom, const String& calculatedTitle) {
  String title = rowTitle(calculatedTitle, atom.customTitle());
  if (!atom.isUserNote() || atom.showDetails()) return title;
  String text = atom.stringParamWithKey(QV9ParamKey::text);
  for (char16_t& unit : text) {
    if (unit == u'\n') unit = u'\u2026';
  }
  return title + u" : " + text;
}

String childCountText(const QVActionAtom& atom) {
  const size_t count = atom.children().size();
  return count == 0 ? String() : fromUtf8(std::to_string(count));
}

String headerToolTip(const QVActionAtom& atom) {
  const String text = atom.isUserNote() ? atom.stringParamWithKey(QV9ParamKey::text) : String();
  if (text.empty()) return atom.comment();
  if (atom.comment().empty()) return text;
  return atom.comment() + u"\n\u2013\n" + text;
}

}  // namespace qv::cleaner_editor
