// The Markdown, HTML, property-list and BBCode cleaners.
#include "actions/CustomQuotesAction.h"
#include "actions/HTMLEntityAction.h"
#include "actions/HTMLTextAction.h"
#include "actions/HTMLtoRTFAction.h"
#include "actions/MarkdownAction.h"
#include "actions/SpecialAction.h"
#include "actions/TagTextAction.h"
#include "library/BaseCleaners.h"
#include "library/BaseCleanersRows.h"

namespace qv {

using rows::regex;
using rows::sequence;

// The rows share one action class, and the type passed in picks the direction and what happens to
// the result. The mixed row is the exception and goes through SpecialAction.
void BaseCleaners::addMarkdownCleaners() {
  using Type = MarkdownAction::ActionType;
  add(std::make_shared<MarkdownAction>(Type::replace), u"#MARKDOWN_TEXT");
  add(std::make_shared<MarkdownAction>(Type::append), u"#MARKDOWN_TEXT_APPEND");
  add(std::make_shared<MarkdownAction>(Type::preview), u"#MARKDOWN_TEXT_PREVIEW");
  add(SpecialAction::actionOfType(13), u"#MIXED_MARKDOWN");
  add(std::make_shared<MarkdownAction>(Type::fromHTML), u"#HTML_TO_MARKDOWN_TEXT");
}

namespace {

// These helpers keep the tables below short. The first two take a bare element name without
// brackets; tags takes both strings written out, for pairs that hold line breaks or an attribute,
// or that have no closing part.
ActionPtr xmlTag(const String& name) { return TagTextAction::actionWithXMLTag(name); }
ActionPtr bbcode(const String& name) { return TagTextAction::actionWithBBCode(name); }
ActionPtr tags(const String& open, const String& close) { return TagTextAction::actionWithOpen(open, close); }

}  // namespace

void BaseCleaners::addHTMLCleaners() {
  add(std::make_shared<HTMLTextAction>(), u"#EXTRACT_TEXT_FROM_HTML");
  add(std::make_shared<HTMLtoRTFAction>(), u"#HTML_TEXT_TO_RTF");
  // The number picks the conversion: 0 turns entities into text, and 1 to 4 are the ways of
  // turning text into entities.
  add(std::make_shared<HTMLEntityAction>(0), u"#HTML_ENTITY_TO_TEXT");
  add(std::make_shared<HTMLEntityAction>(1), u"#TEXT_TO_NAMED_HTML_ENTITY");
  add(std::make_shared<HTMLEntityAction>(2), u"#TEXT_TO_NAMED_HTML_ENTITY_ALT");
  add(std::make_shared<HTMLEntityAction>(3), u"#TEXT_TO_NUMERIC_HTML_ENTITY");
  add(std::make_shared<HTMLEntityAction>(4), u"#ALL_TEXT_TO_NUMERIC_HTML_ENTITIES");
  // The first pattern wraps each line, since "." stops at a break; the second lets "." cross
  // breaks and wraps the whole text once. "a\nb" becomes "<li>a</li>\n<li>b</li>", then gets the
  // list tags around it. In the opposite order the list tags would themselves be wrapped as items.
  // An empty line between others becomes an empty item.
  add(sequence({regex(uR"((?m)^.*$)", u"<li>$0</li>"), regex(uR"((?s)^.*$)", u"<ol>\n$0\n</ol>\n")}),
      u"#HTML_CREATE_OL");
  // Same two steps as the ordered list, so a change to the line pattern belongs in both rows.
  add(sequence({regex(uR"((?m)^.*$)", u"<li>$0</li>"), regex(uR"((?s)^.*$)", u"<ul>\n$0\n</ul>\n")}),
      u"#HTML_CREATE_UL");
  add(CustomQuotesAction::htmlTextAction(), u"#HTML_SMARTEN_QUOTES");
}

void BaseCleaners::addHTMLTagCleaners() {
  add(xmlTag(u"b"), u"#HTML_TAG_BOLD");
  add(xmlTag(u"i"), u"#HTML_TAG_ITALIC");
  add(xmlTag(u"strong"), u"#HTML_TAG_STRONG");
  add(xmlTag(u"em"), u"#HTML_TAG_EMPHASIZED");
  add(xmlTag(u"u"), u"#HTML_TAG_UNDERLINE");
  add(xmlTag(u"pre"), u"#HTML_TAG_PREFORMATTED");
  // A line break is an empty element with no end tag, so the closing string is empty; the rule
  // below it is the same.
  add(tags(u"<br/>", u""), u"#HTML_TAG_BREAK");
  add(tags(u"<hr/>", u""), u"#HTML_TAG_HORIZONTAL_RULE");
  add(xmlTag(u"div"), u"#HTML_TAG_DIV");
  add(xmlTag(u"p"), u"#HTML_TAG_PARAGRAPH");
  add(xmlTag(u"span"), u"#HTML_TAG_SPAN");
  add(xmlTag(u"blockquote"), u"#HTML_TAG_BLOCKQUOTE");
  add(xmlTag(u"cite"), u"#HTML_TAG_CITE");
  add(xmlTag(u"h1"), u"#HTML_TAG_H1");
  add(xmlTag(u"h2"), u"#HTML_TAG_H2");
  add(xmlTag(u"h3"), u"#HTML_TAG_H3");
  add(xmlTag(u"h4"), u"#HTML_TAG_H4");
  add(xmlTag(u"h5"), u"#HTML_TAG_H5");
  add(xmlTag(u"h6"), u"#HTML_TAG_H6");
  // The line breaks inside the two strings put the list tags on lines of their own, apart from the
  // items between them.
  add(tags(u"<ul>\n", u"\n</ul>"), u"#HTML_TAG_UL");
  add(tags(u"<ol>\n", u"\n</ol>"), u"#HTML_TAG_OL");
  add(xmlTag(u"li"), u"#HTML_TAG_LI");
  add(tags(u"<table>\n", u"\n</table>"), u"#HTML_TAG_TABLE");
  add(xmlTag(u"tr"), u"#HTML_TAG_TABLEROW");
  add(xmlTag(u"td"), u"#HTML_TAG_TABLECELL");
  // The opening string has an attribute that the closing one must not repeat, so the pair is
  // written out. The address is left empty.
  add(tags(u"<a href=\"\">", u"</a>"), u"#HTML_TAG_LINK");
}

// Property lists are XML, so the HTML helpers serve here too. The two truth values are empty
// elements whose name is the value, hence their empty closing strings.
void BaseCleaners::addPlistCleaners() {
  add(tags(u"<array>\n", u"\n</array>"), u"#PLIST_TAG_ARRAY");
  add(tags(u"<dict>\n", u"\n</dict>"), u"#PLIST_TAG_DICTIONARY");
  add(xmlTag(u"key"), u"#PLIST_TAG_KEY");
  add(xmlTag(u"string"), u"#PLIST_TAG_STRING");
  add(xmlTag(u"integer"), u"#PLIST_TAG_INTEGER");
  add(xmlTag(u"float"), u"#PLIST_TAG_FLOAT");
  add(tags(u"<true/>", u""), u"#PLIST_TAG_TRUE");
  add(tags(u"<false/>", u""), u"#PLIST_TAG_FALSE");
  add(SpecialAction::actionOfType(15), u"#PLIST_TO_OBJC");
}

// Same scheme as the HTML tags, with square brackets. The list and table containers are written
// out in full for the sake of their line breaks, while rows, cells and items need just a name.
void BaseCleaners::addBBCodeCleaners() {
  add(bbcode(u"b"), u"#BBCODE_TAG_BOLD");
  add(bbcode(u"i"), u"#BBCODE_TAG_ITALIC");
  add(bbcode(u"u"), u"#BBCODE_TAG_UNDERLINE");
  add(bbcode(u"s"), u"#BBCODE_TAG_STRIKETHROUGH");
  add(bbcode(u"center"), u"#BBCODE_TAG_CENTERTEXT");
  add(bbcode(u"quote"), u"#BBCODE_TAG_QUOTE");
  add(bbcode(u"img"), u"#BBCODE_TAG_IMAGE");
  add(bbcode(u"code"), u"#BBCODE_TAG_CODE");
  add(tags(u"[ul]\n", u"\n[/ul]"), u"#BBCODE_TAG_UL");
  add(tags(u"[ol]\n", u"\n[/ol]"), u"#BBCODE_TAG_OL");
  add(bbcode(u"li"), u"#BBCODE_TAG_LI");
  add(tags(u"[table]\n", u"\n[/table]"), u"#BBCODE_TAG_TABLE");
  add(bbcode(u"tr"), u"#BBCODE_TAG_TABLEROW");
  add(bbcode(u"th"), u"#BBCODE_TAG_TABLEHEADERCELL");
  add(bbcode(u"td"), u"#BBCODE_TAG_TABLECELL");
  add(bbcode(u"youtube"), u"#BBCODE_TAG_YOUTUBE");
  add(bbcode(u"gvideo"), u"#BBCODE_TAG_GOOGLEVIDEO");
}

}  // namespace qv
