// Rot13Action rotates every ASCII letter by 13 places ("Hello" becomes "Uryyb"); applying it twice
// restores the text. A character (grapheme cluster) that is not one plain ASCII letter, such as a
// digit, "é" or "e" with a combining accent, passes unchanged. The result has the text's length, so
// every attribute run keeps its attributes.
//
// Cost: one pass over the text's units, where they lie (no second text), 16 or, with AVX-512BW,
// 32 at a time; a unit at a time only for a unit from U+0300 on next to a letter, whose
// grapheme-break property is read.
#pragma once

#include <map>
#include <vector>

#include "engine/BaseAction.h"
#include "platform/String.h"

namespace qv {

class Rot13Action : public BaseAction {
 public:
  Rot13Action();

  void performAction(AttributedString& text) override;
  // The ROT13 form of `text`.
  String rot13(StringView text) const;

  // For tests, which run both paths: allows or forbids the rotation of 32 units a step (allowed at
  // start where the processor has AVX-512BW) and answers whether it is now in use. Not to be
  // called while another thread rotates.
  static bool useWideRotation(bool allowed);

  const std::vector<String>& uppercase() const { return uppercase_; }
  const std::vector<String>& lowercase() const { return lowercase_; }
  const std::map<String, String>& rot13Mapped() const { return rot13Mapped_; }

 private:
  std::vector<String> uppercase_;
  std::vector<String> lowercase_;
  std::map<String, String> rot13Mapped_;  // one-character string to its rotation, 52 entries
};

}  // namespace qv
