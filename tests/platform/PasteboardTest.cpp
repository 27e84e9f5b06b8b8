/*
 * Checks how a pasteboard stores content as items, each holding one or more typed forms, and how
 * readers choose among those forms. Content goes in as strings, raw data, property lists or whole
 * objects and is read back both in the same form and as other classes. Most tests use a unique
 * pasteboard, so they share no content; the test of named and general pasteboards works on state
 * shared by the process and removes the general one it installed.
 */
#include "platform/Pasteboard.h"

#include <gtest/gtest.h>

#include "platform/AttributedStringArchive.h"
#include "platform/PropertyList.h"
#include "platform/RtfWriter.h"
#include "platform/Rtfd.h"

namespace qv::platform {
namespace {

constexpr StringView PrivateType = u"com.example.private";

Data bytes(std::string_view text) { return Data(text.begin(), text.end()); }

TEST(Pasteboard, ReadsContentBackInEachForm) {
  auto pasteboard = Pasteboard::unique();
  pasteboard->setString(u"h\u00e9", PasteboardTypeString);
  EXPECT_EQ(pasteboard->string(PasteboardTypeString), u"h\u00e9");
  EXPECT_EQ(pasteboard->data(PasteboardTypeString), bytes("h\xc3\xa9"));
  EXPECT_EQ(pasteboard->propertyList(PasteboardTypeString), Value(u"h\u00e9"));

  Value list(Value::Dictionary{{u"n", Value(-3)}});
  pasteboard->setPropertyList(list, PrivateType);
  std::optional<Data> stored = pasteboard->data(PrivateType);
  ASSERT_TRUE(stored.has_value());
  // Parsing the raw bytes shows that the form really is a serialized property list that any reader
  // of the format can use.
  auto reread = readPropertyList({reinterpret_cast<const char*>(stored->data()), stored->size()});
  ASSERT_TRUE(reread);
  EXPECT_EQ(*reread, list);
  EXPECT_EQ(pasteboard->string(PrivateType), std::nullopt);  // a dictionary is no string

  EXPECT_EQ(pasteboard->types(), (std::vector<String>{String(PasteboardTypeString), String(PrivateType)}));
  EXPECT_EQ(pasteboard->string(u"public.rtf"), std::nullopt);
}

TEST(Pasteboard, OutsideBytesNeverPassAsTextOrPropertyList) {
  auto pasteboard = Pasteboard::unique();
  // FF and FE never occur in UTF-8, so the bytes are stored but string() gives nothing instead of
  // a repaired text.
  pasteboard->setData(bytes("\xff\xfe bad"), PasteboardTypeString);
  EXPECT_EQ(pasteboard->string(PasteboardTypeString), std::nullopt);
  // The right header with nothing usable after it: the header alone must not make the bytes count
  // as a property list.
  pasteboard->setData(bytes("bplist00\x01\x02"), PrivateType);
  EXPECT_EQ(pasteboard->propertyList(PrivateType), std::nullopt);
}

TEST(Pasteboard, ItemsClearingAndChangeCount) {
  auto pasteboard = Pasteboard::unique();
  int64_t start = pasteboard->changeCount();
  PasteboardItem first, second, image;
  first.setString(u"one", PasteboardTypeString);
  second.setString(u"two", PasteboardTypeString);
  image.setData(bytes("png"), u"public.png");
  pasteboard->writeItems({first, image, second});
  // The image has no string form, so strings() passes over it and leaves no gap between the two
  // texts.
  EXPECT_EQ(pasteboard->strings(), (std::vector<String>{u"one", u"two"}));
  EXPECT_GT(pasteboard->changeCount(), start);

  pasteboard->setString(u"uno", PasteboardTypeString);  // replaces in the first item only
  EXPECT_EQ(pasteboard->items().size(), 3u);
  EXPECT_EQ(pasteboard->strings(), (std::vector<String>{u"uno", u"two"}));

  int64_t before = pasteboard->changeCount();
  // Clearing raises the count by exactly one and returns the new count, not the old one.
  EXPECT_EQ(pasteboard->clearContents(), before + 1);
  EXPECT_TRUE(pasteboard->items().empty());
  EXPECT_TRUE(pasteboard->types().empty());
  EXPECT_EQ(pasteboard->string(PasteboardTypeString), std::nullopt);
}

TEST(Pasteboard, NamedUniqueAndGeneral) {
  auto flag = Pasteboard::named(u"QuorvaneRunningAutomatorWorkflow");
  flag->setString(u"YES", PasteboardTypeString);
  // Compares pointers: while `flag` is held, the same name gives the same object, not an equal
  // copy.
  EXPECT_EQ(Pasteboard::named(u"QuorvaneRunningAutomatorWorkflow"), flag);
  EXPECT_EQ(Pasteboard::named(u"QuorvaneRunningAutomatorWorkflow")->string(PasteboardTypeString), u"YES");
  EXPECT_NE(Pasteboard::named(u"other"), flag);

  auto a = Pasteboard::unique();
  auto b = Pasteboard::unique();
  EXPECT_NE(a->name(), b->name());

  auto installed = std::make_shared<Pasteboard>(u"test general");
  Pasteboard::setGeneral(installed);
  Pasteboard::general().setString(u"clip", PasteboardTypeString);
  EXPECT_EQ(installed->string(PasteboardTypeString), u"clip");
  // Passing null takes the installed pasteboard away, so later users of general() do not find this
  // test's text.
  Pasteboard::setGeneral(nullptr);
  EXPECT_EQ(Pasteboard::general().string(PasteboardTypeString), std::nullopt);
}

// Makes an item from pairs of type and raw bytes. Nothing checks that the bytes suit their type,
// which lets the tests plant damaged forms.
PasteboardItem itemWith(std::initializer_list<std::pair<StringView, std::string>> contents) {
  PasteboardItem item;
  for (const auto& [type, content] : contents) item.setData(bytes(content), type);
  return item;
}

TEST(Pasteboard, EachItemIsReadAsTheFirstClassThatReadsIt) {
  const std::string array = AttributedStringArchive::archivedArray({AttributedString(u"in array")});
  auto pasteboard = Pasteboard::unique();
  pasteboard->writeItems({
      itemWith({{PasteboardTypeString, "plain"}}),
      itemWith({{QVAttributedStringArray::PasteboardType, array}}),
      itemWith({{QVAttributedStringArray::PasteboardType, array}, {PasteboardTypeString, "both"}}),
      itemWith({{u"public.plain-text", "generic plain"}}),
      itemWith({{QVAttributedStringArray::PasteboardType, "no archive"}}),
      itemWith({{u"public.png", "\x89PNG"}}),
  });
  using enum PasteboardReadingClass;

  // Four of the six items can be read. The one with a broken archive and the picture are left out
  // without a placeholder, so rich[3] is the fourth item. The third item has both forms and comes
  // back as an attributed string because that class is asked for first.
  std::vector<PasteboardObject> rich = pasteboard->readObjects({attributedString, attributedStringArray});
  ASSERT_EQ(rich.size(), 4u);
  EXPECT_EQ(std::get<AttributedString>(rich[0]).string(), u"plain");
  EXPECT_EQ(std::get<QVAttributedStringArray>(rich[1]).items, std::vector<AttributedString>{AttributedString(u"in array")});
  EXPECT_EQ(std::get<AttributedString>(rich[2]).string(), u"both");
  EXPECT_EQ(std::get<AttributedString>(rich[3]).string(), u"generic plain");

  std::vector<PasteboardObject> plain = pasteboard->readObjects({string});
  // Three items have a plain text form. For the array class below the count is two, since the item
  // with the broken archive has the right type but does not read.
  EXPECT_EQ(plain, (std::vector<PasteboardObject>{String(u"plain"), String(u"both"), String(u"generic plain")}));
  // The array class reads the private type only.
  EXPECT_EQ(pasteboard->readObjects({attributedStringArray}).size(), 2u);
}

// False when there is no font at `index`; a Font attribute holding another kind of value would
// make std::get throw.
bool isBoldAt(const AttributedString& text, int64_t index) {
  const AttributeValue* font = text.attribute(AttributeName::Font, index);
  return font && std::get<Font>(*font).traits.bold;
}

TEST(Pasteboard, AttributedStringsReadTheRichestFormThatReads) {
  AttributedString withPicture;
  withPicture.append(u"see \uFFFC", {});
  // The text before the attachment character is four units long, so the range {4, 1} covers just
  // that character.
  withPicture.addAttribute(AttributeName::Attachment, Attachment{u"note.txt", u"note.txt", {'h', 'i'}}, {4, 1});
  AttributedString bold;
  bold.append(u"bold", {{AttributeName::Font, Font{u"Helvetica-Bold", u"Helvetica", u"Bold", 12, {true, false}}}});
  auto pasteboard = Pasteboard::unique();
  // Each item offers a richer form next to a poorer one: RTFD over RTF, RTF over plain text, and
  // HTML over plain text. In the third item both rich forms are damaged, so the reader has to go
  // on to the plain text instead of giving up on the item.
  pasteboard->writeItems({
      itemWith({{PasteboardTypeRTFD, Rtfd::flatData(withPicture)}, {PasteboardTypeRTF, "{\\rtf1 rtf}"}}),
      itemWith({{PasteboardTypeRTF, RtfWriter::write(bold)}, {PasteboardTypeString, "plain"}}),
      itemWith({{PasteboardTypeRTFD, "damaged"}, {PasteboardTypeRTF, "no rtf"}, {PasteboardTypeString, "plain"}}),
      itemWith({{PasteboardTypeHTML, "<b>html</b>"}, {PasteboardTypeString, "plain"}}),
  });

  std::vector<PasteboardObject> objects = pasteboard->readObjects({PasteboardReadingClass::attributedString});
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(std::get<AttributedString>(objects[3]).string(), u"html");
  EXPECT_TRUE(isBoldAt(std::get<AttributedString>(objects[3]), 0));
  const auto& fromRtfd = std::get<AttributedString>(objects[0]);
  EXPECT_EQ(fromRtfd.string(), u"see \uFFFC");
  const AttributeValue* attachment = fromRtfd.attribute(AttributeName::Attachment, 4);
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(std::get<Attachment>(*attachment).contents, (std::vector<uint8_t>{'h', 'i'}));
  // The text and the bold font can only come from the RTF form, as the plain form of this item
  // says something else.
  EXPECT_EQ(std::get<AttributedString>(objects[1]).string(), u"bold");
  EXPECT_TRUE(isBoldAt(std::get<AttributedString>(objects[1]), 0));
  EXPECT_EQ(std::get<AttributedString>(objects[2]).string(), u"plain");

  // Written back, the attachment needs RTFD; a text without one goes as RTF, HTML and plain text.
  pasteboard->clearContents();
  pasteboard->writeObjects({objects[0], objects[1]});
  std::vector<PasteboardItem> items = pasteboard->items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].types(), (std::vector<String>{String(PasteboardTypeRTFD), String(PasteboardTypeRTF),
                                                   String(PasteboardTypeHTML), String(PasteboardTypeString)}));
  EXPECT_EQ(items[1].types(), (std::vector<String>{String(PasteboardTypeRTF), String(PasteboardTypeHTML),
                                                   String(PasteboardTypeString)}));
  // Whole objects are compared, so the attachment and the attributes have to survive the rewriting
  // as well as the text.
  EXPECT_EQ(pasteboard->readObjects({PasteboardReadingClass::attributedString}),
            std::vector<PasteboardObject>(objects.begin(), objects.begin() + 2));
}

