// The conversion of format-6 atoms into format-7 atoms (see QV6Cleaner.h).

#include <string>
#include <utility>
#include <vector>

#include "helpers/KQDictionaryUtilities.h"
#include "helpers/StringUtilities.h"
#include "import/QV6Cleaner.h"
#include "import/QV7Identifier.h"
#include "import/QV7ParamKey.h"
#include "platform/FontManager.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {

namespace {

using Table = std::map<String, String, std::less<>>;

// Markers of the format-6 actions that become several format-7 atoms.
inline constexpr StringView compoundPrefix = u"quorvane6.";
inline constexpr StringView findTextPrefix = u"quorvane6.findtext.";
inline constexpr StringView findStylePrefix = u"quorvane6.findstyle.";
// The two qv6 markers do not start with compoundPrefix, so the compound test lets them through to
// their own branches.
inline constexpr StringView setStyleMarker = u"qv6.setstyle";
inline constexpr StringView findTextInsertMarker = u"qv6.findtext.insert";
inline constexpr StringView fallbackFontName = u"Helvetica";
// Holds the place of an escaped backslash while updatedRegexReplaceString rewrites the rest, so it
// must contain no backslash or dollar sign.
inline constexpr StringView backslashPlaceholder = u"_!_@_#_";

// A table from its pairs; of a key listed twice the first pair counts.
Table tableOf(std::initializer_list<std::pair<StringView, StringView>> pairs) {
  Table table;
  // emplace leaves an existing entry alone, so "stringValue" keeps its first target, "text_value";
  // assigning through operator[] would let the later "string_value" win.
  for (const auto& [from, to] : pairs) table.emplace(String(from), String(to));
  return table;
}

std::string describe(const Value::Dictionary& dictionary) { return platform::writeXmlPropertyList(Value(dictionary)); }

// A new format-7 atom carrying the state and note of `source`.
QV7ActionAtom atomLike(const QV7ActionAtom& source, StringView identifier, Value::Dictionary parameters = {}) {
  QV7ActionAtom atom(String(identifier), std::move(parameters));
  atom.enabled = source.enabled;
  atom.collapsed = source.collapsed;
  atom.showNote = source.showNote;
  atom.userNote = source.userNote;
  return atom;
}

Value::Dictionary parametersAmong(const QV7ActionAtom& atom, std::initializer_list<StringView> keys) {
  Value::Dictionary kept;
  for (const StringView key : keys) {
    if (const auto found = atom.parameters.find(key); found != atom.parameters.end()) kept.insert(*found);
  }
  return kept;
}

// Renames keys at the top level only; a nested dictionary keeps its format-6 keys, which is why
// conditionalActionsFromAtom calls this again for the replace options. Unlisted keys pass
// unchanged. Where two keys share a target, the one visited later overwrites: with both "find" and
// "findString" present, key order leaves the text of "findString" under "find".
Value::Dictionary convertedParameters(const Value::Dictionary& parameters) {
  const Table& keys = QV6ActionAtom::paramTokenDictionary();
  Value::Dictionary converted;
  for (const auto& [key, value] : parameters) {
    const auto mapped = keys.find(key);
    converted[mapped != keys.end() ? mapped->second : key] = value;
  }
  return converted;
}

// Sets the family and typeface flags of `atom` from the font named `name` at 12 points; false when
// there is no such font.
bool setFontFamily(QV7ActionAtom& atom, StringView name) {
  const std::optional<Font> font =
      platform::FontManager::shared()->fontWithName(name, platform::FontManager::kDefaultSize);
  // Returns before anything is written, so on failure the caller's atom is as it was and can take
  // a fallback.
  if (!font) return false;
  atom.parameters[String(QV7ParamKey::useFamily)] = true;
  atom.parameters[String(QV7ParamKey::fontFamily)] = font->familyName;
  if (font->traits.italic) {
    atom.parameters[String(QV7ParamKey::useTypeface)] = true;
    atom.parameters[String(QV7ParamKey::fontItalic)] = true;
  }
  if (font->traits.bold) {
    atom.parameters[String(QV7ParamKey::useTypeface)] = true;
    atom.parameters[String(QV7ParamKey::fontBold)] = true;
  }
  return true;
}

// Splits a style into at most three atoms in a fixed order: font, size change, colour. Each part
// appears only when its use flag asks for it, so a style with no flag set gives an empty vector
// and the action disappears. The parameters must already have format-7 keys.
std::vector<QV7ActionAtom> expandedSetStyleAtom(const QV7ActionAtom& source) {
  const Value::Dictionary& parameters = source.parameters;
  const bool useFontName = boolForKey(parameters, QV7ParamKey::useFontname);
  const bool useSize = boolForKey(parameters, QV7ParamKey::useSize);
  const bool useColor = boolForKey(parameters, QV7ParamKey::useColor);
  const int64_t relative = integerForKey(parameters, QV7ParamKey::fontSizeRelative);
  const int64_t size = integerForKey(parameters, QV7ParamKey::fontSize);

  std::optional<QV7ActionAtom> font;
  if (useFontName) {
    font = atomLike(source, QV7Identifier::styleTextFont);
    if (const auto name = parameters.find(QV7ParamKey::fontName.rawValue); name != parameters.end()) {
      if (!setFontFamily(*font, name->second.stringValue())) {
        // The fallback family is written before its own lookup, so the atom names Helvetica even
        // where that font is not installed; the lookup adds the font's traits when it succeeds.
        font->parameters[String(QV7ParamKey::useFamily)] = true;
        font->parameters[String(QV7ParamKey::fontFamily)] = String(fallbackFontName);
        setFontFamily(*font, fallbackFontName);
      }
    }
  }
  // A relative value of 0 or less means an absolute size, which joins the font atom; one is
  // created here when the style sets no font name.
  if (useSize && relative <= 0) {
    if (!font) font = atomLike(source, QV7Identifier::styleTextFont);
    font->parameters[String(QV7ParamKey::fontSize)] = size;
    font->parameters[String(QV7ParamKey::useSize)] = true;
  }
  std::vector<QV7ActionAtom> atoms;
  if (font) atoms.push_back(std::move(*font));
  if (useSize && relative > 0) {
    QV7ActionAtom adjust = atomLike(source, QV7Identifier::styleTextAdjustSize);
    // 1 keeps the sign of the size and 2 negates it: a size of 3 with relative 2 gives -3. Values
    // above 2 still produce the adjust atom, but without a size.
    if (relative == 1) adjust.parameters[String(QV7ParamKey::fontSize)] = size;
    if (relative == 2) adjust.parameters[String(QV7ParamKey::fontSize)] = -size;
    atoms.push_back(std::move(adjust));
  }
  if (useColor) {
    if (const auto color = parameters.find(QV7ParamKey::color.rawValue); color != parameters.end()) {
      atoms.push_back(atomLike(source, QV7Identifier::styleTextColor,
                               {{String(QV7ParamKey::useColor), true}, {String(QV7ParamKey::color), color->second}}));
    }
  }
  return atoms;
}

QV7ActionAtom conditionalFindTextFromAtom(const QV7ActionAtom& source) {
  QV7ActionAtom condition = atomLike(source, QV7Identifier::ifMatchText,
                                     parametersAmong(source, {QV7ParamKey::type, QV7ParamKey::ignoreCase,
                                                              QV7ParamKey::granularity, QV7ParamKey::find}));
  condition.parameters[String(QV7ParamKey::regexFlags)] = int64_t{0};
  return condition;
}

QV7ActionAtom conditionalFindStyleFromAtom(const QV7ActionAtom& source) {
  QV7ActionAtom condition =
      atomLike(source, QV7Identifier::ifMatchFont,
               parametersAmong(source, {QV7ParamKey::useFamily, QV7ParamKey::fontFamily, QV7ParamKey::useTypeface,
                                        QV7ParamKey::useSize, QV7ParamKey::fontSize, QV7ParamKey::fontBold,
                                        QV7ParamKey::fontItalic}));
  // An explicit family takes precedence. Otherwise the font name is resolved to a family and
  // typeface flags, since the name itself is not among the parameters copied to the condition.
  if (!boolForKey(source.parameters, QV7ParamKey::useFamily) &&
      boolForKey(source.parameters, QV7ParamKey::useFontname)) {
    condition.parameters[String(QV7ParamKey::useFamily)] = true;
    if (!setFontFamily(condition, stringForKey(source.parameters, QV7ParamKey::fontName))) {
      // There is no Helvetica fallback here, unlike in expandedSetStyleAtom; a family copied from
      // the source while its flag was off is removed.
      condition.parameters.erase(String(QV7ParamKey::fontFamily));
    }
  }
  return condition;
}

// Picks the action by the end of the identifier, so one set of branches serves both families:
// "quorvane6.findtext.gosub" and "quorvane6.findstyle.gosub" both give a gosub atom. A conditional
// plain insert also comes here, with its identifier already replaced by textInsert.
std::vector<QV7ActionAtom> conditionalActionsFromAtom(const QV7ActionAtom& source) {
  const StringView identifier = source.identifier;
  const auto missingKeys = [&identifier] {
    platform::Log::system("paramKeys was nil at conditionalActionFromAtom for:" + toUtf8(identifier));
  };
  if (identifier.ends_with(u"tag")) {
    return {atomLike(source, QV7Identifier::textTag,
                     parametersAmong(source, {QV7ParamKey::openTag, QV7ParamKey::closeTag, QV7ParamKey::excludeTags}))};
  }
  if (identifier.ends_with(u"gosub")) {
    return {atomLike(source, QV7Identifier::runGosub, parametersAmong(source, {QV7ParamKey::subroutineName}))};
  }
  if (identifier.ends_with(u"applycleaner")) {
    return {atomLike(source, QV7Identifier::applyCleaner, parametersAmong(source, {QV7ParamKey::cleanerName}))};
  }
  if (identifier.ends_with(u"setstyle")) {
    // Logged although the style is converted just below; this line in the log does not mean a lost
    // action.
    missingKeys();
    // The style sits in a nested dictionary that still has format-6 keys. If it is missing or not
    // a dictionary, the empty style yields no atoms and the block holds only the condition and its
    // end.
    const auto options = source.parameters.find(QV7ParamKey::replaceOptions.rawValue);
    const Value::Dictionary style = options != source.parameters.end() && options->second.isDictionary()
                                        ? convertedParameters(*options->second.dictionary())
                                        : Value::Dictionary();
    return expandedSetStyleAtom(atomLike(source, QV7Identifier::styleTextFont, style));
  }
  if (identifier.ends_with(u"insert")) {
    return {atomLike(source, QV7Identifier::textInsert,
                     parametersAmong(source, {QV7ParamKey::textValue, QV7ParamKey::where}))};
  }
  missingKeys();
  // An unknown action still gives one atom, with an empty identifier but the source's state and
  // note.
  return {atomLike(source, u"")};
}

// The order matters: condition, actions, if-end. The end is added even when no action resulted, so
// the condition is closed in every case. A style with a family and a colour gives four atoms:
// condition, font, colour, end.
std::vector<QV7ActionAtom> conditionalBlock(QV7ActionAtom condition, const QV7ActionAtom& source) {
  std::vector<QV7ActionAtom> atoms{std::move(condition)};
  for (QV7ActionAtom& action : conditionalActionsFromAtom(source)) atoms.push_back(std::move(action));
  atoms.emplace_back(String(QV7Identifier::ifEnd));
  return atoms;
}

// Every "quorvane6." value in the action table matches one of the two prefixes, so the error path
// is left to records that carry an unlisted identifier of that kind, which convertedAtomArray
// passes on unchanged. The empty result removes the action.
std::vector<QV7ActionAtom> expandedAtom(const QV7ActionAtom& atom) {
  const StringView identifier = atom.identifier;
  if (identifier.starts_with(findTextPrefix)) return conditionalBlock(conditionalFindTextFromAtom(atom), atom);
  if (identifier.starts_with(findStylePrefix)) return conditionalBlock(conditionalFindStyleFromAtom(atom), atom);
  platform::Log::system("Error: could not convert this action: " + describe(atom.dictionary()));
  return {};
}

void updateRegexReplaceStatement(QV7ActionAtom& atom) {
  // Type 0 keeps its replacement as it is: a dollar sign or backslash there must not be rewritten.
  if (integerForKey(atom.parameters, QV7ParamKey::type) == 0) return;
  if (atom.identifier == QV7Identifier::find) {
    const String original = stringForKey(atom.parameters, QV7ParamKey::replace);
    atom.parameters[String(QV7ParamKey::replace)] = updatedRegexReplaceString(original);
    atom.userNote += u"\noriginal: " + original;
  } else if (atom.identifier == QV7Identifier::findMultiple) {
    const auto findArray = atom.parameters.find(QV7ParamKey::findArray.rawValue);
    if (findArray == atom.parameters.end() || !findArray->second.isArray()) return;
    // The rows are changed in a copy, which is put back after the loop. Rows that are not
    // dictionaries, or have no replacement text, are kept as they are.
    Value::Array rows = *findArray->second.array();
    for (Value& row : rows) {
      Value::Dictionary* entry = row.dictionary();
      if (!entry) continue;
      const auto replace = entry->find(QV7ParamKey::replace.rawValue);
      if (replace == entry->end() || !replace->second.isString()) {
        platform::Log::system("Warning: stringForNewRegexReplaceString cannot accept nil strings");
        continue;
      }
      replace->second = updatedRegexReplaceString(*replace->second.string());
    }
    findArray->second = std::move(rows);
    platform::Log::system("Bulk: " + describe(atom.dictionary()));
  }
}

}  // namespace

