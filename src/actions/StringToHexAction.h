// The hex form of a text and back. StringToHexAction replaces the text by the lower-case hex digits
// of its UTF-8 bytes ("abc" gives "616263"); HexToStringAction replaces it by the text those digits
// spell, skipping other characters ("61 62 63" gives "abc"). A conversion that fails leaves the text
// as it was: digits that spell no bytes or bytes that are not UTF-8, and a text with a lone surrogate
// (which has no UTF-8 form). The new characters take the attributes of the first old one.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class StringToHexAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

class HexToStringAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
