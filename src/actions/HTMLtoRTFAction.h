// HTMLtoRTFAction renders the text, read as HTML source, as rich text (platform::HtmlReader says
// what is rendered). Text the reader gives nothing for (an empty text) stays as it is.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class HTMLtoRTFAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
