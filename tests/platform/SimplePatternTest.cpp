/*
 * Compares the matches Regex gives with those of ICU called directly, over fixed patterns and over
 * seeded random patterns and texts. The comparing tests first ask taken() whether SimplePattern
 * accepts the pattern, so that agreement is not merely ICU compared with itself. Then ourMatches
 * and icuMatches search the same range and their lists must be equal, empty matches included.
 * Other tests list what SimplePattern must refuse and state exact ranges for line ends and very
 * long runs.
 */
#include "platform/SimplePattern.h"

#include <gtest/gtest.h>
#include <unicode/uregex.h>

#include <random>

#include "platform/Regex.h"

namespace qv {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Range.
// A failure then prints {2, 4} as 2+4.
void PrintTo(const Range& range, std::ostream* out) { *out << range.location << "+" << range.length; }
}  // namespace qv

namespace qv::platform {
namespace {

// ICU's own answer, straight from its C API, over the range as a text of its own, as Regex gives
// ICU a range: a pair the range's bounds cut is two lone surrogates there.
std::vector<Range> icuMatches(StringView pattern, RegexOptions options, StringView text, Range range) {
  uint32_t flags = 0;
  if (options.anchorsMatchLines) flags |= UREGEX_MULTILINE;
  if (options.dotMatchesLineSeparators) flags |= UREGEX_DOTALL;
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* regex = uregex_open(reinterpret_cast<const UChar*>(pattern.data()),
                                          static_cast<int32_t>(pattern.size()), flags, nullptr, &status);
  // An empty view may carry a null pointer, which uregex_setText rejects as an illegal argument.
  // The buffer is static because ICU keeps the pointer instead of copying the text.
  static const UChar empty[1] = {0};
  const StringView searched = text.substr(static_cast<size_t>(range.location), static_cast<size_t>(range.length));
  uregex_setText(regex, searched.empty() ? empty : reinterpret_cast<const UChar*>(searched.data()),
                 static_cast<int32_t>(searched.size()), &status);
  std::vector<Range> found;
  // ICU calls do nothing once status holds an error, so a failed open or setText falls through to
  // the check after the loop.
  while (U_SUCCESS(status) && uregex_findNext(regex, &status)) {
    const int64_t start = uregex_start64(regex, 0, &status);
    // ICU counts from the start of the cut-out text, so offsets are moved back: in range {2, 4} an
    // empty match at ICU's 3 becomes {5, 0}.
    found.push_back({range.location + start, uregex_end64(regex, 0, &status) - start});
  }
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  uregex_close(regex);
  return found;
}

std::vector<Range> ourMatches(StringView pattern, RegexOptions options, StringView text, Range range) {
  auto made = Regex::make(pattern, options);
  // ASSERT_TRUE cannot be used in a function that returns a value, hence the separate test of made
  // before it is dereferenced.
  EXPECT_TRUE(made) << toUtf8(pattern);
  std::vector<Range> found;
  if (made) {
    for (const RegexMatch& match : made->matches(text, range)) found.push_back(match.range());
  }
  return found;
}

bool taken(StringView pattern, RegexOptions options = {}) {
  return SimplePattern::make(pattern, options.anchorsMatchLines, options.dotMatchesLineSeparators).has_value();
}

// Writes units outside printable ASCII in hexadecimal, so U+00A0 shows as <a0>. Lone surrogates
// stay distinguishable in failure messages, where toUtf8 would turn them into the replacement
// character.
std::string shown(StringView text) {
  std::string out;
  for (char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7f) {
      out += static_cast<char>(unit);
    } else {
      char code[12];
      std::snprintf(code, sizeof code, "<%x>", static_cast<unsigned>(unit));
      out += code;
    }
  }
  return out;
}

// Small deterministic choices; the standard distributions differ between libraries.
class Dice {
 public:
  explicit Dice(uint32_t seed) : engine_(seed) {}
  // Gives 0 to count - 1. The count must not be zero, since the remainder would then be undefined.
  size_t below(size_t count) { return static_cast<size_t>(engine_() % count); }
  template <size_t N>
  const char16_t* pick(const char16_t* const (&choices)[N]) { return choices[below(N)]; }

