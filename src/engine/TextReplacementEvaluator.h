// TextReplacementEvaluator expands a replacement template against a plain list of strings, where
// element n plays capture group n (element 0 the whole match), as the find sidebar previews the
// replacement of the selected match. Template grammar: see ReplacementStringProcessor.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ReplacementStringProcessor.h"

namespace qv {

// The delegate over a list of captured strings.
class TextReplacementHelper : public ReplacementStringProcessorDelegate {
 public:
  // Element n; empty beyond the list.
  StringView capturedValue(int64_t n) const override;
  // The last index of the list (-1 when it is empty).
  int64_t captureMax() const override { return static_cast<int64_t>(captureList.size()) - 1; }

  std::vector<String> captureList;
};

class TextReplacementEvaluator {
 public:
  static String resultFrom(StringView templateString, const std::vector<String>& list);
};

}  // namespace qv
