// The details the font editors' row titles spell out, read from an atom's parameters: which font
// a set-font action gives the text, and which runs a match-font condition selects. The editors put
// them after the action's title (QVSetFontAction.h, QVMatchFontAction.h); they are kept apart so the
// rules read as one list.
//
// Shared rules: a flag ("use_family", ...) is on only when it holds the Bool true; a size shows as
// its number in decimal followed by "pt" ("12pt", "10.5pt") when it is a number of at least 1;
// typeface numbers name 0 "No Change", 1 "Plain", 2 "Bold", 3 "Italic", 4 "Bold + Italic", any
// other value nothing. Words come localized from the default table; parts are joined with ", ".
#pragma once

#include "platform/String.h"
#include "platform/Value.h"

namespace qv::cleaner_editor {

// For "style.text.font": [family, size, typeface], each when its flag is on; for
// "style.text.exactfont": [font name, size]; "None" when no part is left, and for any other
// identifier.
String setFontTitleDetail(StringView identifier, const Value::Dictionary& parameters);

// [family or "Any", "<font_size_range> pt" or "All sizes", typeface]: the family when "use_family"
// is on (nothing when it is missing), else "Any"; the size range when "use_size" is on (nothing
// when it is empty), else "All sizes"; the typeface when "use_typeface" is on, typeface 0 giving
// nothing. "" when no part is left.
String matchFontTitleDetail(const Value::Dictionary& parameters);

}  // namespace qv::cleaner_editor
