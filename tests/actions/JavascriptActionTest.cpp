/*
 * Runs small scripts through the JavaScript action and checks the text, the attributes and the
 * system log they leave behind. The first tests cover the action itself: how a returned text
 * object is taken over, how failed or stopped runs are undone, and how runs are kept apart. The
 * later ones cover the text object a script works on, mostly by table rows that pair a handler
 * body with the expected string, and in one test by direct C++ calls. Two tests start an engine
 * harness, since a script can apply cleaners, its own included.
 */
#include "actions/JavascriptAction.h"

#include <gtest/gtest.h>

#include "actions/QVText.h"
#include "engine/CleanEntry.h"
#include "engine/CleanLimit.h"
#include "engine/CommandMap.h"
#include "engine/EngineTestSupport.h"
#include "engine/QV9Identifier.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"
#include "support/CountingWaitHook.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

// The failure tests compare against this exact line. It is expected for syntax errors, thrown
// errors and timeouts too, not just for a wrong return value.
constexpr const char* kFailureLine = "Javascript Action did not return a QVText object";

AttributedString underlined(const String& text, Range range) {
  AttributedString result(text);
  result.addAttribute(AttributeName::Underline, int64_t{1}, range);
  return result;
}

// Builds a new action for each call and edits the text in place, so a caller that needs the old
// text must copy it first.
void runScript(AttributedString& text, const std::string& script) {
  JavascriptAction action({{u"script", Value(fromUtf8(script))}});
  action.performAction(text);
}

// Runs `body` as the text handler's body, with the text object named `t`, on a plain text.
String handled(const String& text, const std::string& body) {
  AttributedString subject(text);
  runScript(subject, "function textHandler(t) { " + body + " }");
  return subject.string();
}

TEST(JavascriptAction, AppendsThroughTheTextObjectAndKeepsAttributes) {
  AttributedString text = underlined(u"ab", {0, 2});
  runScript(text, "function textOptions() { return {}; }\n"
                  "function textHandler(t) { t.appendString('!'); return t; }");
  EXPECT_EQ(text.string(), u"ab!");
  EXPECT_NE(text.attribute(AttributeName::Underline, 1), nullptr);
  // Index 2 is the appended "!". It must not take over the underline of the "b" before it.
  EXPECT_EQ(text.attribute(AttributeName::Underline, 2), nullptr);
}

TEST(JavascriptAction, ANewTextObjectReplacesTheWholeTextWithoutAttributes) {
  AttributedString text = underlined(u"abc", {0, 3});
  runScript(text, "function textHandler(t) { return QVText.makeTextFromString('x'); }");
  // Compares whole attributed strings, so an underline left over from "abc" would fail here even
  // if the characters were right.
  EXPECT_EQ(text, AttributedString(u"x"));
}

TEST(JavascriptAction, FailedRunsChangeNothingAndLogOnce) {
  const std::vector<std::string> scripts = {
      "function textHandler(t) { return 'a string'; }",
      "function textHandler(t) { return t; ",  // syntax error
      "function textHandler(t) { throw new Error('no'); }",
      "var nothingDefined = 1;",
      // The time limit covers the whole run, callbacks included; the text the run changed before
      // the limit stopped it is not kept.
      "function textHandler(t) { while (true) {} }",
      "function textHandler(t) { t.enumerateByWordsDirection(function(w) { for (;;) {} }, ''); return t; }",
      "function textHandler(t) { t.appendString('x');"
      " t.enumerateByWordsDirection(function(w) { for (;;) {} }, 'reverse'); return t; }",
      "function textHandler(t) { t.enumerateByWordsDirection(function(w) { for (;;) {} }, ''); for (;;) {} }",
      "function textHandler(t) { t.enumerateByWordsDirection(function(w) {"
      " var end = Date.now() + 70; while (Date.now() < end) {} return w; }, ''); return t; }",
      "var end = Date.now() + 70; while (Date.now() < end) {}"
      " function textOptions() { var end = Date.now() + 70; while (Date.now() < end) {} return {}; }"
      " function textHandler(t) { return t; }",
      "function textHandler(t) { t.enumerateByStyleDirection(function(w) {"
      " w.enumerateByComposedCharsDirection(function(c) { for (;;) {} }, ''); return w; }, ''); return t; }",
  };
  test::ScopedServices services;
  // Short enough that the endless loops end quickly, yet longer than one 70 ms wait. The script
  // that waits 70 ms at top level and 70 ms again in textOptions needs 140 ms, so it fails only if
  // both parts count against the same limit.
  services->runLimits.scriptExecutionSeconds = 0.1;
  for (const std::string& script : scripts) {
    platform::Log::Capture capture;
    // Four one-letter words: a callback that is busy for 70 ms per word fits the limit once but
    // passes 100 ms during the second word. The underline lets the comparison below notice lost
    // attributes as well as changed characters.
    AttributedString text = underlined(u"k e e p", {1, 2});
    const AttributedString before = text;
    runScript(text, script);
    EXPECT_EQ(text, before) << script;
    // Expects exactly one line, even for the script that loops in a callback and then loops again
    // after it.
    EXPECT_EQ(capture.systemLines(), std::vector<std::string>{kFailureLine}) << script;
  }
}

