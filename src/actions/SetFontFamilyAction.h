// The font actions of user cleaners. Each walks the runs of the whole text from the last to the
// first and changes only the font of runs that carry one; a conversion the font manager cannot make
// leaves that run's font as it was. An empty text is left unchanged.
//
// SetFontFamilyAction and SetExactFontAction first give a text whose first character has no
// attributes at all the default rich-text font over its whole length, so that plain text has a font
// to change.
//
//  - "style.text.font": "use_family"/"font_family" converts to the family (when not empty),
//    "use_size"/"font_size" (default 12) to the size (when at least 1), "use_typeface"/
//    "font_typeface" (1 plain, 2 bold, 3 italic, 4 bold italic, else untouched) to the traits.
//  - "style.text.exactfont": "use_fontname"/"font_name" and "use_size"/"font_size" make the font of
//    that name (or the run's own name) at that size (or the run's own size). A run is skipped when
//    neither is given or no installed font has the name.
//  - "style.text.adjustsize": "font_size" points added to every font's size (may be negative; 0
//    changes nothing). No default font is applied.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class SetFontFamilyAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
  void performAction(AttributedString& text) override;
};

class SetExactFontAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
  void performAction(AttributedString& text) override;
};

class AdjustFontSizeAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
  void performAction(AttributedString& text) override;
};

}  // namespace qv
