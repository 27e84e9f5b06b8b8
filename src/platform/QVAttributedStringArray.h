// QVAttributedStringArray carries several attributed strings as one pasteboard item, under the
// private type QVAttributedStringArray::PasteboardType alone (its only readable and writable type).
// The item's data is the keyed archive of AttributedStringArchive::archivedArray; reading it takes
// the items when "items" is an array of attributed strings and no items otherwise (a bad "items"
// reads as an empty array), and data that is no such archive reads as no object.
#pragma once

#include <utility>
#include <vector>

#include "platform/AttributedString.h"
#include "platform/String.h"

namespace qv::platform {

struct QVAttributedStringArray {
  static constexpr StringView PasteboardType = u"com.ostrevan.private.attributedstringarray";

  std::vector<AttributedString> items;

  void addObject(AttributedString text) { items.push_back(std::move(text)); }
  friend bool operator==(const QVAttributedStringArray&, const QVAttributedStringArray&) = default;
};

}  // namespace qv::platform
