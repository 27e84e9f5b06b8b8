/*
 * Checks that a text and the attributes on its characters stay in step through edits, queries,
 * enumeration and repair, with ranges given as a location and a length in UTF-16 units. Many tests
 * build a small text from tagged pieces, edit it and compare the string that runs() makes of it,
 * so characters, values and run boundaries are checked together. Boundaries matter because
 * neighbouring runs with equal attributes must merge. The two random tests at the end instead work
 * out the expected result character by character with a plain model and compare the text with
 * that.
 */
#include "platform/AttributedString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

const String Tag = u"tag";

Attributes tagged(const char* name) { return {{Tag, AttributeValue(fromUtf8(name))}}; }

// "ab" with tag A then "cd" untagged reads "ab=A|cd=-": each run's text and tag ("-" for none;
// other attributes show by name).
std::string runs(AttributedString& text) {
  std::string out;
  text.enumerateAttributes({0, text.length()}, AttributedString::Enumeration::Forward,
                           [&](const Attributes& attributes, Range run, bool&) {
                             if (!out.empty()) out += "|";
                             out += toUtf8(text.substring(run)) + "=";
                             std::string names;
                             for (const auto& [name, value] : attributes) {
                               if (!names.empty()) names += ",";
                               // Names come in the iteration order of the set, so the expected
                               // strings below list NSKern and NSUnderline before the tag's value.
                               // std::get throws if the value under Tag is not a String, so tests
                               // must store strings there.
                               names += name == Tag ? toUtf8(std::get<String>(value)) : toUtf8(name);
                             }
                             out += names.empty() ? "-" : names;
                           });
  return out;
}

AttributedString sample() {  // "ab=A|cd=B"
  AttributedString text(u"ab", tagged("A"));
  text.append(u"cd", tagged("B"));
  return text;
}

TEST(AttributedString, EmptyTextHasNoRunsAndReadsSafely) {
  AttributedString text;
  // Starts with a range no empty text can have, so the check below proves that the call overwrites
  // it with {0, 0} rather than leaving it alone.
  Range effective{5, 5};
  EXPECT_TRUE(text.attributes(0, &effective).empty());
  EXPECT_EQ(effective, (Range{0, 0}));
  EXPECT_EQ(text.attribute(Tag, 0), nullptr);
  EXPECT_EQ(runs(text), "");
  // Attributes given with an empty text have no character to sit on, so they must not make it
  // differ from a default one.
  EXPECT_EQ(AttributedString(u"", tagged("A")), AttributedString());
}

TEST(AttributedString, ReplacedCharactersTakeTheAttributesTheRulesName) {
  struct Case {
    Range range;
    const char* expected;
  };
  // The ranges apply to "abcd": {1, 2} takes out "bc" and leaves "aXd", where X carries the tag of
  // "b". Each case edits a fresh sample, so the order of the cases does not matter.
  const Case cases[] = {
      {{1, 2}, "aX=A|d=B"},   // the first replaced character's
      {{2, 2}, "ab=A|X=B"},   // the first replaced character's
      {{1, 3}, "aX=A"},       // the first replaced character's, even where the range ends in B
      {{2, 0}, "abX=A|cd=B"}, // empty range: the character before
      {{0, 0}, "Xab=A|cd=B"}, // at 0: the character after
      {{4, 0}, "ab=A|cdX=B"}, // at the end: the last character
      {{0, 4}, "X=A"},        // the whole text
  };
  for (const Case& c : cases) {
    AttributedString text = sample();
    text.replaceCharacters(c.range, u"X");
    EXPECT_EQ(runs(text), c.expected) << c.range.location << "," << c.range.length;
  }
  // With no character before or after to copy from, the new text gets no attributes.
  AttributedString empty;
  empty.replaceCharacters({0, 0}, u"new");
  EXPECT_EQ(runs(empty), "new=-");
}

