// "if.match.font": its children run on every attribute run whose font passes the enabled tests:
// family ("use_family", "font_family", compared without regard to case; a run without a font fails),
// typeface ("use_typeface", "font_typeface": 2 bold, 3 italic, 4 both, any other value no trait,
// which every run passes) and size ("use_size", "font_size_range"; exact equality, a run without a
// font has size 0). With no test enabled every run is selected.
//
// The size list is read once per action object: elements separated by ","; an element "a-b" gives
// a, a + 1, ... up to b, and every element then adds its own leading number ("10-12, 14" gives
// 10, 11, 12, 10, 14; "12-10" gives 12; an empty list gives 0). At most `kMaxStepsPerElement` steps
// are taken per element, so a list such as "0-1e12" costs no more than a sensible one.
#pragma once

#include <optional>
#include <vector>

#include "engine/UserConditionalBaseAction.h"

namespace qv {

class UserConditionalFindFont : public UserConditionalBaseAction {
 public:
  static constexpr int kMaxStepsPerElement = 4096;

  using UserConditionalBaseAction::UserConditionalBaseAction;

  // Reads the family and the size list the first time it is called; later calls keep them.
  void calculateFontInfo(const Parameters& params);
  const String& fontFamilyName() const { return fontFamilyName_; }
  const std::vector<double>& fontSizes() const { return fontSizes_.value(); }

 protected:
  void calculateConditional(const AttributedString& text, const Parameters& params) override;

 private:
  String fontFamilyName_;
  std::optional<std::vector<double>> fontSizes_;
};

}  // namespace qv
