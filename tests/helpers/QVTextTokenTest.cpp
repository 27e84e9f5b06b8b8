/*
 * Takes tokens through their stored forms and back: a dictionary, that dictionary as a binary
 * property list, and an attachment that carries the token in a text. Reading is strict, so data
 * that yields no token dictionary gives an empty result. The last test builds on this:
 * replaceTokensInRange finds attachments that hold a token and puts the token's expression in
 * their place.
 */
#include "helpers/QVTextToken.h"

#include <gtest/gtest.h>

#include "helpers/KQAttributedStringUtil.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

using platform::Log;

TEST(QVTextToken, RoundTripsThroughItsBinaryPropertyList) {
  QVTextToken token = QVTextToken::anyWordToken();
  // A negative id shows that the sign survives the property list.
  token.tokenGroupID = -7;
  const std::string data = token.dictionaryAsData();
  ASSERT_TRUE(data.starts_with("bplist00"));
  EXPECT_EQ(QVTextToken::tokenFromDictionaryAsData(data), token);
  EXPECT_EQ(QVTextToken::tokenFromAttachment(token.attachment()), token);
  EXPECT_EQ(token.attachment().fileName, token.uuid);
  EXPECT_EQ(token.attachment().preferredFileName, token.uuid);
}

TEST(QVTextToken, LeavesEmptyFieldsOutButAlwaysWritesTheGroup) {
  // A default token has only empty texts, so the group id is the single entry left.
  const Value::Dictionary dictionary = QVTextToken{}.dictionary();
  ASSERT_EQ(dictionary.size(), 1u);
  EXPECT_EQ(dictionary.begin()->first, u"QVFindPatternTokenGroupIDKey");
  // A group id stored as a real is read through its integer value.
  const QVTextToken read = QVTextToken::tokenFromDictionary({{u"QVFindPatternTokenGroupIDKey", Value(3.9)}});
  EXPECT_EQ(read.tokenGroupID, 3);
  EXPECT_TRUE(read.displayString.empty());
}

TEST(QVTextToken, DataThatHoldsNoTokenDictionaryGivesNoToken) {
  Log::Capture log;
  // A well-formed list with an array at its root is simply not a token, so nothing is logged,
  // unlike the unparsable data below.
  EXPECT_FALSE(QVTextToken::tokenFromDictionaryAsData(platform::writeBinaryPropertyList(Value(Value::Array{Value(1)}))));
  EXPECT_TRUE(log.systemLines().empty());
  const std::string data = QVTextToken::digitToken().dictionaryAsData();
  // Tries each cut from no bytes up to one byte short. A binary property list ends in a trailer
  // that locates its objects, so every cut damages it.
  for (size_t length = 0; length < data.size(); ++length) {
    EXPECT_FALSE(QVTextToken::tokenFromDictionaryAsData(data.substr(0, length))) << length;
  }
  ASSERT_FALSE(log.systemLines().empty());
  EXPECT_TRUE(log.systemLines().front().starts_with("tokenFromData failed: "));
  // Token data beyond the bound is refused even when it is a well-formed token.
  QVTextToken large = QVTextToken::anyWordToken();
  // The display string alone has as many characters as the bound has bytes, so the encoded token
  // is certain to exceed it.
  large.displayString = String(QVTextToken::MaxTokenDataSize, u'x');
  EXPECT_FALSE(QVTextToken::tokenFromDictionaryAsData(large.dictionaryAsData()));
}

TEST(QVTextToken, ReplacingTokensTurnsThemIntoTheirExpressions) {
  const Attributes red{{AttributeName::Color, Color::rgb(1, 0, 0)}};
  AttributedString text;
  text.append(u"a", {});
  Attributes pill = red;
  pill.emplace(AttributeName::Attachment, QVTextToken::anyWordToken().attachment());
  text.append(u"\uFFFC", pill);
  Attributes image;
  // An ordinary attachment whose bytes are no token; it must come through unchanged between two
  // tokens.
  image.emplace(AttributeName::Attachment, Attachment{u"p.png", u"p.png", {1, 2, 3}});
  text.append(u"\uFFFC", image);
  pill[AttributeName::Attachment] = QVTextToken::digitToken().attachment();
  text.append(u"\uFFFC", pill);

  // Replacement lengthens the text while it runs: the first token grows from 1 character to 5,
  // which moves the image from index 2 to 6 and the second expression to 7. The attribute checks
  // below use these new positions.
  replaceTokensInRange(text, {0, text.length()});
  EXPECT_EQ(text.string(), u"a(\\w+)\uFFFC([0-9]+)");
  EXPECT_EQ(text.attributes(1), red);  // the pill's look stays, the attachment goes
  EXPECT_EQ(text.attributes(6).count(AttributeName::Attachment), 1u);
  EXPECT_EQ(text.attributes(7), red);
}

}  // namespace
}  // namespace qv