TEST(AttributedString, EditsCoalesceRunsTheyMakeEqual) {
  AttributedString text(u"ab", tagged("A"));
  text.append(u"--", tagged("B"));
  text.append(u"cd", tagged("A"));
  // Removing "--" brings two runs tagged A together, and they must become one.
  text.deleteCharacters({2, 2});
  EXPECT_EQ(runs(text), "abcd=A");

  text.setAttributes(tagged("B"), {1, 2});
  EXPECT_EQ(runs(text), "a=A|bc=B|d=A");
  // Gives the middle run the value of both neighbours, so it has to merge to the left and to the
  // right in one edit.
  text.setAttributes(tagged("A"), {1, 2});
  EXPECT_EQ(runs(text), "abcd=A");

  text.insert(AttributedString(u"xy", tagged("A")), 2);
  EXPECT_EQ(runs(text), "abxycd=A");
  Range effective;
  // Asks in the middle of the inserted "xy". The effective range {0, 6} shows that the text really
  // holds one run; two equal runs side by side would give a shorter one.
  text.attributes(3, &effective);
  EXPECT_EQ(effective, (Range{0, 6}));
}

TEST(AttributedString, AttributedReplacementKeepsItsOwnRuns) {
  AttributedString text = sample();
  AttributedString piece(u"1", tagged("B"));
  piece.append(u"2", {});
  text.replaceCharacters({1, 1}, piece);
  EXPECT_EQ(runs(text), "a=A|1=B|2=-|cd=B");

  // Replacing with its own characters or itself reads the text before changing it.
  text.replaceCharacters({0, 0}, StringView(text.string()).substr(3));
  // The text was "a12cd", so the view from 3 is "cd", pointing into the text being edited.
  // Inserted at 0, it takes the tag of the character after it, "a", not the B it had at its old
  // place.
  EXPECT_EQ(runs(text), "cda=A|1=B|2=-|cd=B");
  text.deleteCharacters({0, 2});
  // The text is "a12cd" again, and its "a" gives way to all of "a12cd", making "a12cd12cd". The
  // old "1" keeps its B and joins the "cd" before it, hence the run "cd1=B".
  text.replaceCharacters({0, 1}, text);
  EXPECT_EQ(runs(text), "a=A|1=B|2=-|cd1=B|2=-|cd=B");
}

TEST(AttributedString, AddAndRemoveWorkPerAttribute) {
  AttributedString text = sample();
  // The range crosses the border between A and B, so both runs are split and "b" and "c" keep
  // their own tags beside the new attribute.
  text.addAttribute(AttributeName::Kern, 1.5, {1, 2});
  EXPECT_EQ(runs(text), "a=A|b=NSKern,A|c=NSKern,B|d=B");
  // The tag C replaces A and B, so "b" and "c", which also share the kern, now have equal sets and
  // merge. "a" and "d" stay apart because they have no kern.
  text.addAttributes({{Tag, AttributeValue(String(u"C"))}, {AttributeName::Underline, int64_t{1}}},
                     {0, 4});
  EXPECT_EQ(runs(text), "a=NSUnderline,C|bc=NSKern,NSUnderline,C|d=NSUnderline,C");
  text.removeAttribute(AttributeName::Kern, {0, 4});
  text.removeAttribute(AttributeName::Underline, {0, 4});
  EXPECT_EQ(runs(text), "abcd=C");
  text.removeAttribute(Tag, {1, 2});
  EXPECT_EQ(runs(text), "a=C|bc=-|d=C");
}

TEST(AttributedString, LongestEffectiveRangeJoinsRunsWithTheSameValue) {
  AttributedString text(u"aa", tagged("A"));
  text.append(u"bb", {{Tag, AttributeValue(String(u"A"))}, {AttributeName::Kern, 2.0}});
  text.append(u"cc", {});
  text.append(u"dd", {{AttributeName::Kern, 2.0}});

  Range range;
  EXPECT_EQ(*text.attribute(Tag, 0, &range, {0, 8}), AttributeValue(String(u"A")));
  EXPECT_EQ(range, (Range{0, 4}));
  // Compares pointers, not values: both forms must return the address of the same stored value.
  EXPECT_EQ(text.attribute(Tag, 0, &range), text.attribute(Tag, 0));
  EXPECT_EQ(range, (Range{0, 2}));  // the plain form gives the run
  EXPECT_EQ(text.attribute(Tag, 5, &range, {0, 8}), nullptr);
  EXPECT_EQ(range, (Range{4, 4}));  // absent in two runs with different attributes
  // The value A covers {0, 4}, and the limit cuts that to {1, 2}. The index 3 lies just past the
  // limit, so the range reported need not contain the index asked for.
  text.attribute(Tag, 3, &range, {1, 2});
  EXPECT_EQ(range, (Range{1, 2}));  // cut to the limit
  // The run of "bb" is {2, 2}; the limit starts at 3, which leaves {3, 1}.
  text.attributes(3, &range, {3, 5});
  EXPECT_EQ(range, (Range{3, 1}));
  // An integer never equals a double.
  text.addAttribute(AttributeName::Kern, int64_t{2}, {6, 2});
  text.attribute(AttributeName::Kern, 7, &range, {0, 8});
  EXPECT_EQ(range, (Range{6, 2}));
}

