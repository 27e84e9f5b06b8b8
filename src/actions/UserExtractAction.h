// "text.extract": replaces the text by the matches of a regular expression ("find"; "match_case",
// "regex_options" and "capture_group" as for the regular-expression find), each with its attributes
// and followed by an attribute-free line feed, in match order. With "append_result" the text stays
// and gains "\n-------\n" and the matches instead. An empty or invalid pattern, or a group that takes
// part in no match, extracts nothing (the text becomes empty, or gains the separator alone).
// Variables are not substituted in the pattern. Linear in the text plus the extract.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class UserExtractAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
};

}  // namespace qv
