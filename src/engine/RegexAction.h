// RegexAction is one regular-expression replace-all pass as an action: fixed pattern, template and
// option bits (those of RegexFindReplaceHandler), and optionally a rewrite of every replacement.
//
// Built-in cleaners make one and share it between runs; performing it keeps no per-run state that
// outlives the call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/BaseAction.h"
#include "engine/RegexFindReplaceHandler.h"

namespace qv {

class RegexAction : public BaseAction {
 public:
  // Bits 0: case-sensitive; "^" and "$" only at the ends of the text.
  static std::shared_ptr<RegexAction> actionWithRegex(String regex, String replace);
  // Bits 16: "^" and "$" at every line.
  static std::shared_ptr<RegexAction> actionWithRegexLines(String regex, String replace);
  // Bits 18 when `ignorecase`, else 16.
  static std::shared_ptr<RegexAction> actionWithRegexLines(String regex, String replace, bool ignorecase);
  // Bits 2 when `ignorecase`, else 0.
  static std::shared_ptr<RegexAction> actionWithRegex(String regex, String replace, bool ignorecase);

  // Matches without regard to case when bit 2 of `options` is set.
  RegexAction(String regex, String replace, uint64_t options);

  void performAction(AttributedString& text) override;

  // Every replacement (expanded, say, from "$0" over "=3D" or "%20") becomes the one UTF-16 unit of
  // the hexadecimal number after its first unit (an optional "0x", then the longest run of hex
  // digits; low 16 bits); empty when no number can be read.
  void setupTransformMimeCallback();
  // Every replacement (an entity such as "&amp;" or "&#65;") becomes the entity's text through the
  // process's entity table (StringEntityTable::lookupEntityName).
  void setupTransformHTMLEntityCallback();

  uint64_t myOptions() const { return myOptions_; }
  const String& myFindString() const { return myFindString_; }
  const String& myReplaceString() const { return myReplaceString_; }
  RegexFindReplaceHandler& fnrObj() { return fnrObj_; }

 private:
  uint64_t myOptions_;
  String myFindString_;
  String myReplaceString_;
  RegexFindReplaceHandler fnrObj_;
};

}  // namespace qv