 private:
  std::mt19937 engine_;
};

String randomPattern(Dice& dice) {
  static const char16_t* const characters[] = {u" ", u"a", u"b", u"\\t", u"\\n", u"\\r", u"\\x{a0}",
                                               u"\\u00a0", u"\\xa0", u"\\.", u"\\f", u"\\x{2028}"};
  static const char16_t* const members[] = {u" ",      u"a",      u"\\t",          u"\\n",
                                            u"\\r",    u"\\x{a0}", u"a-b",          u"\\x{85}",
                                            u"\\u0080-\\uffff", u"\\x{d7ff}-\\x{e000}"};
  // One count at most may vary (see SimplePattern.h); fixed counts may follow it.
  static const char16_t* const quantifiers[] = {u"", u"{2}", u"{3}", u"{1}", u"*", u"+", u"?", u"{0,}",
                                                u"{2,}", u"{1,3}", u"{0,1}", u""};
  bool varied = false;
  String pattern;
  for (size_t items = 1 + dice.below(5); items > 0; --items) {
    // Of twelve kinds, 0 and 1 are anchors, 2 is the dot, 3 and 4 are classes and the other seven
    // are single characters. Anchors skip the quantifier step, because a pattern such as "^*" is
    // not taken.
    const size_t kind = dice.below(12);
    if (kind == 0) {
      pattern += u'^';
      continue;
    }
    if (kind == 1) {
      pattern += u'$';
      continue;
    }
    if (kind == 2) {
      pattern += u'.';
    } else if (kind <= 4) {
      pattern += dice.below(3) == 0 ? u"[^" : u"[";
      for (size_t count = 1 + dice.below(3); count > 0; --count) pattern += dice.pick(members);
      pattern += u']';
    } else {
      pattern += dice.pick(characters);
    }
    // Relies on the order of quantifiers: entries 0 to 3 are fixed counts, 4 to 10 vary and 11 is
    // empty again. Once one has varied, only the first four can be drawn, so "a*b{2}" can arise
    // but "a*b+" cannot.
    const size_t quantifier = varied ? dice.below(4) : dice.below(12);
    varied |= quantifier >= 4 && quantifier < 11;
    pattern += quantifiers[quantifier];
  }
  return pattern;
}

String randomText(Dice& dice) {
  static const char16_t* const common[] = {u" ", u"\t", u"\n", u"a", u"\u00a0", u"\r", u"b", u"\U0001F600"};
  static const char16_t* const rare[] = {u"\r\n", u"\v", u"\f",     u"\u0085", u"\u2028", u"\u2029",
                                         u"\U00010000", u"\xD800", u"\xDFFF", u".",      u"\uFFFF"};
  String text;
  for (size_t length = dice.below(40); length > 0; --length) {
    // About one piece in eight is rare. Pieces can join: a lone D800 followed by a lone DFFF
    // becomes the pair for U+103FF.
    text += dice.below(8) == 0 ? dice.pick(rare) : dice.pick(common);
  }
  return text;
}

// True when the position falls between a high and a low surrogate. The bounds tests come first
// because both neighbours are read.
bool splitsPair(StringView text, int64_t at) {
  return at > 0 && at < static_cast<int64_t>(text.size()) && text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF &&
         text[at] >= 0xDC00 && text[at] <= 0xDFFF;
}

TEST(SimplePattern, GivesIcusMatchesForRandomPatternsAndTexts) {
  Dice dice(20240601);
  int splitEnds = 0;
  for (int round = 0; round < 4000; ++round) {
    const String pattern = randomPattern(dice);
    // Members of a braced initializer are evaluated from left to right, so the dice are rolled in
    // a fixed order and a failing round can be repeated.
    const RegexOptions options{.dotMatchesLineSeparators = dice.below(4) == 0, .anchorsMatchLines = dice.below(2) == 0};
    // Only some patterns that begin with a line start are taken (see SimplePattern.h).
    const size_t anchors = pattern.find_first_not_of(u"^$");
    // Looks through the whole leading run of anchors, since "$^" also starts with a line start. If
    // the pattern holds nothing else, anchors is npos and substr takes all of it. This only
    // excuses a refusal: "^ +" with the lines option is still taken.
    const bool lineStartFirst = options.anchorsMatchLines && pattern.substr(0, anchors).find(u'^') != String::npos;
    ASSERT_TRUE(taken(pattern, options) || lineStartFirst) << shown(pattern);
    for (int texts = 0; texts < 8; ++texts) {
      const String text = randomText(dice);
      const auto length = static_cast<int64_t>(text.size());
      Range range{0, length};
      // A third of the non-empty texts get a random sub-range, which may be empty. Otherwise,
      // about half of the texts holding DE00 end just before its first occurrence: for "a" and
      // U+1F600 that is {0, 2}, leaving D83D alone at the end.
      if (length > 0 && dice.below(3) == 0) {
        const auto start = static_cast<int64_t>(dice.below(static_cast<size_t>(length)));
        range = {start, static_cast<int64_t>(dice.below(static_cast<size_t>(length - start) + 1))};
      } else if (const size_t pair = text.find(u'\xDE00'); pair != String::npos && dice.below(2) == 0) {
        range = {0, static_cast<int64_t>(pair)};  // ends inside a pair
      }
      splitEnds += splitsPair(text, range.end());
      ASSERT_EQ(ourMatches(pattern, options, text, range), icuMatches(pattern, options, text, range))
          << "pattern " << shown(pattern) << (options.anchorsMatchLines ? " (m)" : "")
          << (options.dotMatchesLineSeparators ? " (s)" : "") << " text " << shown(text) << " range "
          << range.location << "+" << range.length;
    }
  }
  // Keeps the comparison from passing without its hardest case: of the 32000 ranges tried, more
  // than 1000 must cut a pair.
  EXPECT_GT(splitEnds, 1000);
}

// A range that ends inside a pair ends with a lone surrogate: after an empty match there the search
// steps one unit, to the range's end, where the empty pattern matches once more.
TEST(SimplePattern, AnEmptyMatchBeforeARangeEndInsideAPairStepsToTheEnd) {
  const String text = u"abcde\U0001F600f";
  for (const char16_t* pattern : {u"\u2D61?", u"x*", u"$", u"[a-c]?"}) {
    ASSERT_TRUE(taken(pattern)) << shown(pattern);
    // The pair occupies units 5 and 6. The first range ends after its high half, the second holds
    // just that half and the third just the low one.
    for (const Range range : {Range{2, 4}, Range{5, 1}, Range{6, 1}}) {
      EXPECT_EQ(ourMatches(pattern, {}, text, range), icuMatches(pattern, {}, text, range))
          << shown(pattern) << " over " << range.location << "+" << range.length;
    }
  }
  // The optional character occurs nowhere, so there is an empty match at every position from 2 to
  // 6, the last being the range's end.
  EXPECT_EQ(ourMatches(u"\u2D61?", {}, text, {2, 4}), (std::vector<Range>{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
}

TEST(SimplePattern, GivesIcusMatchesForTheCleanersPatterns) {
  struct Case {
    const char16_t* pattern;
    bool lines;
  };
  // The second field makes the anchors work at line boundaries. "^ +" must be taken with it, while
  // "^\\n{1,}" is listed without it, since a line start before "\\n" is refused under that option.
  const Case cases[] = {{u" {2,}", false}, {u" \\n", false},   {u"^ +", true},     {u" +$", true},
                        {u"\\t", false},   {u"\\n{2,}", false}, {u"\\x{a0}", false}, {u"^ {1,}", false},
                        {u"^\\n{1,}", false}, {u"\\n{3,}", false}, {u"\\t{2,}", false}, {u" ", false}};
  Dice dice(7);
  for (const Case& c : cases) {
    const RegexOptions options{.anchorsMatchLines = c.lines};
    ASSERT_TRUE(taken(c.pattern, options)) << shown(c.pattern);
    for (int round = 0; round < 300; ++round) {
      const String text = randomText(dice);
      const Range range{0, static_cast<int64_t>(text.size())};
      ASSERT_EQ(ourMatches(c.pattern, options, text, range), icuMatches(c.pattern, options, text, range))
          << shown(c.pattern) << " in " << shown(text);
    }
  }
}

// Code points outside the BMP are one character, never in a class of BMP characters, even one
// whose range spans the surrogates; a lone surrogate is a code point of its own.
TEST(SimplePattern, MatchesByCodePoint) {
  EXPECT_EQ(ourMatches(u"[\\u0080-\\uFFFF]", {}, u"\u00e9\U0001F600z", {0, 4}), (std::vector<Range>{{0, 1}}));
  // Several of these would go wrong if matched by unit: the class with {2} could take both halves
  // of one pair, and "z?" could report an empty match in the middle of a pair.
  const char16_t* const patterns[] = {u"[\\u0080-\\uFFFF]", u"[\\u0080-\\uFFFF]+", u"[a\\x{d000}-\\x{e000}]{2}",
                                      u"[^a]",             u"[^\\u0080-\\uFFFF]+", u".",
                                      u"[^a-zA-Z0-9_]+",  u"z?"};
  // The third literal is split because "b" is a hexadecimal digit and would otherwise be read as
  // part of the \xD800 escape.
  const char16_t* const texts[] = {u"\u00e9\U0001F600z", u"\U0001F600\U0001F600a", (u"a\xD800" u"b\xDFFF"), u"\U0010FFFF\uFFFF"};
  for (const char16_t* pattern : patterns) {
    ASSERT_TRUE(taken(pattern)) << shown(pattern);
    for (StringView text : texts) {
      const Range whole{0, static_cast<int64_t>(text.size())};
      EXPECT_EQ(ourMatches(pattern, {}, text, whole), icuMatches(pattern, {}, text, whole))
          << shown(pattern) << " in " << shown(text);
    }
  }
}

TEST(SimplePattern, EndAnchorFollowsIcusLineTerminators) {
  // Without the lines option "$" also matches before one final terminator, CR LF counting as one.
  const std::vector<Range> found = ourMatches(u"a$", {}, u"a\r\n", {0, 3});
  EXPECT_EQ(found, (std::vector<Range>{{0, 1}}));
  // Position 1 lies before two terminators, and only the final one may follow "$", so nothing
  // matches.
  EXPECT_EQ(ourMatches(u"a$", {}, u"a\n\n", {0, 3}), std::vector<Range>{});
  // CR LF is one terminator: "$" matches before it and at the text's end, but not at 1, between
  // its halves.
  EXPECT_EQ(ourMatches(u"$", {.anchorsMatchLines = true}, u"\r\n", {0, 2}),
            (std::vector<Range>{{0, 0}, {2, 0}}));
  for (const char16_t* terminator : {u"\n", u"\r", u"\v", u"\f", u"\u0085", u"\u2028", u"\u2029"}) {
    const String text = String(u"a") + terminator;
    EXPECT_EQ(ourMatches(u"a$", {}, text, {0, 2}), (std::vector<Range>{{0, 1}})) << shown(text);
  }
}

TEST(SimplePattern, LeavesEverythingElseToIcu) {
  // The last two have two varying counts, which randomPattern avoids for this reason. Others need
  // features such as groups, alternation, lazy or possessive counts and properties.
  for (const char16_t* pattern :
       {u"(a)", u"a|b", u"a*?", u"a++", u"\\s", u"\\w", u"\\b", u"[[:L:]]", u"[a&&b]", u"[a-]", u"[:Lu:]", u"[^:Lu:]", u"[]", u"\\1",
        u"\\Qa\\E", u"a{2", u"\\x{1F600}", u"\\p{L}", u"^*", u"", u"[\\s]", u"a{,2}", u"a*a*b", u" *\\t?"}) {
    EXPECT_FALSE(taken(pattern)) << shown(pattern);
  }
  EXPECT_FALSE(SimplePattern::make(u"\\uD800", false, false).has_value());
  for (const char16_t* pattern : {u"^", u"^a*", u"^\\n", u"^[^a]", u"$^\\nb"}) {
    EXPECT_FALSE(taken(pattern, {.anchorsMatchLines = true})) << shown(pattern);
  }
}

TEST(SimplePattern, MatchesLongRunsWithoutIcusLimits) {
  // A greedy run over a megabyte, and the search going on after it.
  String text(1 << 20, u' ');
  // The "x" lands at index 1048576, so the second run starts at 1048577. Only that run touches the
  // end of the text, which is why " +$" finds it alone.
  text += u"x  ";
  const Range whole{0, static_cast<int64_t>(text.size())};
  EXPECT_EQ(ourMatches(u" {2,}", {}, text, whole), (std::vector<Range>{{0, 1 << 20}, {(1 << 20) + 1, 2}}));
  // Failing at every start of a long run would be quadratic; the run is passed over at once.
  EXPECT_EQ(ourMatches(u" +$", {.anchorsMatchLines = true}, text, whole), (std::vector<Range>{{(1 << 20) + 1, 2}}));
}

}  // namespace
}  // namespace qv::platform
