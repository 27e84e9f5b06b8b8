// HTMLTextAction strips an HTML page down to its readable text: style and script blocks go with
// their contents, every tag goes (a ">" inside a quoted attribute value does not end a tag), then
// entities become characters and tabs, surplus spaces and surplus line breaks are removed by the
// built-in cleaners "#HTML_ENTITY_TO_TEXT", "#REMOVE_ALL_TABS", "#REMOVE_EXTRA_SPACES" and
// "#REMOVE_EXTRA_RETURNS", run through the engine by name.
//
// Cost: a few linear replace-all passes.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class HTMLTextAction : public BaseAction {
 public:
  HTMLTextAction();

  void performAction(AttributedString& text) override;

 private:
  ActionList steps_;
};

}  // namespace qv
