/*
 * Round-trips attributed texts through keyed archives and pins down the archived form. Writing
 * turns each text into an object with its characters plus either one attribute dictionary or a
 * list of dictionaries with run data; colours have their own conversion, tested separately in both
 * directions. Reading has two kinds of failure: data whose root is not the expected array gives an
 * error, while an array with a bad item gives success with an empty list. Helpers near the end
 * build such damaged archives by hand, as the writer would not produce them.
 */
#include "platform/AttributedStringArchive.h"

#include <gtest/gtest.h>

#include "platform/AttributeValueArchive.h"
#include "platform/PropertyList.h"

namespace qv::platform {
namespace {

using Pointer = ArchivedObject::Pointer;

// Appends the pieces in order, so each piece brings its own attributes and the text gets its runs
// from the piece boundaries.
AttributedString runs(std::initializer_list<std::pair<String, Attributes>> pieces) {
  AttributedString text;
  for (const auto& [characters, attributes] : pieces) text.append(characters, attributes);
  return text;
}

Data bytesOf(const char* text) {
  // The length excludes the terminator, so the extra one copies it into the data: "0.5" becomes
  // four bytes.
  return Data(text, text + std::char_traits<char>::length(text) + 1);  // with the NUL
}

// The fractional size would expose a reader or writer that rounds to whole points.
const Font Bold{u"DejaVuSans-Bold", u"DejaVu Sans", u"Bold", 14.5, {true, false}};

// The indents differ from one another, and so do the spacings, so fields swapped between writing
// and reading would make the comparison fail.
ParagraphStyle customStyle() {
  ParagraphStyle style;
  style.alignment = TextAlignment::Center;
  style.firstLineHeadIndent = 18;
  style.headIndent = 9;
  style.tailIndent = -4.5;
  style.paragraphSpacingBefore = 3;
  style.paragraphSpacing = 6;
  style.lineSpacing = 1.5;
  style.minimumLineHeight = 10;
  style.lineHeightMultiple = 1.2;
  style.tabStops = {{36, TextAlignment::Left}, {144.5, TextAlignment::Right}, {200, TextAlignment::Center}};
  style.defaultTabInterval = 36;
  style.baseWritingDirection = WritingDirection::RightToLeft;
  return style;
}

// One text for each group of attribute types, plus the empty and the plain text. The last sample
// mixes lengths: 200 units need two bytes in the run data, and the emoji is a surrogate pair, so
// the middle run counts three UTF-16 units although it shows two characters.
std::vector<AttributedString> sampleTexts() {
  ParagraphStyle noTabs;
  // A style with no tab stops has to come back with none, rather than with those of a newly made
  // style.
  noTabs.tabStops.clear();
  noTabs.alignment = TextAlignment::Justified;
  return {
      AttributedString(),
      AttributedString(u"plain"),
      AttributedString(u"bold", {{AttributeName::Font, Bold}}),
      runs({{u"red ", {{AttributeName::Color, Color::rgb(1, 0, 0)}}},
            {u"half", {{AttributeName::Color, Color::rgb(0.1, 0.2, 0.3, 0.5, ColorSpace::CalibratedRGB)}}},
            {u" device", {{AttributeName::BackgroundColor, Color::rgb(0, 1, 0, 1, ColorSpace::DeviceRGB)}}},
            {u" generic", {{AttributeName::Color, Color::rgb(0.25, 0.5, 0.75, 1, ColorSpace::GenericRGB)}}},
            {u" greys", {{AttributeName::Color, Color::gray(0.4)},
                         {AttributeName::UnderlineColor, Color::gray(0.6, 0.25, ColorSpace::DeviceGray)},
                         {AttributeName::StrikethroughColor, Color::gray(1, 1, ColorSpace::CalibratedGray)}}}}),
      runs({{u"see ", {}},
            {u"this", {{AttributeName::Link, Url{u"https://example.org/a?b=c"}}, {AttributeName::Underline, int64_t{1}}}},
            {u" or ", {}},
            {u"that", {{AttributeName::Link, String(u"text link")}}}}),
      runs({{u"x", {{AttributeName::SuperScript, int64_t{1}}, {AttributeName::Kern, 1.25}}},
            {u"2", {{AttributeName::SuperScript, int64_t{-1}}, {AttributeName::BaselineOffset, -3.0}}},
            {u" struck", {{AttributeName::Strikethrough, int64_t{2}}, {AttributeName::Ligature, int64_t{0}}}}}),
      runs({{u"centred\n", {{AttributeName::ParagraphStyle, customStyle()}}},
            {u"no tabs\n", {{AttributeName::ParagraphStyle, noTabs}}},
            {u"default", {{AttributeName::ParagraphStyle, ParagraphStyle()}}}}),
      runs({{u"shadow", {{AttributeName::Shadow, Shadow{2, -3, 4.5, Color::rgb(0, 0, 1, 0.5)}}}},
            {u" plain shadow", {{AttributeName::Shadow, Shadow{1, 1, 0, std::nullopt}}}}}),
      AttributedString(String(1, AttachmentCharacter),
                       {{AttributeName::Attachment, Attachment{u"a.png", u"b.png", {0x89, 'P', 'N', 'G', 0}}}}),
      runs({{String(200, u'a'), {{AttributeName::Font, Bold}}}, {u"\U0001F600\u00e9", {}}, {u"z", {{AttributeName::Font, Bold}}}}),
  };
}

TEST(AttributedStringArchive, TextsComeBackEqualOneByOneAndAsOneArray) {
  const std::vector<AttributedString> texts = sampleTexts();
  // Each text goes through alone first, with its index in the trace, so a failure points at one
  // sample. The combined archive afterwards checks that texts stored side by side keep their own
  // attributes and order.
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    Result<std::vector<AttributedString>> read =
        AttributedStringArchive::unarchivedArray(AttributedStringArchive::archivedArray({texts[i]}));
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->size(), 1u);
    EXPECT_TRUE(read->front() == texts[i]);
  }
  Result<std::vector<AttributedString>> all =
      AttributedStringArchive::unarchivedArray(AttributedStringArchive::archivedArray(texts));
  ASSERT_TRUE(all.ok()) << all.error().message;
  EXPECT_TRUE(*all == texts);
}

