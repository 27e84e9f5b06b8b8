// OfficeLists finds the list items in a text the way the office readers (and the RTF and HTML
// ones) leave them: a paragraph that starts with its marker and a tab, the marker being a bullet
// ("•", "◦", "▪", "-", ...) or a number between a prefix and a suffix ("3.", "(b)", "iv)"; a
// number needs one of them), the number in one of the formats of OfficeText.h. The writers give
// such paragraphs to the formats' own lists, which show the same marker, so that a document read
// and written again keeps its lists as lists and its text as it was.
//
// Only the outermost level is found: a marker of nested numbers ("1.2.") stays text.
// Cost: constant a paragraph. Not thread-safe; one instance serves one document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/OfficeText.h"
#include "platform/String.h"

namespace qv::platform::office {

struct ListMarker {
  String bullet;  // the bullet; empty for a number
  NumberFormat format = NumberFormat::Decimal;
  std::string prefix;  // before the number: "(" of "(b)"
  std::string suffix;  // after it: ")" of "(b)"
  int64_t number = 0;
  int64_t length = 0;  // of the marker and its tab, in UTF-16 units
};

class ListItems {
 public:
  struct Item {
    size_t list = 0;  // index into lists()
    int64_t markerLength = 0;  // of the marker and its tab, which the list shows in their place
  };

  // A marker and its tab lie within this many units of the paragraph's start.
  static constexpr int64_t kMaxMarkerLength = 13;

  // The list item `paragraph` (without its break; its first kMaxMarkerLength units suffice) is;
  // nullopt for a paragraph that is none. Call
  // for every paragraph of the text, in order: an item continues the list of the paragraph before
  // when its marker looks the same and (for numbers) counts on by one; else it starts a new list.
  std::optional<Item> next(StringView paragraph);

  // The marker of the first item of every list, in the order the lists start.
  const std::vector<ListMarker>& lists() const { return lists_; }

 private:
  std::vector<ListMarker> lists_;
  std::optional<ListMarker> previous_;  // of the paragraph before, when it was an item
};

}  // namespace qv::platform::office
