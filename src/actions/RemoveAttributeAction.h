// RemoveAttributeAction removes one attribute (foreground colour, background colour or link) from
// the whole text, whatever its values.
#pragma once

#include <optional>

#include "engine/BaseAction.h"
#include "platform/String.h"

namespace qv {

class RemoveAttributeAction : public BaseAction {
 public:
  enum class Attribute { textColor, backColor, hyperlink };

  // The attribute whose raw value is `raw` ("NSForegroundColorAttributeName",
  // "NSBackgroundColorAttributeName", "NSLinkAttributeName"); nothing for any other string.
  static std::optional<Attribute> attributeFromRawValue(StringView raw);
  static String rawValue(Attribute attribute);

  explicit RemoveAttributeAction(Attribute attribute) : attribute_(attribute) {}

  Attribute attribute() const { return attribute_; }
  void performAction(AttributedString& text) override;

 private:
  Attribute attribute_;
};

}  // namespace qv
