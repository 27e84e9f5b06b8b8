/*
 * Converts a format-7 cleaner by first flattening it and then rewriting the flat list in stages.
 * The constructor drives everything: appendSubroutine fills actionlist_, convertListActions
 * replaces that list, and the free passes edit each remaining atom in place. Only then is the list
 * rebuilt as a tree, on which convertResultModifiers works. The stages depend on their order,
 * because the early ones compare full "quorvane." identifiers and format-7 keys, while the last
 * two passes rewrite exactly those names. The flat list must stay balanced: each opened container
 * needs one "endlist" atom.
 */
#include "import/QV7CleanerImporter.h"

#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/CCBatchList.h"
#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "engine/QVMatchModifierOptions.h"
#include "helpers/KQStringUtil.h"
#include "helpers/StringUtilities.h"
#include "import/QV7Identifier.h"
#include "import/QV7ParamKey.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/Regex.h"
#include "platform/StringTable.h"

namespace qv {

namespace {

// Format-7 parameter keys that the current format does not have under the same name.
inline constexpr StringView fontPlainHyphen = u"font-plain";
// The hyphenated spellings have to be read before convertParameterKeys runs, since that pass turns
// "font-bold" into "font_bold".
inline constexpr StringView fontBoldHyphen = u"font-bold";
inline constexpr StringView fontItalicHyphen = u"font-italic";
inline constexpr StringView modifierCount = u"modifier_count";  // "modifier-count" after the key pass
inline constexpr StringView macroListUuid = u"#MACROLIST";

// The identifier is taken over in its format-7 form, because the later passes recognise atoms by
// it.
ActionAtomPtr convertAtom(const QV7ActionAtom& source) {
  ActionAtomPtr atom = QVActionAtom::make(source.identifier);
  atom->setShowDetails(source.expanded());
  atom->setImportedParameters(source.parameters);
  atom->setEnabled(source.enabled);
  atom->setComment(source.userNote);
  return atom;
}

// A value of another kind counts as missing, so callers have a single null case to handle.
const Value* parameterOfKind(const QVActionAtom& atom, StringView key, Value::Kind kind) {
  const Value* value = atom.paramValueForKey(key);
  return value && value->kind() == kind ? value : nullptr;
}

// An absent value stays distinct from a stored 0. convertMatchOptions relies on this: flags of 0
// give an empty option text, while missing flags leave the atom as it is.
std::optional<int64_t> integerParameter(const QVActionAtom& atom, StringView key) {
  const Value* value = atom.paramValueForKey(key);
  if (!value || !value->isInteger()) return std::nullopt;
  return value->integerOr();
}

// Keeps a stored false apart from an absent flag, which takeTypefaceFlag needs to choose between
// two spellings.
std::optional<bool> boolParameter(const QVActionAtom& atom, StringView key) {
  const Value* value = parameterOfKind(atom, key, Value::Kind::Bool);
  return value ? std::optional(value->boolOr()) : std::nullopt;
}

// Gives an empty text for a missing or non-text value, so a caller cannot tell these from a stored
// empty text.
String textParameter(const QVActionAtom& atom, StringView key) {
  const Value* value = parameterOfKind(atom, key, Value::Kind::String);
  return value ? *value->string() : String();
}

// Works on a copy and leaves the source atom unchanged. Without an integer count above 1 the atom
// only gets the plain find identifier and loses its count.
ActionAtomPtr convertRepeatingFind(const QVActionAtom& source) {
  ActionAtomPtr atom = source.copy();
  atom->setIdentifier(String(QV9Identifier::find));
  const std::optional<int64_t> occurrences = integerParameter(*atom, QV7ParamKey::occurrences);
  if (occurrences && *occurrences > 1) {
    // The find becomes a regular expression: a literal text must keep meaning itself.
    const bool wasRegex = integerParameter(*atom, QV7ParamKey::type) == 1;
    String text = textParameter(*atom, QV7ParamKey::find);
    if (!wasRegex) {
      text = platform::Regex::escapedPattern(text);
      // A literal replacement needs escaping too, since it is now read as a template. A missing or
      // non-text replacement is left alone.
      if (const Value* replace = parameterOfKind(*atom, QV7ParamKey::replace, Value::Kind::String)) {
        atom->setParameter(platform::Regex::escapedTemplate(*replace->string()), QV9ParamKey::replace);
      }
    }
    // The group makes the count apply to the whole text: "ab" with 3 occurrences gives
    // "(?:ab){3,}", whereas "ab{3,}" would repeat only the b. It is non-capturing, so the numbers
    // of groups already in a regular expression do not shift.
    atom->setParameter(u"(?:" + text + u"){" + fromUtf8(std::to_string(*occurrences)) + u",}", QV9ParamKey::find);
    atom->setParameter(Value(int64_t{0}), QV9ParamKey::granularity);
    // This is only a default. convertMatchOptions runs later and overwrites it with the inverse of
    // ignore_case when the atom has that flag as a boolean.
    atom->setParameter(Value(true), QV9ParamKey::matchCase);
    // The same value that the test above reads as a regular expression.
    atom->setParameter(Value(int64_t{1}), QV9ParamKey::type);
  }
  // Removed for every count: it is either part of the pattern by now or asks for no repetition.
  atom->removeParamValueForKey(QV7ParamKey::occurrences);
  return atom;
}

// The rows of a find array, or none unless it is a non-empty array of text-only dictionaries.
std::optional<std::vector<CCListItem>> batchRows(const Value* findArray) {
  // One unsuitable entry rejects the whole array, so a list is never built from part of the rows.
  if (!findArray || !findArray->isArray() || findArray->array()->empty()) return std::nullopt;
  std::vector<CCListItem> rows;
  for (const Value& entry : *findArray->array()) {
    if (!entry.isDictionary()) return std::nullopt;
    // Checks all values of the entry, not just the two used below. That is what allows find and
    // replace to be dereferenced as text once they are known to be present.
    for (const auto& [key, value] : *entry.dictionary()) {
      if (!value.isString()) return std::nullopt;
    }
    CCListItem row;
    const Value* find = entry.find(QV7ParamKey::find.rawValue);
    const Value* replace = entry.find(QV7ParamKey::replace.rawValue);
    // A missing key gives an empty cell rather than a rejected row, so the number of rows always
    // equals the number of entries.
    row.columnA = find ? *find->string() : String();
    row.columnB = replace ? *replace->string() : String();
    rows.push_back(std::move(row));
  }
  return rows;
}

// --- The atom passes, in the order they run.

void convertMatchOptions(QVActionAtom& atom) {
  // The two flags have opposite senses: ignore_case true becomes a match-case value of false. A
  // value that is not a boolean stays under its old key.
  if (const std::optional<bool> ignoreCase = boolParameter(atom, QV7ParamKey::ignoreCase)) {
    atom.setParameter(Value(!*ignoreCase), QV9ParamKey::matchCase);
    atom.removeParamValueForKey(QV7ParamKey::ignoreCase);
  }
  const std::optional<int64_t> flags = integerParameter(atom, QV7ParamKey::regexFlags);
  // Negative flags are not decoded and stay in the atom.
  if (flags && *flags >= 0) {
    // The table order fixes the order of the letters. Flags of 40 are 8 + 32 and give "s,w"; bits
    // that are not in the table have no effect on the text.
    static constexpr std::pair<int64_t, char16_t> letters[] = {{16, u'm'}, {8, u's'}, {32, u'w'}, {4, u'x'}};
    String options;
    for (const auto& [bit, letter] : letters) {
      if ((*flags & bit) == 0) continue;
      if (!options.empty()) options += u',';
      options += letter;
    }
    atom.setParameter(std::move(options), QV9ParamKey::regexOptions);
    atom.removeParamValueForKey(QV7ParamKey::regexFlags);
  }
}

// Sees the atoms made by appendSubroutine and convertListActions as well, because it runs over the
// finished flat list. The details flag set by convertAtom is replaced by the enabled state.
void convertDisplayFlags(QVActionAtom& atom) {
  if (atom.isContainer()) atom.setShowChildren(true);
  atom.setShowDetails(atom.enabled());
}

void convertBackColor(QVActionAtom& atom) {
  if (atom.identifier() == QV7Identifier::styleBackColor) atom.setIdentifier(String(QV9Identifier::styleTextBackColor));
}

// Three format-7 actions become one, and the command number keeps them apart:
// "quorvane.text.rightchars" turns into a substring action with command 1.
void convertSubstrings(QVActionAtom& atom) {
  static constexpr std::pair<StringView, int64_t> commands[] = {
      {QV7Identifier::textLeftChars, 0}, {QV7Identifier::textRightChars, 1}, {QV7Identifier::textMidChars, 2}};
  for (const auto& [identifier, command] : commands) {
    if (atom.identifier() != identifier) continue;
    atom.setIdentifier(String(QV9Identifier::textSubstring));
    atom.setParameter(Value(command), QV9ParamKey::cmd);
    return;
  }
}

// Takes the hyphenated flag, else the format's own underscored one; removes both spellings.
bool takeTypefaceFlag(QVActionAtom& atom, StringView hyphenated, StringView underscored) {
  // A hyphenated false wins over an underscored true; the second spelling is consulted only when
  // the first is not a boolean.
  std::optional<bool> flag = boolParameter(atom, hyphenated);
  if (!flag) flag = boolParameter(atom, underscored);
  // Both go, even if unused, or convertParameterKeys would carry a leftover flag into the result
  // beside the typeface number.
  atom.removeParamValueForKey(hyphenated);
  atom.removeParamValueForKey(underscored);
  return flag.value_or(false);
}

void convertTypefaces(QVActionAtom& atom) {
  // Other actions keep their font flags as ordinary parameters.
  if (atom.identifier() != QV7Identifier::styleTextFont && atom.identifier() != QV7Identifier::ifMatchFont) return;
  const bool plain = takeTypefaceFlag(atom, fontPlainHyphen, QV7ParamKey::fontPlain);
  const bool bold = takeTypefaceFlag(atom, fontBoldHyphen, QV7ParamKey::fontBold);
  const bool italic = takeTypefaceFlag(atom, fontItalicHyphen, QV7ParamKey::fontItalic);
  int64_t typeface = 1;
  // Plain overrides the other two flags. Bold with italic gives 4, but 1 as soon as plain is set
  // as well; no flag at all also gives 1.
  if (!plain) typeface = bold && italic ? 4 : bold ? 2 : italic ? 3 : 1;
  atom.setParameter(Value(typeface), QV9ParamKey::fontTypeface);
}

void convertLineOptions(QVActionAtom& atom) {
  // Each row maps one action to an add or remove action plus the side of the line, 0 for a prefix
  // and 1 for a suffix. So "quorvane.line.suffix.remove" becomes lineRemoveFrom with option 1.
  static constexpr std::tuple<StringView, StringView, int64_t> lines[] = {
      {QV7Identifier::linePrefixAdd, QV9Identifier::lineAddTo, 0},
      {QV7Identifier::linePrefixRemove, QV9Identifier::lineRemoveFrom, 0},
      {QV7Identifier::lineSuffixAdd, QV9Identifier::lineAddTo, 1},
      {QV7Identifier::lineSuffixRemove, QV9Identifier::lineRemoveFrom, 1}};
  for (const auto& [from, to, option] : lines) {
    if (atom.identifier() != from) continue;
    atom.setIdentifier(String(to));
    atom.setParameter(Value(option), QV9ParamKey::option);
    return;
  }
}

void convertSortDirection(QVActionAtom& atom) {
  if (atom.identifier() != QV7Identifier::lineSort) return;
  // A missing or non-integer direction compares unequal to 1 and gives false, so the parameter is
  // always written for a sort.
  atom.setParameter(Value(integerParameter(atom, QV7ParamKey::direction) == 1), QV9ParamKey::reversed);
  atom.removeParamValueForKey(QV7ParamKey::direction);
}

void convertColors(QVActionAtom& atom) {
  // Both keys write the same target, so the line color, read second, wins when both can be
  // decoded.
  for (const StringView key : {StringView(QV7ParamKey::color), StringView(QV7ParamKey::lineColor)}) {
    const Value* data = parameterOfKind(atom, key, Value::Kind::Data);
    if (!data) continue;
    const std::optional<Color> color = kq_colorFromData(data->data());
    // Data that cannot be decoded remains under its format-7 key.
    if (!color) continue;
    atom.setParameter(kq_hexColor(*color), QV9ParamKey::hexColor);
    atom.removeParamValueForKey(key);
  }
}

// Hyphens are replaced before the renames, so "start-pos" and "start_pos" both end up as the
// current start key. The renames compare the whole key, not a part of it.
String convertedParameterKey(StringView key) {
  String converted(key);
  for (char16_t& unit : converted) {
    if (unit == u'-') unit = u'_';
  }
  if (converted == QV7ParamKey::textValue.rawValue) return String(QV9ParamKey::text);
  if (converted == QV7ParamKey::startPos.rawValue) return String(QV9ParamKey::start);
  if (converted == QV7ParamKey::resultPattern.rawValue) return String(QV9ParamKey::pattern);
  return converted;
}

// Builds a new dictionary, since keys cannot be changed while iterating over them. Two keys that
// convert to the same name leave one entry, the one visited last.
void convertParameterKeys(QVActionAtom& atom) {
  Value::Dictionary converted;
  for (const auto& [key, value] : atom.parameters()) converted[convertedParameterKey(key)] = value;
  atom.setImportedParameters(std::move(converted));
}

// Has to be the last pass, as the others match prefixed names. It gives
// "quorvane.modify.results.skip" the form "modify.results.skip", which convertResultModifiers
// looks for.
void stripIdentifierPrefix(QVActionAtom& atom) {
  String identifier = atom.identifier();
  if (!identifier.starts_with(QV7Identifier::prefix)) return;
  identifier = kq_stringByReplacing(identifier, QV7Identifier::prefix, u"");
  atom.setIdentifier(std::move(identifier));
}

// The line conditional is left out on purpose: appendSubroutine tracks it as open, but not as a
// container.
bool opensContainerBlock(StringView identifier) {
  return identifier == QV7Identifier::ifMatchText || identifier == QV7Identifier::ifMatchFont ||
         identifier == QV7Identifier::ifMatchAttribute;
}

}  // namespace

QV7CleanerImporter::QV7CleanerImporter(const Value::Dictionary& dictionary) : quorvane9_(QV9Cleaner::make()) {
  const QV7Cleaner quorvane7 = QV7Cleaner::makeWithDictionary(dictionary);
  // An empty uuid must not replace the one the new cleaner already has.
  if (!quorvane7.uuid.empty()) quorvane9_->setUuid(quorvane7.uuid);
  quorvane9_->setName(quorvane7.name);
  const int64_t revision = quorvane7.revision;
  // Adding 1 to the largest value would be signed overflow, which is undefined behaviour.
  quorvane9_->setRevision(revision == std::numeric_limits<int64_t>::max() ? revision : revision + 1);
  quorvane9_->setInfoAuthor(quorvane7.author);
  quorvane9_->setInfoComment(quorvane7.userDescription);

  // Opens the root container; the last "endlist" appended below closes it.
  actionlist_.push_back(QVActionAtom::make(QV9Identifier::cleanerActions));
  appendSubroutine(quorvane7.mainSubroutine);
  if (!quorvane7.subList.empty()) {
    actionlist_.push_back(QVActionAtom::make(QV9Identifier::runtimeGroup,
                                             {{String(QV9ParamKey::name), platform::localizedString(u"Macros")},
                                              {String(QV9ParamKey::uuid), String(macroListUuid)}}));
    for (const QV7Subroutine& subroutine : quorvane7.subList) {
      actionlist_.push_back(QVActionAtom::make(
          QV9Identifier::runtimeMacro,
          {{String(QV9ParamKey::name), subroutine.name}, {String(QV9ParamKey::uuid), subroutine.uuid}}));
      // Every conditional opened inside is closed when this returns, so the next "endlist" closes
      // the macro and not a conditional left open in it.
      appendSubroutine(subroutine);
      actionlist_.push_back(QVActionAtom::make(QV9Identifier::endlist));
    }
    actionlist_.push_back(QVActionAtom::make(QV9Identifier::endlist));
  }
  actionlist_.push_back(QVActionAtom::make(QV9Identifier::endlist));

  // Comes before the passes so that the list definitions and finds it creates go through them too.
  convertListActions();
  for (const ActionAtomPtr& atom : actionlist_) {
    convertMatchOptions(*atom);
    convertDisplayFlags(*atom);
    convertBackColor(*atom);
    convertSubstrings(*atom);
    convertTypefaces(*atom);
    convertLineOptions(*atom);
    convertSortDirection(*atom);
    convertColors(*atom);
    convertParameterKeys(*atom);
    stripIdentifierPrefix(*atom);
  }

  // Without a root the cleaner keeps the core action it was made with, and the output dictionary
  // is still filled.
  if (ActionAtomPtr root = QVActionAtom::unflattenWithAtomlist(actionlist_)) {
    quorvane9_->setCoreAction(std::move(root));
    // Needs the parent and child links, and reads the tree from the cleaner, so the root must be
    // set first.
    convertResultModifiers();
  }
  outDictionary_ = quorvane9_->dictionary();

  platform::Log::out("Input:\n\n" + platform::writeXmlPropertyList(Value(dictionary)) + "\n\nOutput:\n" +
                     platform::writeXmlPropertyList(Value(outDictionary_)));
}

// Format 7 closes a conditional with an if-end atom; the current format closes every container
// with "endlist". Conditionals are matched per subroutine, so a block never spans two of them.
void QV7CleanerImporter::appendSubroutine(const QV7Subroutine& subroutine) {
  std::vector<bool> openBlocks;  // per open conditional: whether it is a container now
  for (const QV7ActionAtom& source : subroutine.items) {
    if (source.identifier == QV7Identifier::ifEnd) {
      if (openBlocks.empty()) continue;
      // For a line conditional inside a text conditional the stack is {true, false}: the first
      // if-end pops false and adds nothing, the second pops true and adds the "endlist".
      if (openBlocks.back()) actionlist_.push_back(QVActionAtom::make(QV9Identifier::endlist));
      openBlocks.pop_back();
      continue;
    }
    if (opensContainerBlock(source.identifier)) openBlocks.push_back(true);
    if (source.identifier == QV7Identifier::ifMatchTextLine) openBlocks.push_back(false);
    actionlist_.push_back(convertAtom(source));
  }
  // The order does not matter because the closing atoms are alike; only their number has to match
  // the containers still open.
  for (const bool container : openBlocks) {
    if (container) actionlist_.push_back(QVActionAtom::make(QV9Identifier::endlist));
  }
}

void QV7CleanerImporter::convertListActions() {
  ActionAtomList converted;
  converted.reserve(actionlist_.size());
  const auto append = [&converted](ActionAtomList atoms) {
    for (ActionAtomPtr& atom : atoms) converted.push_back(std::move(atom));
  };
  for (ActionAtomPtr& atom : actionlist_) {
    // May refer to the atom's own string, so it must not be read after setIdentifier or after the
    // atom is moved. The exclusive branches ensure that.
    const String& identifier = atom->identifier();
    if (identifier == QV7Identifier::findRepeating) {
      converted.push_back(convertRepeatingFind(*atom));
    } else if (identifier == QV7Identifier::findMultiple) {
      // Yields two atoms in place of one, or none when the rows are unusable.
      append(convertMultipleFind(*atom, QV9Identifier::find, false));
    } else if (identifier == QV7Identifier::findMultipleAssignLinks) {
      append(convertMultipleFind(*atom, QV9Identifier::findAssignLinks, false));
    } else if (identifier == QV7Identifier::findMultipleTemplate) {
      append(convertMultipleFind(*atom, QV9Identifier::find, true));
    } else {
      if (identifier == QV7Identifier::runWorkflow) {
        atom->setIdentifier(String(QV9Identifier::runtimeWorkflow));
      } else if (identifier == QV7Identifier::runGosub) {
        atom->setIdentifier(String(QV9Identifier::runtimeApplyMacro));
      } else if (identifier == QV7Identifier::applyCleanerStatic) {
        atom->setIdentifier(String(QV9Identifier::applyCleaner));
      }
      converted.push_back(std::move(atom));
    }
  }
  actionlist_ = std::move(converted);
}

// A template find keeps its own replacement with the placeholders turned into list variables.
ActionAtomList QV7CleanerImporter::convertMultipleFind(const QVActionAtom& atom, StringView identifier,
                                                       bool keepsReplace) {
  const std::optional<std::vector<CCListItem>> rows = batchRows(atom.paramValueForKey(QV7ParamKey::findArray));
  // Returns before a number is taken, so dropped atoms leave no gap in the list names.
  if (!rows) return {};
  CCBatchList list;
  list.list = *rows;
  list.name = u"List " + fromUtf8(std::to_string(listNumber_));
  ++listNumber_;
  ActionAtomPtr definition = QVActionAtom::make(
      QV9Identifier::runtimeDefineList,
      {{String(QV9ParamKey::batchList), list.dictionary()}, {String(QV9ParamKey::listName), list.name}});

  // The copy carries over whatever is not replaced below. The rows are removed because they now
  // live in the definition, and the shared list name ties the two atoms together.
  ActionAtomPtr find = atom.copy();
  find->setIdentifier(String(identifier));
  find->removeParamValueForKey(QV7ParamKey::findArray);
  find->removeParamValueForKey(QV7ParamKey::columnSizes);
  find->setParameter(list.name, QV9ParamKey::listName);
  find->setParameter(String(u"$v{A}"), QV9ParamKey::find);
  String replace(u"$v{B}");
  if (keepsReplace) {
    // A missing template gives an empty replacement, not the second column. With "{key}: {value1}"
    // the result is "$v{A}: $v{B}".
    replace = textParameter(atom, QV7ParamKey::replace);
    replace = kq_stringByReplacing(replace, u"{key}", u"$v{A}");
    replace = kq_stringByReplacing(replace, u"{value1}", u"$v{B}");
    replace = kq_stringByReplacing(replace, u"{value2}", u"$v{C}");
    replace = kq_stringByReplacing(replace, u"{value3}", u"$v{D}");
  }
  find->setParameter(std::move(replace), QV9ParamKey::replace);
  // The definition goes first, so the list precedes the find that names it.
  return {std::move(definition), std::move(find)};
}

void QV7CleanerImporter::convertResultModifiers() {
  const ActionAtomList conditionals = quorvane9_->coreAction()->matchingIdentifierWithList(
      {QV9Identifier::ifMatchFont, QV9Identifier::ifMatchText, QV9Identifier::ifMatchAttribute});
  for (const ActionAtomPtr& conditional : conditionals) {
    QVMatchModifierOptions options;
    ActionAtomList kept;
    // Only direct children are examined. When a modifier occurs twice, the later count wins; one
    // without an integer count sets 0.
    for (const ActionAtomPtr& child : conditional->children()) {
      const String& identifier = child->identifier();
      const int64_t count = integerParameter(*child, modifierCount).value_or(0);
      if (identifier == u"modify.results.invert") {
        options.invertMatch = true;
      } else if (identifier == u"modify.results.skip") {
        options.skipMatches = count;
      } else if (identifier == u"modify.results.limit") {
        options.limitMatches = count;
      } else {
        kept.push_back(child);
      }
    }
    // Written even when the conditional had no modifiers, in which case the options keep their
    // defaults.
    conditional->setParameter(Value(options.dictionary()), QV9ParamKey::resultModifierOptions);
    // The children are replaced only after the loop over them has finished.
    conditional->setChildren(std::move(kept));
  }
}

}  // namespace qv
