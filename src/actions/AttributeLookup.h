// The value of one attribute in a run's attribute set, when it holds that kind of value.
#pragma once

#include <variant>

#include "platform/AttributeValue.h"

namespace qv {

// nullptr when `attributes` lacks `name` or holds another kind of value under it.
template <typename T>
const T* attributeOfKind(const Attributes& attributes, StringView name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace qv
