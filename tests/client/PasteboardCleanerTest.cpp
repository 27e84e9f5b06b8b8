/*
 * Puts items on a pasteboard, cleans it with one cleaner token and reads back which types, texts
 * and styles it then holds. Plain items stay plain, rich ones come back as RTF and HTML,
 * attachments stay in RTFD, and an archived array returns as one array. Cleaning needs a running
 * engine, so the services must start it before the clean. The remaining tests cover input that
 * must leave the pasteboard untouched, and count the writes made by a clean.
 */
#include "client/PasteboardCleaner.h"

#include <gtest/gtest.h>

#include "platform/AttributedStringArchive.h"
#include "platform/RtfReader.h"
#include "platform/Rtfd.h"
#include "platform/TypeRegistry.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

using platform::Pasteboard;
using platform::PasteboardItem;
using platform::PasteboardTypeString;
using platform::QVAttributedStringArray;

// The cleaner used throughout; it turns a run of spaces into one, so "c   d" becomes "c d".
constexpr StringView Squeeze = u"#REMOVE_EXTRA_SPACES";
const Font Bold{u"Helvetica-Bold", u"Helvetica", u"Bold", 12, {true, false}};

Data bytesOf(const std::string& text) { return Data(text.begin(), text.end()); }

// The bold run covers exactly the first text, and the second carries no attributes at all. An
// empty second text leaves a wholly bold string.
AttributedString boldThenPlain(StringView bold, StringView plain) {
  AttributedString text;
  text.append(bold, {{AttributeName::Font, Bold}});
  text.append(plain, {});
  return text;
}

PasteboardItem plainItem(StringView text) {
  PasteboardItem item;
  item.setString(String(text), PasteboardTypeString);
  return item;
}

PasteboardItem arrayItem(const std::vector<AttributedString>& texts) {
  PasteboardItem item;
  item.setData(bytesOf(platform::AttributedStringArchive::archivedArray(texts)), QVAttributedStringArray::PasteboardType);
  return item;
}

// A missing type, an unreadable archive and an array without items all give an empty vector, so
// tests that expect an empty array check the item's type as well.
std::vector<AttributedString> arrayItems(const PasteboardItem& item) {
  std::optional<Data> data = item.data(QVAttributedStringArray::PasteboardType);
  if (!data) return {};
  // The view points into data's bytes, so data has to stay alive during the call.
  auto items = platform::AttributedStringArchive::unarchivedArray({reinterpret_cast<const char*>(data->data()), data->size()});
  return items ? items.value() : std::vector<AttributedString>{};
}

class PasteboardCleanerTest : public testing::Test {
 protected:
  void SetUp() override { services_.startBuiltinEngine(); }

  test::ScopedServices services_;
};

TEST_F(PasteboardCleanerTest, PlainItemsOfANamedPasteboardStayPlain) {
  auto pasteboard = Pasteboard::named(u"t1");
  // A named pasteboard can still hold earlier contents, which would upset the item count below.
  pasteboard->clearContents();
  pasteboard->writeItems({plainItem(u"a  b"), plainItem(u"c   d")});

  // The clean goes through a second handle of the same name, and the results are read through the
  // first, so both must reach the same contents.
  PasteboardCleaner::cleanPasteboard(*Pasteboard::named(u"t1"), String(Squeeze));

  std::vector<PasteboardItem> items = pasteboard->items();
  ASSERT_EQ(items.size(), 2u);
  // The list must match exactly, so an RTF or HTML form added to a plain item would fail here.
  for (const PasteboardItem& item : items) EXPECT_EQ(item.types(), std::vector<String>{String(PasteboardTypeString)});
  EXPECT_EQ(pasteboard->strings(), (std::vector<String>{u"a b", u"c d"}));
}

// Text without a font attribute counts as not bold. Where there is one it must hold a Font, or
// std::get throws.
bool isBoldAt(const AttributedString& text, int64_t index) {
  const AttributeValue* font = text.attribute(AttributeName::Font, index);
  return font && std::get<Font>(*font).traits.bold;
}

