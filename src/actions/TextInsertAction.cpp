/*
 * Turns the stored parameters into a single replaceCharacters call: an empty range at either end
 * inserts, the full range replaces.
 */
#include "actions/TextInsertAction.h"

#include "engine/QV9ParamKey.h"
#include "helpers/LiteralCharacters.h"
#include "platform/AttributedString.h"

namespace qv {

std::shared_ptr<TextInsertAction> TextInsertAction::actionSimpleInsert(const String& text, int64_t where) {
  return std::make_shared<TextInsertAction>(
      Parameters{{String(QV9ParamKey::where), Value(where)}, {String(QV9ParamKey::text), Value(text)}});
}

void TextInsertAction::performAction(AttributedString& text) {
  // Escapes are processed before the position is read, so the inserted length can differ from that
  // of the parameter.
  const String inserted = kq_stringByProcessingLiteralCharacters(stringParam(QV9ParamKey::text));
  switch (integerParam(QV9ParamKey::where)) {
    case 0: text.replaceCharacters({0, 0}, inserted); break;
    case 2: text.replaceCharacters({text.length(), 0}, inserted); break;
    default: text.replaceCharacters({0, text.length()}, inserted); break;
  }
}

}  // namespace qv