TEST(JavascriptAction, AWaitHookGetsItsTurnsAndItsStopEndsTheRunAsTheLimitDoes) {
  test::ScopedServices services;
  const std::string busy = "var end = Date.now() + 500; while (Date.now() < end) {}";
  struct Case {
    std::string script;
    // The number of turns after which the hook stops the run; INT_MAX stands for a hook that lets
    // the run finish.
    int stopAfter;
    std::u16string result;
  };
  const Case cases[] = {
      {"function textHandler(t) { " + busy + " t.appendString('!'); return t; }", INT_MAX, u"k!"},
      {"function textHandler(t) { for (;;) {} }", 3, u"k"},
      {"function textHandler(t) { t.enumerateByWordsDirection(function(w) { for (;;) {} }, ''); return t; }", 3, u"k"},
  };
  for (const Case& c : cases) {
    // A new hook for each case, so that its counts start from zero.
    auto hook = std::make_shared<test::CountingWaitHook>(c.stopAfter);
    services->waitHook = hook;
    platform::Log::Capture capture;
    AttributedString text(u"k");
    const auto start = std::chrono::steady_clock::now();
    runScript(text, c.script);  // the 10 s limit never comes
    // Far below the run limit, so an endless loop that ends in this time was ended by the hook and
    // not by the clock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.script;
    EXPECT_EQ(text.string(), c.result) << c.script;
    const bool stopped = c.stopAfter != INT_MAX;
    // A run stopped by the hook had exactly its turns; one that ends by itself had some, as many as
    // the machine's load lets the watchdog fire in its 500 ms.
    if (stopped) {
      EXPECT_EQ(hook->turns, c.stopAfter) << c.script;
    } else {
      EXPECT_GE(hook->turns, 1) << c.script;
    }
    // The hook is told of the end exactly once, whether the run finished or was stopped.
    EXPECT_EQ(hook->ended, 1) << c.script;
    EXPECT_EQ(capture.systemLines(), stopped ? std::vector<std::string>{kFailureLine} : std::vector<std::string>{})
        << c.script;
  }
}

// An action without a script is not a failure: it logs nothing, unlike a script that defines no
// textHandler.
TEST(JavascriptAction, EmptyScriptDoesNothing) {
  platform::Log::Capture capture;
  AttributedString text(u"same");
  JavascriptAction().performAction(text);
  EXPECT_EQ(text.string(), u"same");
  EXPECT_TRUE(capture.systemLines().empty());
}

TEST(JavascriptAction, ScriptsSeeOnlyTheirOwnRun) {
  AttributedString text(u"a");
  runScript(text, "var leaked = 'x'; function textHandler(t) { return t; }");
  // In a fresh context typeof gives the string "undefined" instead of raising an error, so a
  // missing variable shows up as text appended to "a". A variable kept from the first run would
  // append "string".
  runScript(text, "function textHandler(t) { t.appendString(typeof leaked); return t; }");
  EXPECT_EQ(text.string(), u"aundefined");
}

TEST(JavascriptAction, IsInTheCommandMap) {
  EXPECT_TRUE(CommandMap::shared().contains(QV9Identifier::runtimeJavascript));
}

