// QVAttributeTagMap maps the attribute tags of "attribute_tag" to the attribute they name, and says
// which values of that attribute a tag selects. The attribute conditional and the attribute removal
// share it, so both work on exactly the same runs.
//
// What callers may rely on:
//  - convertTag answers the attribute name of each of the 18 tags of QVAttributeTag, nothing for
//    any other integer (0 included).
//  - selects(tag, value) is the run test: 100 a colour whose "#RRGGBB" form is not "#000000";
//    200/300/400 any non-zero integer; 201-203 and 301-303 the low 8 bits are 1, 9 or 2 (0 never
//    passes); 401 a level of 1 or more; 402 a level below 0; every other tag any value at all.
//    No value (nullptr) never passes.
#pragma once

#include <cstdint>
#include <optional>

#include "actions/QVAttributeTag.h"
#include "platform/AttributeValue.h"

namespace qv {

class QVAttributeTagMap {
 public:
  static std::optional<String> convertTag(int64_t tag);
  static bool selects(QVAttributeTag tag, const AttributeValue* value);
};

}  // namespace qv