TEST(Pasteboard, ConformingTypesAndObjectsWrittenOneItemEach) {
  auto pasteboard = Pasteboard::unique();
  // Each object becomes an item of its own, even the array with nothing in it.
  pasteboard->writeObjects({String(u"s"), AttributedString(u"a"), QVAttributedStringArray{}});
  std::vector<PasteboardItem> items = pasteboard->items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].types(), std::vector<String>{String(PasteboardTypeString)});
  EXPECT_EQ(items[1].string(PasteboardTypeString), u"a");
  EXPECT_TRUE(items[1].hasType(PasteboardTypeRTF));
  EXPECT_EQ(items[2].types(), std::vector<String>{String(QVAttributedStringArray::PasteboardType)});

  // Types match by conformance: the string form counts as public.plain-text although it was not
  // written under that name.
  EXPECT_TRUE(pasteboard->canReadItemWithDataConformingToTypes({u"public.plain-text"}));
  EXPECT_TRUE(pasteboard->canReadItemWithDataConformingToTypes({u"public.html", u"public.rtf"}));
  // No picture was written, and none of the texts has an attachment, which is what would have
  // called for RTFD.
  EXPECT_FALSE(pasteboard->canReadItemWithDataConformingToTypes({u"public.tiff", u"com.apple.rtfd"}));
}

TEST(Pasteboard, DeclaredTypesAreFilledBySetString) {
  auto pasteboard = Pasteboard::unique();
  pasteboard->writeObjects({String(u"old"), String(u"older")});
  // Declaring types drops the two old items and leaves one that lists the type but has no data.
  // The returned number is the change count after this step.
  const int64_t count = pasteboard->declareTypes({String(PasteboardTypeString)});
  EXPECT_EQ(count, pasteboard->changeCount());
  EXPECT_EQ(pasteboard->types(), std::vector<String>{String(PasteboardTypeString)});
  EXPECT_FALSE(pasteboard->canReadItemWithDataConformingToTypes({u"public.text"}));  // declared, not given
  // Fills the declared type in the one item there is; a single string in the result shows that
  // nothing of the old items is left.
  pasteboard->setString(u"plain now", PasteboardTypeString);
  EXPECT_EQ(pasteboard->strings(), std::vector<String>{u"plain now"});
}

}  // namespace
}  // namespace qv::platform