TEST_F(PasteboardCleanerTest, RichItemsComeBackRichWithTheirStyles) {
  struct Case {
    const char* what;
    PasteboardItem item;
  };
  PasteboardItem rtf;
  rtf.setData(bytesOf("{\\rtf1 {\\b Hello}   world}"), platform::PasteboardTypeRTF);
  // An item with RTF and the array type is an attributed string, not an array.
  PasteboardItem both = arrayItem({AttributedString(u"ignored")});
  both.setData(bytesOf("{\\rtf1 {\\b Hello}   world}"), platform::PasteboardTypeRTF);
  // What browsers put on the clipboard when there is no plain text beside it.
  PasteboardItem html;
  html.setData(bytesOf("<b>Hello</b>   world"), platform::kUTTypeHTML);
  for (const Case& test : std::vector<Case>{{"RTF", rtf}, {"RTF beside an array", both}, {"HTML alone", html}}) {
    SCOPED_TRACE(test.what);
    auto pasteboard = Pasteboard::unique();
    // The plain item comes second to show that one rich item changes how its neighbour is read,
    // while the order of the items is kept.
    pasteboard->writeItems({test.item, plainItem(u"plain  too")});

    PasteboardCleaner::cleanPasteboard(*pasteboard, String(Squeeze));

    std::vector<PasteboardItem> items = pasteboard->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].hasType(QVAttributedStringArray::PasteboardType));
    EXPECT_TRUE(items[0].hasType(platform::kUTTypeHTML));
    std::optional<Data> written = items[0].data(platform::PasteboardTypeRTF);
    ASSERT_TRUE(written.has_value());
    auto document = platform::RtfReader::read({reinterpret_cast<const char*>(written->data()), written->size()});
    ASSERT_TRUE(document);
    const AttributedString& text = document.value().text;
    EXPECT_EQ(text.string(), u"Hello world");
    // In "Hello world" the bold word fills 0 to 4, the single space is 5 and the plain word starts
    // at 6, so these two places show that the style did not spread when spaces were removed.
    EXPECT_TRUE(isBoldAt(text, 0));
    EXPECT_FALSE(isBoldAt(text, 6));
    EXPECT_EQ(items[0].string(PasteboardTypeString), u"Hello world");
    // Beside a rich item, a plain one is read as an attributed string too, and so gains RTF.
    EXPECT_EQ(items[1].string(PasteboardTypeString), u"plain too");
  }
}

TEST_F(PasteboardCleanerTest, AttachmentsStayInTheRtfdForm) {
  AttributedString text(u"see  \uFFFC");
  // The text is "see", two spaces and the attachment character, which puts the attachment at 5
  // with length 1.
  text.addAttribute(AttributeName::Attachment, Attachment{u"note.txt", u"note.txt", {'h', 'i'}}, {5, 1});
  PasteboardItem item;
  item.setData(bytesOf(platform::Rtfd::flatData(text)), platform::PasteboardTypeRTFD);
  auto pasteboard = Pasteboard::unique();
  pasteboard->writeItems({item});

  PasteboardCleaner::cleanPasteboard(*pasteboard, String(Squeeze));

  std::optional<Data> written = pasteboard->data(platform::PasteboardTypeRTFD);
  ASSERT_TRUE(written.has_value());
  auto document = platform::Rtfd::readFlatData({reinterpret_cast<const char*>(written->data()), written->size()});
  ASSERT_TRUE(document);
  EXPECT_EQ(document.value().text.string(), u"see \uFFFC");
  // One space is gone, so the attachment has moved from 5 to 4 and its attribute must have moved
  // with the character.
  const AttributeValue* attachment = document.value().text.attribute(AttributeName::Attachment, 4);
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(std::get<Attachment>(*attachment).contents, (std::vector<uint8_t>{'h', 'i'}));
}

TEST_F(PasteboardCleanerTest, ArraysComeBackAsOneArrayOfCleanedItemsInOrder) {
  struct Case {
    const char* what;
    std::vector<AttributedString> given;
    std::vector<AttributedString> expected;
  };
  // In the first item three spaces shrink to one inside the plain run and the bold run keeps its
  // length. An empty array must still produce one item holding an empty array.
  const std::vector<Case> cases = {
      {"three items",
       {boldThenPlain(u"one", u"   x"), AttributedString(u"two  y"), boldThenPlain(u"three", u"")},
       {boldThenPlain(u"one", u" x"), AttributedString(u"two y"), boldThenPlain(u"three", u"")}},
      {"no items", {}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    auto pasteboard = Pasteboard::named(u"arrays");  // kept in the shared store
    // Both cases use the same stored pasteboard, so the first one's array has to go before the
    // next is written.
    pasteboard->clearContents();
    pasteboard->writeItems({arrayItem(test.given)});
    PasteboardCleaner::cleanPasteboard(*pasteboard, String(Squeeze));
    std::vector<PasteboardItem> items = pasteboard->items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].types(), std::vector<String>{String(QVAttributedStringArray::PasteboardType)});
    // Compares the attributed strings themselves, so order and fonts count as well as text.
    EXPECT_EQ(arrayItems(items[0]), test.expected);
  }
}

