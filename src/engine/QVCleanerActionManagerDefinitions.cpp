/*
 * Supplies the built-in action kinds as nested dictionaries of plain values, to be read by the
 * action registry. The group functions pass their rows through one helper, which decides which
 * keys an entry gets, and return a fresh dictionary each time. The first request for the catalogue
 * runs the six group functions, merges their results and keeps the merged dictionary until the
 * program ends. Nothing here checks a row against its editor, so a parameter name, its value kind
 * and the layout named beside it have to be changed together with the code that reads them.
 */
#include "engine/QVCleanerActionManagerDefinitions.h"

namespace qv {

namespace {

using Parameters = Value::Dictionary;

// One definition as the tables give it; an empty class or layout name is left out, so the
// registry's default applies.
struct Definition {
  // The tables fill these fields by position. The class and layout names share a type, so swapping
  // the two fields would still compile and would exchange them in each row.
  StringView editorClass;
  StringView nibName;
  bool compact = false;
  Parameters parameters;
  // Last and defaulted, so that a row can stop after its parameters.
  StringView identifier = {};
};

// Files one row under its key. The class, layout and identifier are written when given, while
// "parameters" and "compact" are always present. Because emplace keeps what is already there, a
// key repeated within one group would keep its first definition.
void define(Value::Dictionary& group, StringView key, Definition definition) {
  Value::Dictionary entry;
  if (!definition.editorClass.empty()) entry.emplace(u"class", definition.editorClass);
  if (!definition.nibName.empty()) entry.emplace(u"nibname", definition.nibName);
  if (!definition.identifier.empty()) entry.emplace(u"identifier", definition.identifier);
  entry.emplace(u"parameters", std::move(definition.parameters));
  entry.emplace(u"compact", definition.compact);
  group.emplace(String(key), std::move(entry));
}

// Default goes in the class column and Derived in the layout column, to show which fallback a row
// relies on. The row "text.wrap" uses both, and the registry's naming rule then gives it the
// layout "action-text-wrap".
constexpr StringView Default = u"";
constexpr StringView Derived = u"";
constexpr bool Compact = true;
constexpr bool Full = false;
// A Value of the string kind, not a Value without content: a new atom has the parameter from the
// start, with the kind its editor will store.
const Value Empty{String()};

// The parameters "find", "find.regex" and "find.delete" have in common. Each call builds a new
// dictionary, so a caller may add keys without changing the other rows.
Parameters findParameters(int64_t type) {
  return {{u"type", type},         {u"find", Empty},        {u"replace", Empty}, {u"granularity", 0},
          {u"match_case", false}, {u"regex_options", u"m"}, {u"list_name", Empty}};
}

// Underline and strikethrough share one layout, so both must offer the same parameter keys.
Parameters lineStyleParameters() {
  return {{u"line_pattern", 0}, {u"line_style", 0}, {u"hexcolor", u"#000000"}, {u"line_byword", false}};
}

}  // namespace

// The static is filled by the first call and never reassigned, so references into the catalogue
// stay valid between calls.
const Value::Dictionary& QVCleanerActionManagerDefinitions::actionDictionary() {
  static const Value::Dictionary catalogue = [] {
    Value::Dictionary all;
    // The braces make an initializer list, whose elements are const. The loop variable must
    // therefore be a copy: through a const reference the move below would turn into a copy of each
    // definition.
    for (auto group : {defineRuntimeActions(), defineFindActions(), defineTextActions(), defineStyleActions(),
                       defineConditionalActions(), defineLineActions()}) {
      // If two groups defined the same key, the later group would win, the reverse of what define
      // does within a group. The groups share no key at present, so their order does not change
      // the result.
      for (auto& [key, definition] : group) all.insert_or_assign(key, std::move(definition));
    }
    return all;
  }();
  return catalogue;
}

Value::Dictionary QVCleanerActionManagerDefinitions::defineRuntimeActions() {
  Value::Dictionary group;
  define(group, u"runtime.usernote", {Default, Derived, Full, {{u"text", Empty}}});
  define(group, u"runtime.applymacro", {u"QVApplyMacroAction", Derived, Compact, {{u"name", Empty}, {u"uuid", u"##"}}});
  // The template sits where the script action reads its program and defines the functions it calls,
  // so a new Script action runs as it stands (it leaves the text as it is).
  define(group, u"runtime.javascript",
         {u"QVCleanerAction", Derived, Full,
          {{u"script", u"function textOptions()\n{\n}\n\nfunction textHandler(text)\n{\n\treturn text;\n}\n"}}});
  // The layout equals the one the key would derive. Being written out, it stays the same if the
  // key is renamed.
  define(group, u"runtime.workflow",
         {u"QVRunWorkflowAction", u"action-runtime-workflow", Compact, {{u"workflow_name", Empty}}});
  // The uuid has to remain a placeholder here. The catalogue is shared, so a real uuid in this row
  // would be repeated in each atom made from it.
  define(group, u"runtime.group",
         {u"QVNamedBaseAction", u"action-runtime-named", Compact, {{u"name", u"Group Name"}, {u"uuid", u"##"}}});
  define(group, u"runtime.repeat", {Default, u"action-runtime-repeat", Compact, {{u"cmd", 0}, {u"count", 1}}});
  define(group, u"runtime.macro",
         {u"QVNamedBaseAction", u"action-runtime-named", Compact, {{u"name", u"Macro Name"}, {u"uuid", u"##"}}});
  define(group, u"runtime.definelist",
         {u"QVDefineListAction", u"action-basic", Compact, {{u"list_name", u"List Name"}}});
  define(group, u"runtime.processlist", {Default, u"action-runtime-processlist", Compact, {{u"list_name", Empty}}});
  define(group, u"runtime.shellscript", {Default, Derived, Full, {{u"shell_path", u"/bin/bash"}}});
  define(group, u"applycleaner",
         {u"QVApplyCleanerAction", u"action-basic", Compact, {{u"cleaner_name", u"#SCRUB"}}});
  // The same definition as the row above under a second key. No identifier is given, so new atoms
  // keep "applycleaner.static" and can be told apart from "applycleaner" atoms.
  define(group, u"applycleaner.static",
         {u"QVApplyCleanerAction", u"action-basic", Compact, {{u"cleaner_name", u"#SCRUB"}}});
  return group;
}

Value::Dictionary QVCleanerActionManagerDefinitions::defineFindActions() {
  constexpr StringView editor = u"QVCleanerFindAction";
  Value::Dictionary group;
  define(group, u"find", {editor, Derived, Full, findParameters(0)});
  // Differs from "find" in its parameters by type 1 instead of 0. The layout must be named,
  // because the key would derive "action-find-regex".
  define(group, u"find.regex", {editor, u"action-find", Full, findParameters(1), u"find"});
  Parameters deleteParameters = findParameters(0);
  deleteParameters.emplace(u"capture_group", 0);
  define(group, u"find.delete", {editor, Derived, Full, std::move(deleteParameters)});
  // Listed in full because it has no granularity or regex_options and starts with its own find and
  // replace texts. Adding those to the shared set with emplace would have no effect, since both
  // keys exist there.
  define(group, u"find.assignlinks",
         {editor, u"action-find", Full,
          {{u"list_name", Empty},
           {u"find", u"$v{A}"},
           {u"replace", u"$v{B}"},
           {u"type", 0},
           {u"match_case", false},
           {u"createlinks", true}}});
  return group;
}

Value::Dictionary QVCleanerActionManagerDefinitions::defineLineActions() {
  Value::Dictionary group;
  define(group, u"line.addto", {u"QVLinesActionUI", u"action-line-addto", Full, {{u"text", Empty}, {u"option", 0}}});
  define(group, u"line.removefrom",
         {u"QVLinesActionUI", u"action-line-removefrom", Full, {{u"text", Empty}, {u"option", 0}}});
  define(group, u"line.sort",
         {Default, u"action-line-sort", Full,
          {{u"reversed", false},
           {u"match_case", false},
           {u"skip_whitespace", false},
           {u"ignore_diacritic", false},
           {u"numeric", false},
           {u"use_regex", false},
           {u"pattern", Empty},
           {u"template", Empty}}});
  return group;
}

Value::Dictionary QVCleanerActionManagerDefinitions::defineStyleActions() {
  constexpr StringView color = u"QVCleanerColorAction";
  constexpr StringView font = u"QVSetFontAction";
  Value::Dictionary group;
  // Both colour rows use one layout and one parameter key and differ in the starting colour. The
  // derived names would be two separate layouts, so the shared one is given.
  define(group, u"style.text.color", {color, u"action-style-color", Compact, {{u"hexcolor", u"#000000"}}});
  define(group, u"style.text.backcolor", {color, u"action-style-color", Compact, {{u"hexcolor", u"#FFFFFF"}}});
  define(group, u"style.text.underline", {color, u"action-style-text-line", Compact, lineStyleParameters()});
  define(group, u"style.text.strikethru", {color, u"action-style-text-line", Compact, lineStyleParameters()});
  define(group, u"style.attribute.remove", {Default, Derived, Compact, {{u"attribute_tag", 100}}});
  define(group, u"style.text.font",
         {font, u"action-basic", Compact,
          {{u"use_family", true},
           {u"font_family", u"Helvetica"},
           {u"use_typeface", true},
           {u"font_typeface", 1},
           {u"use_size", true},
           {u"font_size", 12}}});
  // Has the same editor and layout as "style.text.font" but other keys: use_fontname and font_name
  // replace the family and typeface pairs. Code that reads either kind must allow for the absent
  // keys.
  define(group, u"style.text.exactfont",
         {font, u"action-basic", Compact,
          {{u"use_fontname", true}, {u"font_name", u"HelveticaNeue"}, {u"use_size", true}, {u"font_size", 12}}});
  define(group, u"style.text.superscript", {Default, u"action-style-text-script", Compact, {{u"script_type", 0}}});
  define(group, u"style.text.adjustsize",
         {Default, Derived, Compact, {{u"adjust_type", 1}, {u"use_size", true}, {u"font_size", 0}}});
  return group;
}

Value::Dictionary QVCleanerActionManagerDefinitions::defineConditionalActions() {
  Value::Dictionary group;
  // Not built from the shared find parameters: it has no replace or list_name, and it adds
  // capture_group.
  define(group, u"if.match.text",
         {u"QVCleanerFindAction", Derived, Full,
          {{u"find", Empty},
           {u"granularity", 0},
           {u"capture_group", 0},
           {u"type", 0},
           {u"match_case", 0},
           {u"regex_options", u"m"}}});
  define(group, u"if.match.text.processlines",
         {Default, u"action-basic", Compact, {{u"skip_whitespace", false}, {u"count", 1}}});
  // The three use_ values start as false, where "style.text.font" starts them as true. The values
  // beside them are filled in all the same.
  define(group, u"if.match.font",
         {u"QVMatchFontAction", Derived, Full,
          {{u"use_family", false},
           {u"font_family", u"Helvetica"},
           {u"use_typeface", false},
           {u"font_typeface", 1},
           {u"use_size", false},
           {u"font_size", 13}}});
  define(group, u"if.match.attribute", {Default, Derived, Full, {{u"attribute_tag", 100}}});
  return group;
}

Value::Dictionary QVCleanerActionManagerDefinitions::defineTextActions() {
  Value::Dictionary group;
  define(group, u"text.copytoclip", {Default, u"action-basic", Compact, {{u"noparams", true}}});
  // The two _append values and handle_vscase are integers. Writing true for 1 would change the
  // kind of value that new atoms hold.
  define(group, u"text.titlecase",
         {Default, Derived, Full,
          {{u"small_words_append", 1},
           {u"small_words_list", Empty},
           {u"handle_vscase", 0},
           {u"special_words_append", 1},
           {u"special_words_list", Empty}}});
  define(group, u"text.wrap", {Default, Derived, Compact, {{u"wrap_amount", 65}}});
  // Starts with type 1, whereas the other rows with a find text, apart from "find.regex", start
  // with 0.
  define(group, u"text.extract",
         {u"QVExtractTextAction", Derived, Full,
          {{u"type", 1},
           {u"find", Empty},
           {u"match_case", false},
           {u"regex_options", u"m"},
           {u"append_result", false},
           {u"capture_group", 0},
           {u"options", 0}}});
  define(group, u"text.delete", {Default, u"action-basic", Compact, {{u"noparams", 1}}});
  define(group, u"text.performservice", {u"QVPerformServiceActionUI", Derived, Full, {{u"name", Empty}}});
  define(group, u"text.tag", {u"QVTagTextAction", Derived, Compact, {{u"open_tag", Empty}, {u"close_tag", Empty}}});
  define(group, u"text.substring",
         {u"QVSubstringAction", Derived, Compact, {{u"cmd", 0}, {u"count", 1}, {u"start", 0}}});
  define(group, u"text.insert", {Default, Derived, Full, {{u"where", 0}, {u"text", Empty}}});
  // The backslashes are C++ escapes; the stored pattern has plain double quotes around {link}.
  define(group, u"text.hyperlinks2text", {Default, Derived, Full, {{u"pattern", u"<a href=\"{link}\">{text}</a>"}}});
  // The wrap_amount of 65 is separate from the one in "text.wrap"; changing one leaves the other.
  define(group, u"text.quote",
         {Default, Derived, Full,
          {{u"quote_level", 1},
           {u"quote_prefix", u" "},
           {u"quote_marker", u">"},
           {u"quote_postfix", u" "},
           {u"wrap_amount", 65}}});
  return group;
}

}  // namespace qv