TEST(AttributedString, RangesPastTheEndAreCut) {
  AttributedString text = sample();
  text.replaceCharacters({3, 10}, u"X");
  EXPECT_EQ(runs(text), "ab=A|cX=B");
  // The location lies past the end, so nothing is left of the range and the text must stay as it
  // was.
  text.deleteCharacters({NotFound, 3});
  EXPECT_EQ(text.string(), u"abcX");
  EXPECT_EQ(text.attributedSubstring({2, 100}).string(), u"cX");
  EXPECT_TRUE(text.attributes(4).empty());
  // A negative location is cut as well, and the end stays where it was: -5 + 6 = 1, so the range
  // becomes {0, 1} and just "a" changes.
  text.setAttributes(tagged("C"), {-5, 6});
  EXPECT_EQ(runs(text), "a=C|b=A|cX=B");
}

TEST(AttributedString, SubstringKeepsRunsAndEqualityComparesRuns) {
  AttributedString text = sample();
  AttributedString middle = text.attributedSubstring({1, 2});
  EXPECT_EQ(runs(middle), "b=A|c=B");
  AttributedString same(u"b", tagged("A"));
  same.append(u"c", tagged("B"));
  EXPECT_EQ(middle, same);
  // Gives "c" the tag A, so both texts still read "bc" but their runs differ, which must be enough
  // to make them unequal.
  same.addAttribute(Tag, String(u"A"), {1, 1});
  EXPECT_NE(middle, same);
  EXPECT_NE(AttributedString(u"bc", tagged("A")), AttributedString(u"bd", tagged("A")));
}

TEST(AttributedString, ForwardEnumerationContinuesAfterTheEditedRun) {
  AttributedString text(u"ab", tagged("A"));
  text.append(u"cd", tagged("B"));
  text.append(u"ef", tagged("A"));
  std::vector<Range> visited;
  // The range covers "bcde". Deleting "b" moves "cd" to {1, 2} and the end of the range from 5 to
  // 4; replacing "cd" by four letters moves the end to 6. So "e" is visited at {5, 1}, and "f"
  // stays outside. An enumeration that kept its old positions would skip or repeat characters.
  text.enumerateAttributes({1, 4}, AttributedString::Enumeration::Forward,
                           [&](const Attributes& attributes, Range run, bool&) {
                             visited.push_back(run);
                             if (attributes.at(Tag) == AttributeValue(String(u"B"))) {
                               text.replaceCharacters(run, u"BBBB");  // grows by 2
                             } else {
                               text.deleteCharacters({run.location, 1});
                             }
                           });
  EXPECT_EQ(visited, (std::vector<Range>{{1, 1}, {1, 2}, {5, 1}}));
  EXPECT_EQ(runs(text), "a=A|BBBB=B|f=A");
}

