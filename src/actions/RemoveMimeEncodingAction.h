// Decodes percent and quoted-printable escapes: "%" or "=" followed by exactly two hexadecimal
// digits becomes the one character of that code ("=C3=A9" gives U+00C3 U+00A9: bytes of a
// multi-byte sequence are not combined). Addresses written in the text are made links first, so a
// link keeps its encoded target while its visible text is decoded. Each decoded character takes
// the attributes of its escape's first character.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class RemoveMimeEncodingAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
