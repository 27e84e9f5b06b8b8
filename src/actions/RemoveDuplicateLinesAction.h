// RemoveDuplicateLinesAction ("#REMOVE_DUPLICATE_LINES") drops every non-empty line whose text
// already occurred in an earlier line; empty lines always stay. Texts compare exactly (case and white
// space count) except that canonically equivalent characters are equal ("é" precomposed or as "e"
// and a combining accent).
//
// Lines are the text's paragraphs without their breaks; the kept lines keep their attributes and are
// each followed by an attribute-free "\n", the last included (an empty text stays empty).
//
// Cost: linear in the text: one flat hash set of views of the kept lines, and a copy only of the lines
// that are not in NFC. The result is written over the text, without a second one (unless its last
// line has no break and nothing before it was dropped).
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class RemoveDuplicateLinesAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
