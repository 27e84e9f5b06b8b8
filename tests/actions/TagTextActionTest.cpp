/*
 * Checks how an opening and a closing tag are put around a whole text, and which attributes the
 * inserted characters get. Most actions come from factory functions; the last test builds one from
 * parameters and reads the captured log.
 */
#include "actions/TagTextAction.h"

#include <gtest/gtest.h>

#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"

namespace qv {
namespace {

String tagged(const std::shared_ptr<TagTextAction>& action, const String& text) {
  AttributedString attributed(text);
  action->performAction(attributed);
  return attributed.string();
}

TEST(TagTextAction, WrapsTheWholeTextOnceBeforeItsFinalBreak) {
  EXPECT_EQ(tagged(TagTextAction::actionWithXMLTag(u"b"), u"bold\n"), u"<b>bold</b>\n");
  EXPECT_EQ(tagged(TagTextAction::actionWithXMLTag(u"b"), u"bold"), u"<b>bold</b>");
  // One final break stays outside the tags. The break before it counts as content, so "a\nb\n\n"
  // keeps two breaks inside and one after the closing tag.
  EXPECT_EQ(tagged(TagTextAction::actionWithXMLTag(u"b"), u"a\nb\n\n"), u"<b>a\nb\n</b>\n");
  EXPECT_EQ(tagged(TagTextAction::actionWithBBCode(u"quote"), u"q"), u"[quote]q[/quote]");
  EXPECT_EQ(tagged(TagTextAction::actionWithOpen(u"<br/>", u""), u"x\n"), u"<br/>x\n");
  EXPECT_EQ(tagged(TagTextAction::actionWithXMLTag(u"i"), u""), u"<i></i>");
}

TEST(TagTextAction, TagsTakeTheFirstCharactersAttributes) {
  const Attributes bold = {{u"b", AttributeValue(1)}};
  AttributedString text(u"a", bold);
  text.append(u"z\n", {});
  TagTextAction::actionWithXMLTag(u"p")->performAction(text);
  AttributedString expected(u"<p>a", bold);
  expected.append(u"z", {});
  // The closing tag follows the plain "z" but still takes the attributes of "a"; the final break
  // keeps its own.
  expected.append(u"</p>", bold);
  expected.append(u"\n", {});
  EXPECT_EQ(text, expected);
}

TEST(TagTextAction, MissingTagsAreLoggedAndCountAsEmpty) {
  // The capture starts before the action is built, so it sees lines logged during construction as
  // well as during the run.
  platform::Log::Capture log;
  TagTextAction action(UserBaseAction::Parameters{{String(QV9ParamKey::closeTag), Value(u"]")}});
  AttributedString text(u"x");
  action.performAction(text);
  EXPECT_EQ(text.string(), u"x]");
  EXPECT_EQ(log.systemLines(), (std::vector<std::string>{"Error: Open tag is not defined",
                                                         "Parameters = {close_tag = ]; }"}));
}

}  // namespace
}  // namespace qv
