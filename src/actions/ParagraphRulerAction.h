// The paragraph-style actions of the built-in cleaners. Both walk the runs of the whole text from the
// last to the first and change only runs that carry a paragraph style; every other property of that
// style is kept.
//  - ParagraphRulerAction sets the alignment.
//  - ClearTabStopsAction empties the tab-stop list (the default tab interval stays).
#pragma once

#include "engine/BaseAction.h"
#include "platform/ParagraphStyle.h"

namespace qv {

class ParagraphRulerAction : public BaseAction {
 public:
  explicit ParagraphRulerAction(TextAlignment alignment) : alignment_(alignment) {}

  TextAlignment alignment() const { return alignment_; }
  bool useAlignment() const { return useAlignment_; }
  void performAction(AttributedString& text) override;

 private:
  TextAlignment alignment_;
  bool useAlignment_ = true;
};

class ClearTabStopsAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