TEST(QVTextScript, StringAndRangeOperations) {
  struct Case {
    std::string body;
    String expected;
  };
  // Positions outside the text are clipped, not rejected. makeRange(-5, 7) ends at 2, so deleting
  // it removes "he" and leaves "llo"; index 99 inserts at the end; leftString(-1) is empty. An
  // argument that is no range deletes nothing. Calls in one body see the earlier edits: after
  // appendText the text is "hellohe", so rightText(1) is "e" and the result is "ehellohe".
  const std::vector<Case> cases = {
      {"return QVText.makeTextFromString(t.leftString(100));", u"hello"},
      {"return QVText.makeTextFromString(t.rightString(2) + t.leftString(-1));", u"lo"},
      {"return QVText.makeTextFromString(t.stringWithRange(makeRange(1, 3)));", u"ell"},
      {"return QVText.makeTextFromString(t.stringWithRange(makeRange(3, 99)));", u"lo"},
      {"return QVText.makeTextFromString('' + t.length());", u"5"},
      {"t.prependString('>'); t.insertStringAtIndex('_', 3); return t;", u">he_llo"},
      {"t.insertStringAtIndex('_', 99); return t;", u"hello_"},
      {"t.replaceCharactersInRangeWithString(makeRange(1, 3), 'EY'); return t;", u"hEYo"},
      {"t.deleteCharactersInRange(makeRange(-5, 7)); return t;", u"llo"},
      {"t.deleteCharactersInRange('nonsense'); return t;", u"hello"},
      {"t.string = 'new'; return t;", u"new"},
      {"t.appendText(t.leftText(2)); t.prependText(t.rightText(1)); return t;", u"ehellohe"},
      {"t.insertTextAtIndex(t.textWithRange(makeRange(0, 1)), 5); return t;", u"helloh"},
      {"t.replaceCharactersInRangeWithText(makeRange(0, 4), QVText.makeTextFromString('J')); return t;", u"Jo"},
      {"t.setText(QVText.makeTextFromText(t.rightText(3))); return t;", u"llo"},
      {"t.attributedString = t.leftText(1); return t;", u"h"},
      {"return t.attributedString;", u"hello"},
  };
  // Each body starts from its own "hello", so the rows do not depend on their order.
  for (const Case& c : cases) EXPECT_EQ(handled(u"hello", c.body), c.expected) << c.body;
}

// Offsets count UTF-16 units: "a" is 0, the pair is 1 and 2, "b" is 3. A cut at 2 would fall
// inside the pair, so ranges grow to take in both halves, and an insertion moves in front of them.
TEST(QVTextScript, CutsNeverSplitASurrogatePair) {
  // "a", the two halves of U+1F600, "b".
  const String text = u"a\U0001F600b";
  // Edits a fresh copy each time, so that one edit does not shift the offsets of the next.
  auto after = [&](const std::function<void(QVText&)>& edit) {
    QVText subject = QVText::makeTextFromString(text);
    edit(subject);
    return subject.string();
  };
  const QVText t = QVText::makeTextFromString(text);
  EXPECT_EQ(t.leftString(2), u"a\U0001F600");
  // The last two units would begin at 2, the second half of the pair. The start moves back to 1
  // and three units come back.
  EXPECT_EQ(t.rightString(2), u"\U0001F600b");
  EXPECT_EQ(t.stringWithRange({2, 1}), u"\U0001F600");
  EXPECT_EQ(t.stringWithRange({1, 1}), u"\U0001F600");
  EXPECT_EQ(t.rightText(3).string(), u"\U0001F600b");
  // An insertion has no length to grow, so index 2 becomes index 1 and the pair stays whole behind
  // the "_".
  EXPECT_EQ(after([](QVText& s) { s.insertStringAtIndex(u"_", 2); }), u"a_\U0001F600b");
  // Units 2 and 3 are asked for, but the range grows to start at 1, which leaves just the "a".
  EXPECT_EQ(after([](QVText& s) { s.deleteCharacters({2, 2}); }), u"a");
  EXPECT_EQ(after([](QVText& s) { s.replaceCharactersWithString({0, 2}, u"x"); }), u"xb");
  EXPECT_EQ(after([](QVText& s) { s.insertTextAtIndex(QVText::makeTextFromString(u"_"), 2); }), u"a_\U0001F600b");
  EXPECT_EQ(handled(text, "return QVText.makeTextFromString(t.leftString(2));"), u"a\U0001F600");
}

