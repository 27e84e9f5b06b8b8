// The capture preview of one match of a regular-expression find: the texts of the groups that took
// part in it, and the replacement the template gives for it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/String.h"

namespace qv {
class AllMatches;
}

namespace qv::editor {

struct QVCaptureString {
  int64_t index;  // the group number, 0 for the whole match
  String value;
  friend bool operator==(const QVCaptureString&, const QVCaptureString&) = default;
};

struct QVCapturePreview {
  // The groups that took part, in group order.
  std::vector<QVCaptureString> selectedCaptureStringList;
  // `replaceTemplate` expanded over the groups (a group that took no part reads empty).
  String selectedReplacementText;
};

// The preview of match `index` of `matches`, found in `text`. Not a regular expression, or an index
// outside the matches: no groups, and the template expanded over none.
QVCapturePreview capturePreview(StringView text, const AllMatches& matches, int64_t index, bool regularExpression,
                                StringView replaceTemplate);

}  // namespace qv::editor