// The value chooses the route in convertedAtomArray: "quorvane6." values become conditional
// blocks, the two qv6 markers have their own branches, and the others serve directly as the new
// identifier. A new compound value needs a findtext or findstyle prefix and an ending that
// conditionalActionsFromAtom knows.
const Table& QV6ActionAtom::actionTokenDictionary() {
  static const Table table = tableOf({
      {u"quorvane.applycleaner", u"quorvane.applycleaner"},
      {u"quorvane.findreplace", u"quorvane.find"},
      {u"quorvane.findreplace.repeating", u"quorvane.find.repeating"},
      {u"quorvane.findreplace.multiple", u"quorvane.find.multiple"},
      {u"quorvane.wraptext", u"quorvane.text.wrap"},
      {u"quorvane.quotetext", u"quorvane.text.quote"},
      {u"quorvane.tagtext", u"quorvane.text.tag"},
      {u"quorvane.sortlines", u"quorvane.line.sort"},
      {u"quorvane.prefix.add", u"quorvane.line.prefix.add"},
      {u"quorvane.prefix.remove", u"quorvane.line.prefix.remove"},
      {u"quorvane.suffix.add", u"quorvane.line.suffix.add"},
      {u"quorvane.suffix.remove", u"quorvane.line.suffix.remove"},
      {u"quorvane.extracttext", u"quorvane.text.extract"},
      {u"quorvane.runworkflow", u"quorvane.run.workflow"},
      {u"quorvane.titlecase", u"quorvane.text.titlecase"},
      {u"quorvane.gosub", u"quorvane.run.gosub"},
      {u"quorvane.inserttext", findTextInsertMarker},
      {u"quorvane.style.text", setStyleMarker},
      {u"quorvane.findtext.applycleaner", u"quorvane6.findtext.applycleaner"},
      {u"quorvane.findtext.applystyle", u"quorvane6.findtext.setstyle"},
      {u"quorvane.findstyle", u"quorvane6.findstyle.applycleaner"},
      {u"quorvane.findreplacestyle", u"quorvane6.findstyle.setstyle"},
      {u"quorvane.tag.styledtext", u"quorvane6.findstyle.tag"},
      {u"quorvane.findtext.gosub", u"quorvane6.findtext.gosub"},
      {u"quorvane.findstyle.gosub", u"quorvane6.findstyle.gosub"},
      {u"com.ostrevan.quorvane.extras.leftchars", u"quorvane.text.leftchars"},
      {u"com.ostrevan.quorvane.extras.rightchars", u"quorvane.text.rightchars"},
      {u"com.ostrevan.quorvane.extras.midchars", u"quorvane.text.midchars"},
      {u"com.ostrevan.quorvane.extras.hyperlinks2text", u"quorvane.text.hyperlinks2text"},
  });
  return table;
}