TEST(QVTextScript, FindAndReplaceIgnoreCaseAndCount) {
  struct Case {
    String text;
    std::string body;
    String expected;
  };
  // Slashes around a pattern are delimiters, while a lone "/" is itself the pattern: it matches
  // twice in "a/b/c". The plain find takes "." literally, so "x.y" gives one replacement and not
  // three. The returned count is appended to the text so that one string checks both.
  const std::vector<Case> cases = {
      {u"caaat", "var n = t.regexFindReplaceOptions('/a+/', 'b', 'any'); t.appendString(' ' + n); return t;",
       u"cbt 1"},
      {u"CAAAT", "t.regexFindReplaceOptions('/a+/', 'b', ''); return t;", u"CbT"},
      {u"a/b/c", "var n = t.regexFindReplaceOptions('/', '-', ''); t.appendString(' ' + n); return t;",
       u"a-b-c 2"},
      {u"Banana", "var n = t.findReplaceOptions('a', 'b', ''); t.appendString(' ' + n); return t;", u"Bbnbnb 3"},
      {u"x.y", "var n = t.findReplaceOptions('.', '!', ''); t.appendString(' ' + n); return t;", u"x!y 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(handled(c.text, c.body), c.expected) << c.body;
}

TEST(QVTextScript, EnumerationsVisitEachStartingUnitOnce) {
  struct Case {
    String text;
    std::string body;
    String expected;
  };
  // Returns a new text object instead of editing the one passed in; the enumeration puts it in
  // place of the unit it was called for.
  const std::string upper = "function(w) { return QVText.makeTextFromString(w.string.toUpperCase()); }";
  // What lies between words, such as ", " and the final full stop, is left where it was, and a
  // reverse walk does not reverse the text. Replacements may grow: "ab" becomes "abab" and the
  // walk still goes on to "cd", not to the added letters. The break at the end of "a\nbb\n" does
  // not open a third, empty line. A callback that is not a function leaves the text alone.
  const std::vector<Case> cases = {
      {u"one, two three.", "t.enumerateByWordsDirection(" + upper + ", 'reverse'); return t;",
       u"ONE, TWO THREE."},
      {u"ab cd", "t.enumerateByWordsDirection(function(w) { w.appendText(w); return w; }, 'forward'); return t;",
       u"abab cdcd"},
      {u"a\nbb\n", "t.enumerateByLinesDirection(function(l) { l.prependString('> '); return l; }, ''); return t;",
       u"> a\n> bb\n"},
      {u"ab", "var s = ''; t.enumerateByComposedCharsDirection(function(c) { s += c.string; }, 'reverse');"
              " return QVText.makeTextFromString(s);",
       u"ba"},
      {u"Hi. Yo.", "var n = 0; t.enumerateBySentencesDirection(function(s) { n++; }, '');"
                   " return QVText.makeTextFromString('' + n);",
       u"2"},
      {u"ab", "t.enumerateByWordsDirection('not a function', ''); return t;", u"ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(handled(c.text, c.body), c.expected) << c.body;
}

TEST(QVTextScript, StyleRunsAreVisitedFromTheLastWhenReversed) {
  AttributedString text = underlined(u"aabbcc", {2, 2});
  // The first callback returns nothing, so it only records the order and leaves the runs as they
  // are. The second one also gets the runs that lack the underline, which is why a "|" follows
  // "aa" and "cc" too.
  runScript(text, "function textHandler(t) { var order = '';"
                  " t.enumerateByStyleDirection(function(r) { order += r.string; }, 'reverse');"
                  " t.enumerateByAttributeFunctionDirection('NSUnderline', function(r) {"
                  "   r.appendString('|'); return r; }, 'forward');"
                  " t.appendString(' ' + order); return t; }");
  EXPECT_EQ(text.string(), u"aa|bb|cc| ccbbaa");
  // After the edit the text begins "aa|bb|cc|", so index 3 is the first "b", still underlined, and
  // index 6 is the first "c", still plain.
  EXPECT_NE(text.attribute(AttributeName::Underline, 3), nullptr);
  EXPECT_EQ(text.attribute(AttributeName::Underline, 6), nullptr);
}

TEST(QVTextScript, FontInfoListsTheAttributesAtAnIndex) {
  AttributedString text = underlined(u"ab", {1, 1});
  text.addAttribute(AttributeName::Link, Url{u"https://example.com"}, {1, 1});
  // Index 0 carries no attributes and index 99 is past the end; both give an object without keys,
  // so the script needs no check before it reads one.
  runScript(text, "function textHandler(t) { var a = t.fontInfoAtIndex(0), b = t.fontInfoAtIndex(1);"
                  " return QVText.makeTextFromString(Object.keys(a).length + ' ' + b.NSUnderline + ' ' + b.NSLink"
                  " + ' ' + Object.keys(t.fontInfoAtIndex(99)).length); }");
  EXPECT_EQ(text.string(), u"0 1 https://example.com 0");
}

class Appends : public BaseAction {
 public:
  // A zero-length range at the end inserts without replacing anything.
  void performAction(AttributedString& text) override { text.replaceCharacters({text.length(), 0}, u"1"); }
};

TEST(QVTextScript, AppliesCleanersToItsOwnTextOnly) {
  test::EngineHarness harness;
  harness.builtins->add(u"#ONE", u"One", std::make_shared<Appends>());
  // The cleaner's own script applies the cleaner again: the recursion guard skips that call.
  const String script =
      u"function textHandler(t) { t.applyCleaner('#ONE'); t.leftText(0).applyCleaner('#ONE');"
      " t.applyCleaner('#NO SUCH CLEANER'); t.applyCleaner('UUID-Self'); t.appendString('s'); return t; }";
  const String self = harness.user->add(
      u"Self", {test::atom(QV9Identifier::runtimeJavascript, test::params({{u"script", Value(script)}}))});
  harness.start();
  // "#ONE" turns "x" into "x1". The cleaner applied to leftText(0) changes only that separate
  // piece, the unknown name and the repeated call to itself change nothing, and the script then
  // adds "s".
  EXPECT_EQ(applyCleaner(u"x", self), u"x1s");
}

// A clean that stops inside a script's call ends the outermost clean, which puts the text back,
// even when the script catches what the call raised; the process goes on.
TEST(QVTextScript, AStopInsideACallEndsTheOuterClean) {
  class Stops : public BaseAction {
   public:
    void performAction(AttributedString&) override { throw TextTooLarge(CleanLimit::MinimumLength); }
  };
  test::EngineHarness harness;
  harness.builtins->add(u"#STOP", u"Stop", std::make_shared<Stops>());
  // Puts an append of "!" before the script, so the text has already changed when the stop comes
  // and putting it back can be observed.
  const auto scripted = [&](const String& name, const String& body) {
    const String script = u"function textHandler(t) { " + body + u" t.appendString('after'); return t; }";
    return harness.user->add(name, {test::append(u"!"), test::atom(QV9Identifier::runtimeJavascript,
                                                                    test::params({{u"script", Value(script)}}))});
  };
  const String plain = scripted(u"Plain", u"t.applyCleaner('#STOP');");
  const String catching = scripted(u"Catching", u"try { t.applyCleaner('#STOP'); } catch (e) {}");
  harness.start();
  for (const String& token : {plain, catching}) {
    AttributedString text(u"x");
    EXPECT_EQ(cleanWith(text, token), CleanResult::tooLarge) << toUtf8(token);
    // Neither the "!" from the step before the script nor the "after" that follows the caught
    // error may remain.
    EXPECT_EQ(text.string(), u"x");
  }
}

TEST(QVTextScript, LogsThroughNSLog) {
  platform::Log::Capture capture;
  EXPECT_EQ(handled(u"a", "NSLog('seen ' + t.string); return t;"), u"a");
  // The capture holds the script's own line and nothing else, so a successful run adds no failure
  // line.
  EXPECT_EQ(capture.systemLines(), std::vector<std::string>{"seen a"});
}

}  // namespace
}  // namespace qv
