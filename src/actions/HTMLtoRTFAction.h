// HTMLtoRTFAction renders the text, read as HTML source, as rich text (platform::HtmlReader says
// what is rendered). Text the reader gives nothing for stays as it is: an empty text, and source the
// reader could not read to its end (it then logs why), so no text is ever lost.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class HTMLtoRTFAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
