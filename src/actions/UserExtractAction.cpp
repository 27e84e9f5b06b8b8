/*
 * Collects the matches in a separate result and changes the text only afterwards, since the match
 * ranges count in the old text.
 */
#include "actions/UserExtractAction.h"

#include "engine/QV9ParamKey.h"
#include "engine/RegexFindReplaceHandler.h"
#include "platform/AttributedStringBuilder.h"

namespace qv {

void UserExtractAction::performAction(AttributedString& text) {
  RegexFindReplaceHandler handler(stringParam(QV9ParamKey::find), String(), boolParam(QV9ParamKey::matchCase),
                                  stringParam(QV9ParamKey::regexOptions));
  const int64_t group = integerParam(QV9ParamKey::captureGroup);
  handler.setCaptureGroup(group);
  AttributedStringBuilder result;
  if (handler.calcAllMatchesInString(text.string())) {
    for (Range range : handler.matchArrayForCapture(group)) {
      // A group that took no part in this match has no place to copy from, and it adds no line
      // feed either.
      if (range.location == NotFound) continue;
      result.appendCopy(text, range);
      result.append(u"\n", {});
    }
  }
  if (boolParam(QV9ParamKey::appendResult)) {
    text.append(u"\n-------\n", {});
    text.append(result.finish());
  } else {
    text = result.finish();
  }
}

}  // namespace qv