TEST(AttributedString, ReverseEnumerationToleratesEditsOfTheVisitedRun) {
  AttributedString text(u"ab", tagged("A"));
  text.append(u"cd", tagged("B"));
  text.append(u"ef", tagged("A"));
  std::vector<Range> visited;
  text.enumerateAttributes({0, 6}, AttributedString::Enumeration::Reverse,
                           [&](const Attributes& attributes, Range run, bool&) {
                             visited.push_back(run);
                             // Replacing the run frees the set `attributes` refers to.
                             text.replaceCharacters(run, AttributedString(u"<>", tagged("C")));
                             // Reads the set after the edit that took it out of the text, so the
                             // enumeration has to keep it alive until the callback returns.
                             EXPECT_EQ(attributes.count(Tag), 1u);
                           });
  EXPECT_EQ(visited, (std::vector<Range>{{4, 2}, {2, 2}, {0, 2}}));
  EXPECT_EQ(runs(text), "<><><>=C");

  int calls = 0;
  // Setting stop in the first call must end the enumeration there, although two more characters
  // than any one visit covered would otherwise remain to be asked about.
  text.enumerateAttributes({0, 6}, AttributedString::Enumeration::Reverse,
                           [&](const Attributes&, Range, bool& stop) { stop = ++calls == 1; });
  EXPECT_EQ(calls, 1);
}

TEST(AttributedString, AttributeEnumerationJoinsRunsOfEqualValue) {
  AttributedString text(u"ab", tagged("A"));
  text.append(u"cd", {{Tag, AttributeValue(String(u"A"))}, {AttributeName::Kern, 1.0}});
  text.append(u"ef", {});
  text.append(u"gh", {{AttributeName::Kern, 1.0}});
  std::vector<std::pair<Range, bool>> visited;
  // The value pointer is null for a stretch without the attribute; such stretches are reported
  // too, not skipped.
  auto record = [&](const AttributeValue* value, Range run, bool&) {
    visited.push_back({run, value != nullptr});
  };
  // "b" and "cd" join although they differ in kern, because just the tag counts here. "ef" and
  // "gh" join in the same way as one stretch without a tag.
  text.enumerateAttribute(Tag, {1, 7}, AttributedString::Enumeration::Forward, record);
  EXPECT_EQ(visited, (std::vector<std::pair<Range, bool>>{{{1, 3}, true}, {{4, 4}, false}}));
  visited.clear();
  text.enumerateAttribute(Tag, {0, 8}, AttributedString::Enumeration::Reverse,
                          [&](const AttributeValue* value, Range run, bool& stop) {
                            record(value, run, stop);
                            if (value) text.removeAttribute(Tag, run);
                          });
  EXPECT_EQ(visited, (std::vector<std::pair<Range, bool>>{{{4, 4}, false}, {{0, 4}, true}}));
  EXPECT_EQ(runs(text), "ab=-|cd=NSKern|ef=-|gh=NSKern");
}

TEST(AttributedString, FixAttributesGivesEachParagraphTheStyleOfItsFirstCharacter) {
  ParagraphStyle centered;
  centered.alignment = TextAlignment::Center;
  ParagraphStyle right;
  right.alignment = TextAlignment::Right;
  AttributedString text(u"ab", {{AttributeName::ParagraphStyle, centered}});
  text.append(u"c\r\nd", {{AttributeName::ParagraphStyle, right}});  // CRLF ends one paragraph
  text.append(u"e\u2029f", {});
  text.append(u"g\nh", {{AttributeName::ParagraphStyle, right}});
  text.fixAttributes({1, 1});  // extends to the whole first paragraph only
  Range range;
  EXPECT_EQ(*text.attribute(AttributeName::ParagraphStyle, 0, &range, {0, text.length()}),
            AttributeValue(centered));
  EXPECT_EQ(range, (Range{0, 5}));
  EXPECT_NE(text.attribute(AttributeName::ParagraphStyle, 5), nullptr);  // not yet fixed

  text.fixAttributes({0, text.length()});
  EXPECT_EQ(*text.attribute(AttributeName::ParagraphStyle, 5, &range, {0, text.length()}),
            AttributeValue(right));
  EXPECT_EQ(range, (Range{5, 3}));  // "de\u2029" takes the style of "d"
  EXPECT_EQ(text.attribute(AttributeName::ParagraphStyle, 8, &range, {0, text.length()}), nullptr);
  EXPECT_EQ(range, (Range{8, 3}));  // "fg\n" has none at its start, so loses it on "g\n"
  EXPECT_NE(text.attribute(AttributeName::ParagraphStyle, 11), nullptr);
}

