// Rot13Action rotates every ASCII letter by 13 places ("Hello" becomes "Uryyb"); applying it twice
// restores the text. A character (grapheme cluster) that is not one plain ASCII letter, such as a
// digit, "é" or "e" with a combining accent, passes unchanged. The result has the text's length, so
// every attribute run keeps its attributes.
//
// Cost: one pass over the text's units, where they lie (no second text), eight at a time through
// runs of ASCII; the grapheme-break property is read only for a non-ASCII character next to a
// letter.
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

  const std::vector<String>& uppercase() const { return uppercase_; }
  const std::vector<String>& lowercase() const { return lowercase_; }
  const std::map<String, String>& rot13Mapped() const { return rot13Mapped_; }

 private:
  std::vector<String> uppercase_;
  std::vector<String> lowercase_;
  std::map<String, String> rot13Mapped_;  // one-character string to its rotation, 52 entries
};

}  // namespace qv
