/*
 * Checks entity conversion in both directions through the action, then the table of names
 * directly. Type 0 decodes references, 1 to 4 encode different sets of characters, and 5 changes
 * nothing. The table is one shared instance, so the test that loads another entity file has to
 * reload the usual one before it ends.
 */
#include "actions/HTMLEntityAction.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/StringEntityTable.h"
#include "platform/AttributedString.h"
#include "platform/StringTable.h"

namespace qv {
namespace {

String converted(uint64_t type, const String& text) {
  AttributedString attributed(text);
  HTMLEntityAction(type).performAction(attributed);
  return attributed.string();
}

struct EntityCase {
  uint64_t type;
  const char16_t* text;
  const char16_t* expected;
};

TEST(HTMLEntityAction, ConvertsAsEachTypeSays) {
  // Type 1 leaves "<", "&" and ">" alone and 2 escapes them as well; 3 writes numbers instead of
  // names, and 4 does so for blanks and line ends too. Decoding is a single pass, so a doubly
  // escaped ampersand loses one level. The references 55357 and 56832 are the surrogates D83D and
  // DE00, which join into one emoji.
  const std::vector<EntityCase> cases = {
      {0, u"&#65;&#x42;&#X43;", u"ABC"},
      {0, u"a&nbsp;b", u"a b"},
      {0, u"&eacute;t&eacute; &lt;b&gt; &amp;amp;", u"\u00e9t\u00e9 <b> &amp;"},
      {0, u"&nosuchname; & ;", u"&nosuchname; & ;"},
      // Nothing readable between "#" and ";": the reference is deleted.
      {0, u"a&#;b&#xZ;c", u"abc"},
      {0, u"&#128512;", u"\U0001F600"},
      {0, u"&#55357;&#56832;", u"\U0001F600"},
      // Beyond the code space: the replacement character, never a wrong one.
      {0, u"&#1114112;&#99999999999999999999;&#x110000;", u"\ufffd\ufffd\ufffd"},
      {1, u"caf\u00e9 \u00a0<&>\u2014", u"caf&eacute; &nbsp;<&>&mdash;"},
      // "&ohm;" names the Greek capital omega; the ohm sign has no name of its own.
      {0, u"&ohm;&Omega;&Ohm;", u"\u03a9\u03a9&Ohm;"},
      {1, u"\u2126\u03a9", u"&#8486;&Omega;"},
      {1, u"\u00e9\U0001F600\u0001\u007f\t\n\r", u"&eacute;&#128512;&#1;&#127;\t\n\r"},
      {2, u"<a & b>\u00a0", u"&lt;a &amp; b&gt;&nbsp;"},
      {3, u"\u00e9 <a & b>", u"&#233; <a & b>"},
      {3, u"\U0001F600", u"&#128512;"},
      {4, u"a b\n", u"&#97;&#32;&#98;&#10;"},
      {5, u"\u00e9 &amp;", u"\u00e9 &amp;"},
  };
  for (const EntityCase& row : cases) {
    EXPECT_EQ(converted(row.type, row.text), row.expected) << "type " << row.type << " on " << toUtf8(row.text);
  }
}

TEST(HTMLEntityAction, ReferencesTakeTheAttributesOfTheirCharacters) {
  const Attributes bold = {{u"b", AttributeValue(1)}};
  AttributedString text(u"a");
  text.append(u"\u00e9", bold);
  text.append(u"z", {});
  // One character grows to six here, and all six must be bold.
  HTMLEntityAction(3).performAction(text);
  AttributedString expected(u"a");
  expected.append(u"&#233;", bold);
  expected.append(u"z", {});
  EXPECT_EQ(text, expected);
}

TEST(StringEntityTable, MapsBothSpacesBackToNbsp) {
  StringEntityTable& table = StringEntityTable::shared();
  EXPECT_EQ(table.lookupEntityValue(0x00A0), u"&nbsp;");
  EXPECT_EQ(table.lookupEntityValue(u' '), u"&nbsp;");
  EXPECT_EQ(table.lookupEntityName(u"&nbsp;"), u" ");
  EXPECT_EQ(table.lookupEntityValue(0x10FFFF), u"&#1114111;");
  // A negative number gives the replacement character, reading stops at the first non-digit, and a
  // string without digits gives nothing.
  EXPECT_EQ(StringEntityTable::convertHexOrIntegerToCharacter(u"-5"), u"\ufffd");
  EXPECT_EQ(StringEntityTable::convertHexOrIntegerToCharacter(u"+65abc"), u"A");
  EXPECT_EQ(StringEntityTable::convertHexOrIntegerToCharacter(u"x"), u"");
  EXPECT_GE(table.entityName().size(), 250u);
  EXPECT_EQ(table.quoteBreakCharacterSet().size(), 14u);
  EXPECT_TRUE(table.quoteBreakCharacterSet().count(u'\u00a0'));
}

TEST(StringEntityTable, ReadsItsFileUpToAFault) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "qv-entity-test";
  std::filesystem::create_directories(root);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // table reads it. x31 is hexadecimal for the digit "1", and the second entry breaks off without
  // a value.
  std::ofstream(root / "entity.strings") << "\"&one;\" = \"x31\";\n\"&broken;\" = ";
  setenv("QV_RESOURCE_DIR", root.c_str(), 1);
  StringEntityTable& table = StringEntityTable::shared();
  // The directory takes effect on this reload, so the variable is set first.
  table.resetEntityDictionaries();
  EXPECT_EQ(table.lookupEntityName(u"&one;"), u"1");
  // The loaded file lacks this name, so it comes back as given, while numeric references still
  // decode.
  EXPECT_EQ(table.lookupEntityName(u"&eacute;"), u"&eacute;");
  EXPECT_EQ(table.lookupEntityName(u"&#233;"), u"\u00e9");
  EXPECT_EQ(table.lookupEntityValue(u'\u00e9'), u"&#233;");
  EXPECT_EQ(table.convertNetText(u"\u2014"), u"\u2014");
  unsetenv("QV_RESOURCE_DIR");
  // Follows unsetenv so that the usual entities are read again, which the last check confirms.
  table.resetEntityDictionaries();
  std::filesystem::remove_all(root);
  EXPECT_EQ(table.lookupEntityName(u"&eacute;"), u"\u00e9");
}

}  // namespace
}  // namespace qv