TEST(AttributedStringArchive, WritesOneRunAsADictionaryAndSeveralAsRunData) {
  const Pointer one = AttributedStringArchive::archived(AttributedString(u"bold", {{AttributeName::Font, Bold}}));
  EXPECT_NE(one->field(u"NSAttributes")->dictionary(), nullptr);
  EXPECT_EQ(one->field(u"NSAttributeInfo"), nullptr);
  EXPECT_EQ(*one->stringField(u"NSString"), u"bold");

  // Runs 200 (two bytes: 0xC8 0x01), 1 and 1; the first and third share their attributes, and so
  // dictionary 0.
  AttributedString split(String(202, u'a'), {{AttributeName::Font, Bold}});
  // Clears the attributes of the unit at index 200, which splits 202 units into runs of 200, 1 and
  // 1.
  split.setAttributes({}, Range{200, 1});
  const Pointer three = AttributedStringArchive::archived(split);
  ASSERT_NE(three->field(u"NSAttributes")->array(), nullptr);
  EXPECT_EQ(three->field(u"NSAttributes")->array()->size(), 2u);
  // The data is a list of pairs, run length then dictionary index. Lengths are stored seven bits
  // at a time, lowest first, with the high bit meaning that more follows: 200 is 72 + 128, hence
  // 0xC8 (72 with the high bit) and then 1.
  EXPECT_EQ(*three->field(u"NSAttributeInfo")->value(), Value(Data{0xC8, 0x01, 0, 1, 1, 1, 0}));

  const Pointer empty = AttributedStringArchive::archived(AttributedString());
  // An empty text has no run, so there is no attribute dictionary to write.
  EXPECT_EQ(empty->field(u"NSAttributes"), nullptr);
}

