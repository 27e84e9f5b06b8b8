/*
 * Turns a pattern token into its stored form and back. Writing goes from the fields to a
 * dictionary, then to property list bytes, then to an attachment; reading takes the same steps in
 * reverse and ends in tokenFromDictionary, so both directions depend on the same keys. Attachments
 * are read through tokenFromDictionaryAsData, which holds the size, parse and type checks for both
 * entries. The uuid travels with the other fields, so a token read back keeps its identity.
 */
#include "helpers/QVTextToken.h"

#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

using platform::Log;

// These names are part of the stored form: after a change, a field written under the old name
// reads back as empty.
constexpr StringView DisplayStringKey = u"QVFindPatternDisplayStringKey";
constexpr StringView RegularExpressionKey = u"QVFindPatternRegularExpressionKey";
constexpr StringView TokenGroupIDKey = u"QVFindPatternTokenGroupIDKey";
constexpr StringView TokenStringKey = u"QVFindPatternTokenStringKey";
constexpr StringView TokenUUIDKey = u"QVFindPatternTokenUUIDKey";

void putString(Value::Dictionary& dictionary, StringView key, const String& value) {
  if (!value.empty()) dictionary.emplace(String(key), value);
}

// A missing key reads as the empty string, which undoes the omission in putString.
String stringAt(const Value::Dictionary& dictionary, StringView key) {
  auto found = dictionary.find(key);
  return found == dictionary.end() ? String() : found->second.stringOr();
}

// The uuid takes part in operator==, so two tokens from the same factory compare unequal.
QVTextToken makeToken(StringView display, StringView expression, StringView tokenString) {
  return QVTextToken{String(display), String(expression), 2, String(tokenString), platform::makeUuid()};
}

}  // namespace

QVTextToken QVTextToken::anyWordToken() { return makeToken(u"Any Word", u"(\\w+)", u"Word"); }

QVTextToken QVTextToken::digitToken() { return makeToken(u"Digits", u"([0-9]+)", u"#"); }

Value::Dictionary QVTextToken::dictionary() const {
  Value::Dictionary dictionary;
  putString(dictionary, DisplayStringKey, displayString);
  putString(dictionary, RegularExpressionKey, expressionString);
  dictionary.emplace(String(TokenGroupIDKey), Value(tokenGroupID));
  putString(dictionary, TokenStringKey, tokenString);
  putString(dictionary, TokenUUIDKey, uuid);
  return dictionary;
}

std::string QVTextToken::dictionaryAsData() const { return platform::writeBinaryPropertyList(Value(dictionary())); }

QVTextToken QVTextToken::tokenFromDictionary(const Value::Dictionary& dictionary) {
  QVTextToken token;
  token.displayString = stringAt(dictionary, DisplayStringKey);
  token.expressionString = stringAt(dictionary, RegularExpressionKey);
  if (auto group = dictionary.find(TokenGroupIDKey); group != dictionary.end()) {
    token.tokenGroupID = group->second.integerValue();
  }
  token.tokenString = stringAt(dictionary, TokenStringKey);
  token.uuid = stringAt(dictionary, TokenUUIDKey);
  return token;
}

std::optional<QVTextToken> QVTextToken::tokenFromDictionaryAsData(std::string_view data) {
  // Checked before parsing, so oversized data never reaches the reader; exactly 65536 bytes still
  // pass.
  if (data.size() > MaxTokenDataSize) {
    Log::system("tokenFromData failed: the token data is larger than " + std::to_string(MaxTokenDataSize) + " bytes");
    return std::nullopt;
  }
  Result<Value> read = platform::readPropertyList(data);
  if (!read) {
    Log::system("tokenFromData failed: " + read.error().message);
    return std::nullopt;
  }
  const Value::Dictionary* dictionary = read.value().dictionary();
  // A readable list with another root type is dropped without a log line, unlike the two failures
  // above.
  if (dictionary == nullptr) return std::nullopt;
  return tokenFromDictionary(*dictionary);
}

Attachment QVTextToken::attachment() const {
  const std::string data = dictionaryAsData();
  // The uuid also stands inside the data, and tokenFromAttachment takes it from there, not from
  // the file name.
  return Attachment{uuid, uuid, std::vector<uint8_t>(data.begin(), data.end())};
}

std::optional<QVTextToken> QVTextToken::tokenFromAttachment(const Attachment& attachment) {
  const std::string_view data(reinterpret_cast<const char*>(attachment.contents.data()), attachment.contents.size());
  return tokenFromDictionaryAsData(data);
}

}  // namespace qv