// Several old keys share a new one, such as "findString" and "find"; the loop in
// convertedParameters decides which value wins. Pairs that map a key to itself change nothing
// there.
const Table& QV6ActionAtom::paramTokenDictionary() {
  static const Table table = tableOf({
      {u"cleanerName", u"cleaner_name"},
      {u"subroutineName", u"subroutine_name"},
      {u"findString", u"find"},
      {u"replaceString", u"replace"},
      {u"regEx", u"type"},
      {u"ignoreCase", u"ignore_case"},
      {u"occurrences", u"occurrences"},
      {u"granularity", u"granularity"},
      {u"appendResult", u"append_result"},
      {u"findArray", u"find_array"},
      {u"find", u"find"},
      {u"replace", u"replace"},
      {u"columnSizes", u"column_sizes"},
      {u"wrapAmount", u"wrap_amount"},
      {u"quoteLevel", u"quote_level"},
      {u"quoteMarker", u"quote_marker"},
      {u"quotePrefix", u"quote_prefix"},
      {u"quotePostfix", u"quote_postfix"},
      {u"useConditional", u"use_conditional"},
      {u"conditionalValue", u"conditional_value"},
      {u"textValue", u"text_value"},
      {u"where", u"where"},
      {u"openTagValue", u"open_tag"},
      {u"closeTagValue", u"close_tag"},
      {u"excludeTags", u"exclude_tags"},
      {u"direction", u"direction"},
      // Listed again below with "string_value"; "text_value" is the one the current format reads.
      {u"stringValue", u"text_value"},
      {u"useFont", u"use_fontname"},
      {u"useFontFamily", u"use_family"},
      {u"useTypeface", u"use_typeface"},
      {u"useSize", u"use_size"},
      {u"useColor", u"use_color"},
      {u"fontName", u"font_name"},
      {u"fontFamilyName", u"font_family"},
      {u"fontSize", u"font_size"},
      {u"fontSizeRelative", u"font_size_relative"},
      {u"fontColor", u"color"},
      {u"fontBold", u"font_bold"},
      {u"fontItalic", u"font_italic"},
      {u"replaceOptions", u"replace_options"},
      {u"actionType", u"action_type"},
      {u"tag", u"tag"},
      {u"apply", u"apply"},
      {u"setstyle", u"setstyle"},
      {u"stringValue", u"string_value"},
      {u"separator", u"separator"},
      {u"applyType", u"applyType"},
      {u"workflowName", u"workflow_name"},
      {u"internal", u"internal"},
      {u"smallWordsList", u"small_words_list"},
      {u"smallWordsAppend", u"small_words_append"},
      {u"specialWordsList", u"special_words_list"},
      {u"specialWordsAppend", u"special_words_append"},
      {u"handleVSCase", u"handle_vscase"},
      {u"startPos", u"start_pos"},
  });
  return table;
}