TEST(AttributeValueArchive, WritesColoursInThePlatformsComponentForm) {
  const Pointer rgb = AttributeValueArchive::archivedColor(Color::rgb(1, 0, 0.5, 1, ColorSpace::CalibratedRGB));
  EXPECT_EQ(rgb->integerField(u"NSColorSpace"), 1);
  // Components are decimal text separated by blanks and closed by a NUL. An alpha of 1 is left out
  // here, while the half-transparent grey below carries its alpha as a second number.
  EXPECT_EQ(*rgb->field(u"NSRGB")->value(), Value(bytesOf("1 0 0.5")));
  EXPECT_EQ(rgb->field(u"QVColorSpace"), nullptr);

  const Pointer gray = AttributeValueArchive::archivedColor(Color::gray(0.25, 0.5, ColorSpace::DeviceGray));
  EXPECT_EQ(gray->integerField(u"NSColorSpace"), 4);
  EXPECT_EQ(*gray->field(u"NSWhite")->value(), Value(bytesOf("0.25 0.5")));

  // A pattern has no component form. The null result is what lets the caller leave out the
  // attribute.
  EXPECT_EQ(AttributeValueArchive::archivedColor(Color{0, 0, 0, 1, ColorSpace::Pattern}), nullptr);
}

TEST(AttributeValueArchive, ReadsColoursLeniently) {
  // Builds a colour object with just the given fields, so each case can omit or damage one of
  // them.
  auto color = [](ArchivedObject::Dictionary fields) {
    return AttributeValueArchive::unarchivedColor(
        *ArchivedObject::makeInstance({u"NSColor", u"NSObject"}, std::move(fields)));
  };
  auto number = [](int64_t n) { return ArchivedObject::makeValue(Value(n)); };
  auto bytes = [](const char* text) { return ArchivedObject::makeValue(Value(bytesOf(text))); };

  // Without the NUL, with extra blanks, and a named colour through the colour it carries.
  EXPECT_EQ(color({{u"NSColorSpace", number(2)}, {u"NSRGB", ArchivedObject::makeValue(Value(Data{'1', ' ', ' ', '0', ' ', '1'}))}}),
            Color::rgb(1, 0, 1, 1, ColorSpace::DeviceRGB));
  const Pointer fallback = ArchivedObject::makeInstance(
      {u"NSColor", u"NSObject"}, {{u"NSColorSpace", number(3)}, {u"NSWhite", bytes("0.5")}});
  // With one number for a grey, alpha falls back to 1. The result also takes the colour space of
  // the inner object, not that of the outer one.
  EXPECT_EQ(color({{u"NSColorSpace", number(6)}, {u"NSColor", fallback}}), Color::gray(0.5, 1, ColorSpace::CalibratedGray));

  // Unusable input gives no colour instead of a guess: too few components, a component that is not
  // a number, a space that is not supported, and no components at all.
  EXPECT_EQ(color({{u"NSColorSpace", number(1)}, {u"NSRGB", bytes("1 0")}}), std::nullopt);
  EXPECT_EQ(color({{u"NSColorSpace", number(1)}, {u"NSRGB", bytes("1 nan 0")}}), std::nullopt);
  EXPECT_EQ(color({{u"NSColorSpace", number(5)}, {u"NSCMYK", bytes("0 0 0 1")}}), std::nullopt);
  EXPECT_EQ(color({{u"NSColorSpace", number(1)}}), std::nullopt);
}

// The pattern colour can't be archived, so it must disappear without taking along the underline,
// the characters or the whole text.
TEST(AttributedStringArchive, DropsWhatHasNoArchivedFormAndKeepsTheRest) {
  const AttributedString text(u"x", {{AttributeName::Color, Color{0, 0, 0, 1, ColorSpace::Pattern}},
                                     {AttributeName::Underline, int64_t{1}}});
  Result<std::vector<AttributedString>> read =
      AttributedStringArchive::unarchivedArray(AttributedStringArchive::archivedArray({text}));
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read->front() == AttributedString(u"x", {{AttributeName::Underline, int64_t{1}}}));
}

