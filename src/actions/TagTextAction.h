// TagTextAction ("text.tag") wraps the whole text once in the tags of its parameters "open_tag" and
// "close_tag": the open tag goes first, the close tag last, or before the final line break when the
// text ends with one. Both tags take the attributes of the text's first character; an empty text
// gets both tags without attributes. A missing tag is logged and counts as empty.
#pragma once

#include <memory>

#include "engine/UserBaseAction.h"

namespace qv {

class TagTextAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  // "<name>" and "</name>".
  static std::shared_ptr<TagTextAction> actionWithXMLTag(const String& name);
  // "[name]" and "[/name]".
  static std::shared_ptr<TagTextAction> actionWithBBCode(const String& name);
  static std::shared_ptr<TagTextAction> actionWithOpen(const String& open, const String& close);
  static std::shared_ptr<TagTextAction> actionWithTags(const String& open, const String& close) {
    return actionWithOpen(open, close);
  }

  void performAction(AttributedString& text) override;
};

}  // namespace qv
