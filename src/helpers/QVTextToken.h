// QVTextToken is a pattern token: a named element of a find pattern ("Any Word") that a find field
// shows as a pill and that stands for its regular expression ("(\w+)").
//
// Its one in-text form is an attachment whose file, named by the token's uuid, holds the token
// dictionary as a binary property list. Fields, the clipboard ("com.ostrevan.expressiontoken") and
// replaceTokensInRange all read that form, so a pasted pill keeps its expression.
//
// Token dictionary keys: "QVFindPatternDisplayStringKey", "QVFindPatternRegularExpressionKey",
// "QVFindPatternTokenGroupIDKey" (a number, always written), "QVFindPatternTokenStringKey",
// "QVFindPatternTokenUUIDKey"; an empty string field leaves its key out.
//
// Token data comes from the clipboard, so reading it is bounded: data longer than MaxTokenDataSize,
// data that is no property list, and a property list that is no dictionary all give no token.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Attachment.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

struct QVTextToken {
  static constexpr size_t MaxTokenDataSize = 64 * 1024;

  String displayString;     // the element's name, "Any Word"
  String expressionString;  // its regular expression
  int64_t tokenGroupID = 0;
  String tokenString;  // the short text shown in the pill
  String uuid;

  // "Any Word", "(\w+)", group 2, "Word" and "Digits", "([0-9]+)", group 2, "#", each with a new uuid.
  static QVTextToken anyWordToken();
  static QVTextToken digitToken();

  Value::Dictionary dictionary() const;
  // The dictionary as a binary property list.
  std::string dictionaryAsData() const;
  // Missing keys leave their fields empty (the group id 0); the group id is read leniently.
  static QVTextToken tokenFromDictionary(const Value::Dictionary& dictionary);
  // Nothing for data that holds no token dictionary; unreadable data logs "tokenFromData failed: …".
  static std::optional<QVTextToken> tokenFromDictionaryAsData(std::string_view data);

  // The token's attachment: its file named by the uuid (file name and preferred name), holding the
  // token data.
  Attachment attachment() const;
  // The token an attachment holds; nothing for any other attachment.
  static std::optional<QVTextToken> tokenFromAttachment(const Attachment& attachment);

  friend bool operator==(const QVTextToken&, const QVTextToken&) = default;
};

}  // namespace qv
