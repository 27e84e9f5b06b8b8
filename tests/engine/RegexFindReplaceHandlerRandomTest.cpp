// Replace-all with random patterns, templates, options and texts against the plainest reading of
// its contract: the non-empty matches of find-all, each replaced by its expanded template, from the
// last to the first.
#include <gtest/gtest.h>

#include <random>

#include "engine/RegexFindReplaceHandler.h"
#include "engine/ReplacementStringProcessor.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

// Gives the template processor the captured texts of one match. It keeps a view of the text and no
// copy, so the text must outlive it.
class CapturedGroups : public ReplacementStringProcessorDelegate {
 public:
  CapturedGroups(StringView text, std::vector<Range> groups) : text_(text), groups_(std::move(groups)) {}
  // Group 0 is the whole match, so with groups 0, 1 and 2 the highest number is 2.
  int64_t captureMax() const override { return static_cast<int64_t>(groups_.size()) - 1; }
  StringView capturedValue(int64_t n) const override {
    // A number beyond the last group and a group that took no part in the match both read as empty
    // text; the check also keeps substr from being given the location of a group that was not
    // found.
    if (n < 0 || n > captureMax() || !groups_[static_cast<size_t>(n)].found()) return {};
    const Range group = groups_[static_cast<size_t>(n)];
    return text_.substr(static_cast<size_t>(group.location), static_cast<size_t>(group.length));
  }

 private:
  StringView text_;
  std::vector<Range> groups_;
};

AttributedString replacedLastToFirst(const AttributedString& original, const String& pattern,
                                     const String& replacement, uint64_t options) {
  RegexFindReplaceHandler finder(pattern, replacement, false, options);
  // Captures are read from this unchanged copy, since the match ranges refer to the original text
  // and not to the one being rewritten.
  const String source = original.string();
  AttributedString result = original;
  finder.calcAllMatchesInString(source);
  const AllMatches& matches = finder.allMatchesArray();
  // Going backwards keeps the remaining ranges valid. With "a" replaced by "xx" in "aba", the
  // matches lie at 0 and 2: replacing 2 first gives "abxx", then "xxbxx". From the front, the text
  // would be "xxba" after one step, and position 2 would hold the "b".
  for (int64_t match = matches.count() - 1; match >= 0; --match) {
    std::vector<Range> groups;
    for (int64_t group = 0; group < matches.groupsPerMatch(); ++group) groups.push_back(matches.group(match, group));
    const CapturedGroups captured(source, groups);
    result.replaceCharacters(matches.range(match),
                             ReplacementStringProcessor(replacement, &captured).replacementWithSubstitutions());
  }
  return result;
}

// Joins between 0 and `most` pieces, so empty texts and empty templates occur as well.
template <size_t N>
String randomPieces(std::mt19937& random, const char16_t* const (&pieces)[N], size_t most) {
  String joined;
  for (size_t count = random() % (most + 1); count > 0; --count) joined += pieces[random() % N];
  return joined;
}

// Mostly well-formed patterns: alternatives of quantified atoms, groups nested `depth` deep.
String randomPattern(std::mt19937& random, int depth) {
  static const char16_t* const atoms[] = {u"a", u"b", u"\u00e9", u".", u"\\w", u"\\s", u"[ab]", u"[^a]",
                                          u"^", u"$", u"\\b", u"(?=a)", u"(?<=b)", u"\\1", u"\\x{41}",
                                          u"\\n", u"", u"e\u0301"};
  // No unbounded lazy loops: over anything that can be empty they often run away inside ICU.
  static const char16_t* const quantifiers[] = {u"", u"", u"", u"*", u"+", u"?", u"??", u"{1,2}", u"{2}", u"{1,3}?"};
  String pattern;
  for (size_t term = 1 + random() % 3; term > 0; --term) {
    // One term in four becomes a group while depth remains; each level passes on one less, so the
    // recursion ends.
    if (depth > 0 && random() % 4 == 0) {
      pattern += random() % 2 ? u"(" : u"(?:";
      pattern += randomPattern(random, depth - 1);
      pattern += u")";
    } else {
      pattern += atoms[random() % std::size(atoms)];
    }
    // Added without a look at what precedes it, so some patterns do not compile, such as a lone
    // "*" after an empty first atom. They stay in the test, as both sides must treat them alike.
    pattern += quantifiers[random() % std::size(quantifiers)];
    // After the last term this leaves an empty alternative, a source of the empty matches that
    // replace-all has to skip.
    if (random() % 5 == 0) pattern += u"|";
  }
  return pattern;
}

// Tries the search once with the options the handler would use and tells whether it ran to its
// end. A pattern that does not compile counts as ended, since no search is started for it.
bool searchEnds(const String& pattern, uint64_t options, StringView text) {
  RegexFindReplaceHandler handler(pattern, u"", false, options);
  auto made = platform::Regex::make(pattern, handler.convertedNSRegexOptions());
  return !made || made->forEachMatch(text, {0, static_cast<int64_t>(text.size())},
                                       [](const platform::RegexMatch&) { return true; }) !=
                       platform::MatchOutcome::Failed;
}

TEST(RegexFindReplaceHandlerRandom, ReplaceAllEqualsReplacingFindAllFromTheEnd) {
  static const char16_t* const templatePieces[] = {
      u"$0", u"$1", u"$2", u"$12", u"$U", u"$L", u"$u", u"$l", u"$E", u"$", u"\\$", u"\\\\",
      u"\\n", u"\\d{66}", u"\\x{1F600}", u"\\u00e9", u"$v{n}", u"x", u"\u00df"};
  static const char16_t* const textPieces[] = {u"a", u"b", u"A", u"B", u" ", u"\n", u"\u00e9", u"e\u0301", u".",
                                               u"\U0001F600"};
  static const uint64_t optionBits[] = {RegexFindReplaceHandler::CaseInsensitive,
                                        RegexFindReplaceHandler::AllowCommentsAndWhitespace,
                                        RegexFindReplaceHandler::DotMatchesLineSeparators,
                                        RegexFindReplaceHandler::AnchorsMatchLines,
                                        RegexFindReplaceHandler::UseUnicodeWordBoundaries};
  // A fixed seed and plain remainders, not the library's distributions, give the same rounds on
  // every platform, so a failing round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    const String pattern = randomPattern(random, 2);
    const String replacement = randomPieces(random, templatePieces, 4);
    AttributedString text(randomPieces(random, textPieces, 24));
    // Puts a link on part of the text, so matches fall inside, outside and across the edge of an
    // attribute run. From length 3 on the range fits: 3 gives {1, 1}, 24 gives {1, 12}.
    if (text.length() > 2) text.addAttribute(u"NSLink", String(u"x"), {1, text.length() / 2});
    uint64_t options = 0;
    // Each option is switched on in about one round of three, independently of the others, so
    // combinations occur too.
    for (uint64_t bit : optionBits) options |= random() % 3 == 0 ? bit : 0;
    if (!searchEnds(pattern, options, text.string())) continue;  // stopped by the runaway guard

    // Must come before replaceAll, which changes the text in place.
    const AttributedString expected = replacedLastToFirst(text, pattern, replacement, options);
    RegexFindReplaceHandler handler(pattern, replacement, false, options);
    handler.replaceAll(text);
    // Stops at the first difference and prints pattern, template and options, which is what is
    // needed to rebuild the case by hand.
    ASSERT_EQ(text, expected) << "pattern " << toUtf8(pattern) << " template " << toUtf8(replacement)
                              << " options " << options << "\ngot " << toUtf8(text.string()) << "\nnot "
                              << toUtf8(expected.string());
  }
}

}  // namespace
}  // namespace qv
