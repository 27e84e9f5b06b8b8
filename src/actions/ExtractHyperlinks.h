// Lists the link targets of a text. Addresses written as plain text are made links first; then every
// link run (in text order, a link split over differently styled runs once per run, a repeated address
// once per occurrence) gives its target followed by a line feed. With `appending` the list is added
// after the line "-------" at the end of the text (taking the last character's attributes); otherwise
// it replaces the text (taking the first character's attributes). A link given as text lists that
// text.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class ExtractHyperlinks : public BaseAction {
 public:
  explicit ExtractHyperlinks(bool appending) : appending_(appending) {}

  bool appending() const { return appending_; }
  void performAction(AttributedString& text) override;

 private:
  bool appending_;
};

}  // namespace qv
