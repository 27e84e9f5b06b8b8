/*
 * Every append is routed by the current case state, and the result lands in the buffer or, for
 * long unchanged pieces, goes straight to the sink.
 */
#include "engine/CaseChangingString.h"

#include <unicode/uloc.h>

#include "platform/CaseMapping.h"

namespace qv {
namespace {

// The process's current locale, as the platform's case commands use it.
std::string_view currentLocale() { return uloc_getDefault(); }

}  // namespace

void CaseChangingString::clear() {
  textString_.clear();
  textCaseState_ = Normal;
}

void CaseChangingString::flush() {
  if (!textString_.empty()) sink_(textString_);
  textString_.clear();
}

void CaseChangingString::appendCharacter(char16_t character) {
  if (textCaseState_ == Normal) {
    textString_.push_back(character);
  } else {
    appendString(StringView(&character, 1));
  }
}

void CaseChangingString::appendString(StringView piece) {
  switch (textCaseState_) {
    case Upper:
      textString_ += platform::uppercase(piece, currentLocale());
      return;
    case Lower:
      textString_ += platform::lowercase(piece, currentLocale());
      return;
    case NextUpper:
    case NextLower: {
      const bool upper = textCaseState_ == NextUpper;
      textCaseState_ = Normal;
      StringView first = piece.substr(0, 1);
      textString_ += upper ? platform::uppercase(first, currentLocale())
                           : platform::lowercase(first, currentLocale());
      // The first unit has been added already; the size test keeps `substr(1)` from being asked of
      // an empty piece.
      if (piece.size() > 1) textString_ += piece.substr(1);
      return;
    }
    default:
      if (sink_ && piece.size() >= LongPiece) {
        // The buffer must go first, or the long piece would overtake earlier output. A piece of
        // 4095 units is buffered, one of 4096 is passed on.
        flush();
        sink_(piece);
        return;
      }
      textString_ += piece;
      return;
  }
}

}  // namespace qv
