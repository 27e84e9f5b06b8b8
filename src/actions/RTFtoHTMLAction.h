// RTFtoHTMLAction replaces the rich text by the HTML source that platform::HtmlWriter writes for
// it, as plain characters without attributes.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class RTFtoHTMLAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