// An archive of a QVAttributedStringArray whose "items" is `items`.
std::string arrayArchive(Pointer items) {
  ArchivedObject::Dictionary fields;
  // A null pointer leaves the key out altogether, which differs from storing a null under it.
  if (items) fields[u"items"] = std::move(items);
  return KeyedArchive::archivedData(ArchivedObject::makeInstance({u"QVAttributedStringArray", u"NSObject"},
                                                                 std::move(fields)))
      .value();
}

// Puts a text object together from raw parts, with no check that the run data fits the characters.
// Null parts are left out, so a text can have run data but no attribute sets.
Pointer attributedString(StringView characters, Pointer attributes, Pointer info) {
  ArchivedObject::Dictionary fields{{u"NSString", ArchivedObject::makeValue(Value(characters))}};
  if (attributes) fields[u"NSAttributes"] = std::move(attributes);
  if (info) fields[u"NSAttributeInfo"] = std::move(info);
  return ArchivedObject::makeInstance({u"NSAttributedString", u"NSObject"}, std::move(fields));
}

// One bad item empties the whole result: the good text in the mixed arrays is not returned either.
// Reading still succeeds, because the root itself is an array object of the right class.
TEST(AttributedStringArchive, ReadsAnArrayWhoseItemsAreNotAllTextsAsEmpty) {
  const Pointer good = AttributedStringArchive::archived(AttributedString(u"fine"));
  // A single, empty attribute set, so 0 is the one valid index in the run data below.
  const Pointer oneSet = ArchivedObject::makeArray({ArchivedObject::makeDictionary({})});
  auto runData = [](Data bytes) { return ArchivedObject::makeValue(Value(std::move(bytes))); };
  // The run data cases use "abc", three units long. {2, 0} and {4, 0} miss that length by one on
  // either side, {3, 1} names a second set that isn't there, and 0x83 announces a further byte
  // that never comes. In the overlong case nine bytes of 0xFF fill 63 bits, and the seven bits of
  // 0x7F then run past the 64th.
  const struct {
    const char* name;
    Pointer items;
  } cases[] = {
      {"no items", nullptr},
      {"items that are no list", ArchivedObject::makeValue(Value(u"items"))},
      {"a string among the texts", ArchivedObject::makeArray({good, ArchivedObject::makeValue(Value(u"plain"))})},
      {"a nil among the texts", ArchivedObject::makeArray({good, nullptr})},
      {"runs shorter than the text", ArchivedObject::makeArray({attributedString(u"abc", oneSet, runData({2, 0}))})},
      {"runs longer than the text", ArchivedObject::makeArray({attributedString(u"abc", oneSet, runData({4, 0}))})},
      {"a run naming a missing set", ArchivedObject::makeArray({attributedString(u"abc", oneSet, runData({3, 1}))})},
      {"a cut-off run length", ArchivedObject::makeArray({attributedString(u"abc", oneSet, runData({0x83}))})},
      {"a run length past 64 bits",
       ArchivedObject::makeArray({attributedString(u"abc", oneSet, runData({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                            0xFF, 0xFF, 0x7F, 0}))})},
      {"run data with no sets", ArchivedObject::makeArray({attributedString(u"abc", nullptr, runData({3, 0}))})},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Result<std::vector<AttributedString>> read = AttributedStringArchive::unarchivedArray(arrayArchive(test.items));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_TRUE(read->empty());
  }
}

TEST(AttributedStringArchive, RefusesDataThatHoldsNoArray) {
  // A well-formed archive whose root is a single text, not an array of them: being readable is not
  // enough, the root must have the right class.
  const std::string attributedStringRoot =
      KeyedArchive::archivedData(AttributedStringArchive::archived(AttributedString(u"x"))).value();
  // The last entry archives a null root, so it is a proper archive as well but holds no object to
  // read.
  for (const std::string& data : {std::string(), std::string("bplist00garbage"), attributedStringRoot,
                                  KeyedArchive::archivedData(nullptr).value()})
    EXPECT_FALSE(AttributedStringArchive::unarchivedArray(data).ok());
}

}  // namespace
}  // namespace qv::platform