// The steps depend on their order. Escaped backslashes are hidden first, so that \\1 is not read
// as a reference. Dollar signs are escaped before references are rewritten, or the new ones would
// be escaped too. For \\1 = $\2 the text becomes _!_@_#_1 = $\2, then _!_@_#_1 = \$\2, then
// _!_@_#_1 = \$$2, and at last \1 = \$$2.
String updatedRegexReplaceString(StringView replace) {
  String text(replace);
  text = kq_stringByReplacing(text, u"\\\\", backslashPlaceholder);
  text = kq_stringByReplacing(text, u"$", u"\\$");
  for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
    text = kq_stringByReplacing(text, String{u'\\', digit}, String{u'$', digit});
  }
  text = kq_stringByReplacing(text, backslashPlaceholder, u"\\");
  return text;
}

// Renames the identifier and parameters first, as the helpers look up format-7 keys, then chooses
// by the new identifier: a compound block, a style split, an insert, or the single renamed atom.
// The result may be empty or hold several atoms, so callers must not pair old and new atoms by
// position.
std::vector<QV7ActionAtom> QV6ActionAtom::convertedAtomArray() const {
  QV7ActionAtom atom;
  const Table& identifiers = actionTokenDictionary();
  if (const auto mapped = identifiers.find(identifier); mapped != identifiers.end()) {
    atom.identifier = mapped->second;
  } else {
    platform::Log::system("Warning: could not find v7Identifier for [" + toUtf8(identifier) + "]");
    atom.identifier = identifier;
  }
  atom.enabled = enabled;
  atom.showNote = showNote;
  atom.userNote = userNote;
  atom.collapsed = collapsed;
  atom.userSize = userSize;
  atom.parameters = convertedParameters(parameters);

  // A view into atom.identifier, valid until that string is assigned again. The insert branch does
  // so and returns on both of its paths, so no later comparison reads it.
  const StringView converted = atom.identifier;
  if (converted.starts_with(compoundPrefix)) return expandedAtom(atom);
  if (converted == setStyleMarker) return expandedSetStyleAtom(atom);
  if (converted == findTextInsertMarker) {
    atom.identifier = QV7Identifier::textInsert;
    if (boolForKey(atom.parameters, QV7ParamKey::useConditional)) {
      QV7ActionAtom condition(
          String(QV7Identifier::ifMatchText),
          {{String(QV7ParamKey::find), stringForKey(atom.parameters, QV7ParamKey::conditionalValue)},
           {String(QV7ParamKey::type), int64_t{0}},
           {String(QV7ParamKey::granularity), int64_t{0}},
           {String(QV7ParamKey::ignoreCase), false},
           {String(QV7ParamKey::regexFlags), int64_t{0}}});
      // The conditional keys need no erasing on this path, because the insert action copies only
      // the text value and where.
      return conditionalBlock(std::move(condition), atom);
    }
    atom.parameters.erase(String(QV7ParamKey::useConditional));
    atom.parameters.erase(String(QV7ParamKey::conditionalValue));
    return {std::move(atom)};
  }
  if (converted == QV7Identifier::find || converted == QV7Identifier::findMultiple) {
    // Set whatever the find's type; conditions get 0 instead. The template rewrite that follows
    // applies only when the type is not 0.
    atom.parameters[String(QV7ParamKey::regexFlags)] = int64_t{16};
    updateRegexReplaceStatement(atom);
  }
  return {std::move(atom)};
}

}  // namespace qv
