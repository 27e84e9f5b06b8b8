// The find actions of user cleaners ("find", "find.assignlinks"): replace every occurrence of a find,
// or attach a link to every occurrence instead.
//
// Both read the find parameters ("find", "replace", "type", "granularity", "match_case",
// "regex_options", "capture_group") on every run, with the running cleaner's variables substituted
// in find and replace. What callers may rely on:
//  - An empty find (also one that becomes empty once its variables are substituted) changes nothing.
//  - Replacement works on whole matches (the capture group plays no part) and is linear in the text.
//  - Link creation never changes the characters or any attribute but the link. The link target is the
//    link text ("replace") exactly as written: no escaping, trimming or template expansion. A link
//    text that forms no address (empty, or holding white space or control characters) sets no link.
#pragma once

#include <vector>

#include "engine/UserBaseAction.h"

namespace qv {

class UserFindReplaceAction : public UserBaseAction {
 public:
  // Reads "createlinks" and whether "type" is 1.
  explicit UserFindReplaceAction(Parameters params);

  void performAction(AttributedString& text) override { singleFind(text, params()); }
  void singleFind(AttributedString& text, const Parameters& parameters);

  bool createlinks() const { return createlinks_; }
  void setCreatelinks(bool createlinks) { createlinks_ = createlinks; }
  bool isRegex() const { return isRegex_; }
  void setIsRegex(bool isRegex) { isRegex_ = isRegex; }

 private:
  bool createlinks_;
  bool isRegex_;
};

// Sets a link on every occurrence of the find. A regular-expression find ("type" 1) reads no option
// letters; a literal find honours "granularity".
class UserAssignHyperlink : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
  // Links every range of `matches` to the address `link`, from the last range to the first.
  static void addHyperlink(const String& link, AttributedString& text, const std::vector<Range>& matches);
};

// A find-and-delete action that changes nothing; no identifier makes one.
class UserFindAndDeleteAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
};

}  // namespace qv