TEST(AttributedString, FixAttributesKeepsAttachmentsOnlyOnTheObjectCharacter) {
  Attachment file{u"a.png", u"a.png", {1, 2, 3}};
  // The attachment is put on all four characters; the repair must take it off "x" and "y" and
  // leave it on both U+FFFC.
  AttributedString text(u"x\uFFFCy\uFFFC", {{AttributeName::Attachment, file}});
  text.fixAttributes({0, text.length()});
  EXPECT_EQ(runs(text), "x=-|\xEF\xBF\xBC=NSAttachment|y=-|\xEF\xBF\xBC=NSAttachment");
  text.fixAttributes({text.length(), 0});  // nothing after the last paragraph
  EXPECT_EQ(text.length(), 4);
}

// Random texts of styled pieces against the rule itself: after the repair, every character of a
// paragraph the range touches has the style of that paragraph's first character.
TEST(AttributedString, FixAttributesMatchesTheParagraphRuleOnRandomTexts) {
  std::mt19937 random(11);
  // Returns 0 to count - 1, so count must not be 0; the calls below add 1 where a length can be 0.
  auto pick = [&](size_t count) { return static_cast<size_t>(random() % count); };
  ParagraphStyle left;
  ParagraphStyle centered;
  centered.alignment = TextAlignment::Center;
  // The last two sets have the same paragraph style but differ in the tag, so a border between
  // runs is not always a change of style.
  const std::vector<Attributes> styles = {
      {}, {{AttributeName::ParagraphStyle, left}}, {{AttributeName::ParagraphStyle, centered}},
      {{AttributeName::ParagraphStyle, centered}, {Tag, AttributeValue(String(u"x"))}}};
  // A piece ending in "\r" followed by one starting with "\n" forms a CRLF across two pieces,
  // possibly with different styles.
  const char16_t* const pieces[] = {u"ab", u"\n", u"\r", u"\r\n", u"\u2029", u"c", u"\r\nd"};
  for (int round = 0; round < 500; ++round) {
    AttributedString text;
    for (size_t count = 1 + pick(12); count > 0; --count) text.append(pieces[pick(7)], styles[pick(4)]);
    const int64_t length = text.length();
    const auto from = static_cast<int64_t>(pick(static_cast<size_t>(length) + 1));
    const Range range{from, static_cast<int64_t>(pick(static_cast<size_t>(length - from) + 1))};

    // The expected style of every character, paragraph by paragraph.
    const String characters = text.string();
    // Accepts 0 to length. A "\r" ends its paragraph unless "\n" follows: in "a\r\nb" position 2
    // starts no paragraph, and position 3 does.
    auto startsParagraph = [&](int64_t at) {
      if (at == 0) return true;
      const char16_t before = characters[static_cast<size_t>(at - 1)];
      return before == u'\n' || before == u'\u2029' ||
             (before == u'\r' && (at == length || characters[static_cast<size_t>(at)] != u'\n'));
    };
    std::vector<std::optional<AttributeValue>> expected;
    for (int64_t at = 0; at < length; ++at) {
      // Copies the values before the repair, since the pointers refer to data that the repair may
      // change.
      const AttributeValue* style = text.attribute(AttributeName::ParagraphStyle, at);
      expected.push_back(style ? std::optional(*style) : std::nullopt);
    }
    int64_t first = range.location;
    while (first > 0 && !startsParagraph(first)) --first;
    // The test for first lets an empty range still repair the paragraph it lies in. In "ab\ncd"
    // the range {1, 0} covers the paragraph {0, 3} and stops at 3, while {1, 3} ends at 4 and so
    // reaches "cd" too. If first equals length, after a final separator, there is nothing to do.
    for (int64_t paragraph = first; paragraph < length && (paragraph < range.end() || paragraph == first);) {
      int64_t next = paragraph + 1;
      while (next < length && !startsParagraph(next)) ++next;
      for (int64_t at = paragraph; at < next; ++at) expected[static_cast<size_t>(at)] = expected[static_cast<size_t>(paragraph)];
      paragraph = next;
    }

    text.fixAttributes(range);
    for (int64_t at = 0; at < length; ++at) {
      const AttributeValue* style = text.attribute(AttributeName::ParagraphStyle, at);
      ASSERT_EQ(style ? std::optional(*style) : std::nullopt, expected[static_cast<size_t>(at)])
          << "round " << round << " at " << at;
    }
  }
}

