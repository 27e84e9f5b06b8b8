/*
 * Turns a fixed table of group rows into shared Group objects when a BaseGroups is constructed.
 * Each row's entry strings pass through builtinEntry, which makes separators and labels directly
 * and asks tokenName for the display name and description of the rest. Names are therefore
 * resolved once, at construction, and the groups keep those strings afterwards. The order of the
 * rows and of the strings within a row becomes the order of the groups and their items, so
 * reordering the table reorders what callers receive.
 */
#include "library/BaseGroups.h"

#include <initializer_list>

#include "library/IGroupNameInfo.h"
#include "platform/StringTable.h"

namespace qv {

namespace {

// One row of the table. It owns no text: the views point at string literals and the entries at an
// array that lives as long as the table.
struct GroupRow {
  StringView uuid;
  StringView nameKey;  // empty: the built-in group name of the uuid
  std::initializer_list<StringView> entries;
};

// Returns a reference to one static table, made on first call. Static storage matters here,
// because an initializer_list doesn't own its elements; the backing arrays, nested ones included,
// last only because the list they initialise is static.
const std::initializer_list<GroupRow>& groupTable() {
  // A token may stand in several rows: "#QUOTE_TEXT" is in "##Standard", "##Email" and
  // "##TextQuoting", and each group gets its own item for it. "#SPACER" may repeat within a row,
  // as it does four times in "##Email".
  static const std::initializer_list<GroupRow> table = {
      {u"##Standard", u"",
       {u"#SCRUB", u"#MYSCRUB", u"#REMOVE_EXTRA_SPACES", u"#REMOVE_FORWARDING_CHARS",
        u"#REMOVE_ALL_TABS", u"#MAKE_PARAGRAPHS", u"#REMOVE_EXTRA_RETURNS", u"#UPPERCASE",
        u"#LOWERCASE", u"#CAPITALIZE_SENTENCES", u"#TITLE_CASE1", u"#CAPITALIZE_WORDS",
        u"#CAPITALIZE_COMMON_TECH_NAMES", u"#SPACER", u"#STRAIGHTEN_QUOTES", u"#SMARTEN_QUOTES",
        u"#EXTRACT_TEXT_FROM_HTML", u"#REWRAP_TEXT", u"#QUOTE_TEXT", u"#NETTEXT"}},
      {u"##Email", u"Email",
       {u"#SCRUB", u"#MYSCRUB", u"#SPACER", u"#MAKE_PARAGRAPHS", u"#REMOVE_FORWARDING_CHARS",
        u"#REMOVE_EXTRA_SPACES", u"#SPACER", u"#REWRAP_TEXT", u"#QUOTE_TEXT",
        u"#QUOTE_BASED_FIRST_LINE", u"#INCREASE_QUOTE_LEVEL", u"#SPACER", u"#QUOTE_L1",
        u"#QUOTE_L2", u"#WRAP_AT_60", u"#WRAP_AT_70", u"#SPACER", u"#NETTEXT"}},
      {u"##Typographical", u"Typographical",
       {u"#ELLIPSIS_TO_3PERIODS", u"#EM_DASH_TO_2HYPHENS", u"#EN_DASH_TO_SPACE_DASH_SPACE",
        u"#3PERIODS_TO_ELLIPSIS", u"#2HYPHENS_TO_EM_DASH", u"#SPACE_DASH_SPACE_TO_EN_DASH",
        u"#ENABLE_LIGATURES", u"#DISABLE_LIGATURES"}},
      {u"##CaseConversions", u"Case Conversions",
       {u"#UPPERCASE", u"#LOWERCASE", u"#CAPITALIZE_SENTENCES", u"#CAPITALIZE_SENTENCES_ALT",
        u"#TITLE_CASE1", u"#CAPITALIZE_WORDS", u"#CAPITALIZE_COMMON_TECH_NAMES",
        u"#CAPITALIZE_LINES", u"#MACOS_NAME_FIX"}},
      {u"##TextQuoting", u"Text Quoting",
       {u"#QUOTE_TEXT", u"#QUOTE_L1", u"#QUOTE_L2", u"#QUOTE_L3", u"#QUOTE_L4",
        u"#QUOTE_BASED_FIRST_LINE", u"#INCREASE_QUOTE_LEVEL"}},
      {u"##Dates", u"Dates",
       {u"#NORMALIZE_DATE_SHORTFORM", u"#NORMALIZE_DATE_MEDIUMFORM", u"#NORMALIZE_DATE_LONGFORM",
        u"#NORMALIZE_DATE_FULLFORM", u"#DATEFORMAT_US", u"#DATEFORMAT_UK",
        u"#DATEFORMAT_YEARFIRST", u"#DATENOW"}},
      {u"##RemoveExtraneous", u"Remove Extraneous",
       {u"#REMOVE_ALL_TABS", u"#REMOVE_ALL_SPACES", u"#REMOVE_ALL_WHITESPACE",
        u"#REMOVE_CONTROL_CHARS", u"#REMOVE_EXTRA_RETURNS", u"#STRIP_GT_1CR", u"#STRIP_GT_1SPACE",
        u"#STRIP_GT_1TAB", u"#STRIP_GT_2CR", u"#STRIP_GT_2SPACE", u"#STRIP_GT_2TAB",
        u"#STRIP_QUOTING_CHARS", u"#MULTIPLE_CR_TO_1CR", u"#MULTIPLE_CR_TO_2CR",
        u"#REMOVE_DUPLICATE_LINES", u"#REMOVE_LINENUMBERS"}},
      {u"##ParagraphRulers", u"Paragraph Rulers",
       {u"#PARAGRAPH_SINGLESPACE", u"#PARAGRAPH_ALIGN_LEFT", u"#PARAGRAPH_ALIGN_RIGHT",
        u"#PARAGRAPH_ALIGN_CENTER", u"#PARAGRAPH_ALIGN_FULL", u"#PARAGRAPH_CLEARTABSTOPS"}},
      {u"##Markdown", u"Markdown",
       {u"#MARKDOWN_TEXT", u"#HTML_TO_MARKDOWN_TEXT", u"#MIXED_MARKDOWN", u"#SPACER",
        u"#MARKDOWN_TEXT_APPEND", u"#MARKDOWN_TEXT_PREVIEW"}},
      {u"##HTML", u"HTML",
       {u"#EXTRACT_TEXT_FROM_HTML", u"#HTML_SMARTEN_QUOTES", u"#SPACER", u"#HTML_ENTITY_TO_TEXT",
        u"#TEXT_TO_NAMED_HTML_ENTITY", u"#TEXT_TO_NAMED_HTML_ENTITY_ALT",
        u"#TEXT_TO_NUMERIC_HTML_ENTITY", u"#ALL_TEXT_TO_NUMERIC_HTML_ENTITIES", u"#SPACER",
        u"#HTML_CREATE_OL", u"#HTML_CREATE_UL", u"#HTML_TAG_BOLD", u"#HTML_TAG_STRONG",
        u"#HTML_TAG_ITALIC", u"#HTML_TAG_UNDERLINE", u"#HTML_TAG_EMPHASIZED",
        u"#HTML_TAG_PREFORMATTED", u"#HTML_TAG_BREAK", u"#HTML_TAG_HORIZONTAL_RULE",
        u"#HTML_TAG_DIV", u"#HTML_TAG_PARAGRAPH", u"#HTML_TAG_SPAN", u"#HTML_TAG_BLOCKQUOTE",
        u"#HTML_TAG_CITE", u"#HTML_TAG_H1", u"#HTML_TAG_H2", u"#HTML_TAG_H3", u"#HTML_TAG_H4",
        u"#HTML_TAG_H5", u"#HTML_TAG_H6", u"#HTML_TAG_UL", u"#HTML_TAG_OL", u"#HTML_TAG_LI",
        u"#SPACER", u"#HTML_TAG_TABLE", u"#HTML_TAG_TABLEROW", u"#HTML_TAG_TABLECELL",
        u"#HTML_TAG_LINK"}},
      {u"##BBCodes", u"BBCodes",
       {u"#BBCODE_TAG_BOLD", u"#BBCODE_TAG_ITALIC", u"#BBCODE_TAG_UNDERLINE",
        u"#BBCODE_TAG_STRIKETHROUGH", u"#BBCODE_TAG_CENTERTEXT", u"#BBCODE_TAG_QUOTE",
        u"#BBCODE_TAG_IMAGE", u"#BBCODE_TAG_CODE", u"#BBCODE_TAG_UL", u"#BBCODE_TAG_OL",
        u"#BBCODE_TAG_LI", u"#BBCODE_TAG_TABLE", u"#BBCODE_TAG_TABLEROW",
        u"#BBCODE_TAG_TABLEHEADERCELL", u"#BBCODE_TAG_TABLECELL", u"#BBCODE_TAG_YOUTUBE",
        u"#BBCODE_TAG_GOOGLEVIDEO"}},
      {u"##Plist", u"Plist",
       {u"#PLIST_TAG_ARRAY", u"#PLIST_TAG_DICTIONARY", u"#PLIST_TAG_KEY", u"#PLIST_TAG_STRING",
        u"#PLIST_TAG_INTEGER", u"#PLIST_TAG_FLOAT", u"#PLIST_TAG_TRUE", u"#PLIST_TAG_FALSE"}},
  };
  return table;
}

// Makes the item for one table string. For "#SCRUB" the name is looked up under "#SCRUB" and the
// description under "#SCRUB_DESCRIPTION"; when no table has the latter, that key itself becomes
// the description.
GroupItem builtinEntry(StringView entry) {
  // Labels and spacers must leave here, before the lookups, or they would become token items. A
  // label is recognised by its prefix because its text follows it, a spacer only by the whole
  // string.
  if (entry.starts_with(LabelToken) || entry == SpacerToken) return itemFromListToken(entry);
  String token(entry);
  return makeTokenItem(token, BaseGroups::tokenName(token),
                       BaseGroups::tokenName(token + u"_DESCRIPTION"));
}

}  // namespace

BaseGroups::BaseGroups() {
  // Needs the string tables to be readable already, since every name and description is looked up
  // inside this loop.
  for (const auto& row : groupTable()) {
    std::vector<GroupItem> entries;
    entries.reserve(row.entries.size());
    for (StringView entry : row.entries) entries.push_back(builtinEntry(entry));
    // An empty nameKey marks the one row whose name comes from the built-in group names; the
    // others use nameKey as the key of the default string table.
    String name = row.nameKey.empty()
                      ? IGroupNameInfo::localizedBuiltinGroupName(BuiltinGroup::standard)
                      : platform::localizedString(String(row.nameKey));
    // The name and entries are moved because both are made afresh for each row; the uuid is copied
    // out of its view into a String the group owns.
    items_.push_back(std::make_shared<Group>(std::move(name), String(row.uuid), std::move(entries)));
  }
}

// Builds a new vector on each call, but its pointers are those in items_, so the groups are shared
// and not copied.
std::vector<GroupPtr> BaseGroups::itemsExceptLibrary() const {
  std::vector<GroupPtr> result;
  for (const auto& group : items_) {
    if (group->uuid() != u"##Library" && group->uuid() != u"##Custom") result.push_back(group);
  }
  return result;
}

String BaseGroups::tokenName(const String& key) {
  // The order is the precedence: a key present in both tables gets its text from "Tokens".
  for (const char* table : {"Tokens", "BBTokens"}) {
    // Passing the key as its own fallback makes a miss visible as a result equal to the key. An
    // entry whose text equals its key thus counts as missing, and the search goes on to the next
    // table.
    const String& name = platform::StringTable::named(table).lookup(key, key);
    if (name != key) return name;
  }
  return key;
}

}  // namespace qv
