// Font is a plain font value: the names that identify a face, its point size and its traits.
// Nothing here asks the system about installed fonts; the font manager resolves names and converts
// fonts between families, sizes and traits.
//
// Two fonts are equal when all their fields are equal.
#pragma once

#include "platform/String.h"

namespace qv {

struct FontTraits {
  bool bold = false;
  bool italic = false;
  friend bool operator==(const FontTraits&, const FontTraits&) = default;
};

struct Font {
  String postScriptName;  // "Helvetica-Bold"
  String familyName;      // "Helvetica"
  String faceName;        // "Bold"
  double pointSize = 12;  // typographic points
  FontTraits traits;

  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace qv