// Random edits against a model that stores every character's attributes: the runs must agree
// with the model everywhere and stay coalesced, wherever the gaps happen to be.
TEST(AttributedString, RandomEditsMatchACharacterModel) {
  std::mt19937 random(7);
  // Includes the limit, unlike pick in the test above: pick(3) gives 0 to 3, which fits the four
  // sets of the palette.
  auto pick = [&](int64_t limit) {
    return std::uniform_int_distribution<int64_t>(0, limit)(random);
  };
  const Attributes palette[] = {{}, tagged("A"), tagged("B"), {{AttributeName::Kern, 1.0}}};
  AttributedString text;
  String modelText;
  std::vector<Attributes> model;
  for (int step = 0; step < 3000; ++step) {
    int64_t length = static_cast<int64_t>(modelText.size());
    // In steps 0 to 24 of each 50 the edit can fall anywhere; in the other 25 it falls within the
    // last 8 characters.
    int64_t location = step % 50 < 25 ? pick(length) : length - pick(std::min<int64_t>(length, 8));
    // The range stays within the text, so the model needs no cutting of its own.
    Range range{location, pick(std::min<int64_t>(length - location, 4))};
    String piece(static_cast<size_t>(pick(3)), static_cast<char16_t>(u'a' + step % 26));
    const Attributes& attributes = palette[pick(3)];
    switch (pick(4)) {
      case 0: {
        Attributes inherited;
        if (!model.empty()) {
          // Replaced characters pass on the first one's attributes, an insertion those of the
          // character before, and an insertion at 0 those of the character after. The copy is made
          // before the erase below removes its source.
          int64_t source = range.length > 0 || location == 0 ? location : location - 1;
          inherited = model[static_cast<size_t>(source)];
        }
        text.replaceCharacters(range, piece);
        modelText.replace(static_cast<size_t>(location), static_cast<size_t>(range.length), piece);
        model.erase(model.begin() + location, model.begin() + range.end());
        model.insert(model.begin() + location, piece.size(), inherited);
        break;
      }
      case 1:
        text.replaceCharacters(range, AttributedString(piece, attributes));
        modelText.replace(static_cast<size_t>(location), static_cast<size_t>(range.length), piece);
        model.erase(model.begin() + location, model.begin() + range.end());
        model.insert(model.begin() + location, piece.size(), attributes);
        break;
      case 2:
        text.setAttributes(attributes, range);
        std::fill(model.begin() + location, model.begin() + range.end(), attributes);
        break;
      case 3:
        text.addAttribute(AttributeName::Underline, int64_t{1}, range);
        for (int64_t i = location; i < range.end(); ++i) {
          model[static_cast<size_t>(i)][AttributeName::Underline] = int64_t{1};
        }
        break;
      default:
        // Taking the tag off can make neighbours equal, so this edit also puts the merging to the
        // test.
        text.removeAttribute(Tag, range);
        for (int64_t i = location; i < range.end(); ++i) model[static_cast<size_t>(i)].erase(Tag);
        break;
    }
    if (step % 10 == 0) {
      ASSERT_EQ(text.string(), modelText) << step;
    }
    ASSERT_EQ(text.length(), static_cast<int64_t>(modelText.size()));
    ASSERT_EQ(text.substring({0, text.length()}), modelText) << step;
    for (int64_t i = 0; i < text.length(); ++i) {
      Range run;
      ASSERT_EQ(text.attributes(i, &run), model[static_cast<size_t>(i)]) << step << " at " << i;
      ASSERT_TRUE(run.contains(i));
      // Two neighbouring runs with equal attributes would fail here. Checking backwards is enough,
      // since the border after a run is checked from the next run's characters.
      if (run.location > 0) {
        ASSERT_NE(text.attributes(run.location - 1), text.attributes(i));
      }
    }
  }
}

}  // namespace
}  // namespace qv