TEST_F(PasteboardCleanerTest, AnArchiveWithoutItemsIsWrittenBackEmpty) {
  // A keyed archive of the array class whose "items" is a string, not an array.
  platform::ArchivedObject::Pointer root = platform::ArchivedObject::makeInstance(
      {String(platform::AttributedStringArchive::ArrayClassName), u"NSObject"},
      {{u"items", platform::ArchivedObject::makeValue(Value(u"not a list"))}});
  PasteboardItem item;
  item.setData(bytesOf(platform::KeyedArchive::archivedData(root).value()), QVAttributedStringArray::PasteboardType);
  auto pasteboard = Pasteboard::unique();
  pasteboard->writeItems({item});

  PasteboardCleaner::cleanPasteboard(*pasteboard, String(Squeeze));

  ASSERT_EQ(pasteboard->items().size(), 1u);
  EXPECT_TRUE(arrayItems(pasteboard->items()[0]).empty());
  // The helper returns an empty vector for a missing type too; this line shows that an array was
  // really written back.
  EXPECT_TRUE(pasteboard->items()[0].hasType(QVAttributedStringArray::PasteboardType));
}

TEST_F(PasteboardCleanerTest, LeavesThePasteboardAsItWasWhenNothingReadsOrThereIsNoEngine) {
  PasteboardItem image;
  image.setData(bytesOf("\x89PNG"), u"public.png");
  PasteboardItem badArchive;
  badArchive.setData(bytesOf("not an archive"), QVAttributedStringArray::PasteboardType);
  for (const PasteboardItem& item : {image, badArchive}) {
    auto pasteboard = Pasteboard::unique();
    pasteboard->writeItems({item});
    // Taken after the set-up write. An equal count afterwards means that nothing was written,
    // which is stricter than finding the same contents.
    const int64_t before = pasteboard->changeCount();
    PasteboardCleaner::cleanPasteboard(*pasteboard, String(Squeeze));
    EXPECT_EQ(pasteboard->changeCount(), before);
  }

  // Created without starting an engine, while the fixture's own services are still alive. The text
  // below would otherwise be squeezed to "a b".
  test::ScopedServices withoutEngine;
  Pasteboard& clipboard = Pasteboard::general();
  clipboard.setString(u"a  b", PasteboardTypeString);
  const int64_t before = clipboard.changeCount();
  PasteboardCleaner::cleanPasteboard(clipboard, String(Squeeze));
  EXPECT_EQ(clipboard.changeCount(), before);
  EXPECT_EQ(clipboard.string(PasteboardTypeString), u"a  b");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Counts the writes of a pasteboard and what each one held.
class RecordingPasteboard : public platform::Pasteboard {
 public:
  RecordingPasteboard() : Pasteboard(u"recording") {}
  std::vector<size_t> writtenItemCounts;

 protected:
  void store(std::vector<PasteboardItem> items) override {
    // The size has to be noted before the move, which may leave the vector empty.
    writtenItemCounts.push_back(items.size());
    Pasteboard::store(std::move(items));
  }
};

TEST(PasteboardCleanerWrites, ACleanReplacesTheItemsInOneWriteSoThePasteboardIsNeverSeenEmpty) {
  test::ScopedServices services;
  services.startBuiltinEngine();
  RecordingPasteboard pasteboard;
  pasteboard.writeItems({plainItem(u"a  b"), plainItem(u"c   d")});
  // Forgets the set-up write, so that only writes made by the clean are counted.
  pasteboard.writtenItemCounts.clear();

  PasteboardCleaner::cleanPasteboard(pasteboard, String(Squeeze));

  // A list with the single entry 2: one write of two items. Storing an empty list first would give
  // 0 and then 2.
  EXPECT_EQ(pasteboard.writtenItemCounts, std::vector<size_t>{2});
  EXPECT_EQ(pasteboard.strings(), (std::vector<String>{u"a b", u"c d"}));
}

}  // namespace
}  // namespace qv
