// The roots of every action: an object that rewrites one attributed text in place.
//
// An action receives the text to rewrite and changes it; it returns nothing and reports nothing
// when it cannot work (a missing parameter takes its default, an impossible step leaves the text
// unchanged). Actions run on the thread that called the clean and take no locks.
//
// Built-in actions are made once and shared by every run of their token, so they are held by
// `ActionPtr` (shared ownership) and must not keep per-run state that outlives one call.
#pragma once

#include <memory>
#include <vector>

namespace qv {

class AttributedString;

// The protocol every action object conforms to.
class BaseActionProtocol {
 public:
  virtual ~BaseActionProtocol() = default;

  // Rewrites `text` in place.
  virtual void performAction(AttributedString& text) = 0;
};

using ActionPtr = std::shared_ptr<BaseActionProtocol>;
using ActionList = std::vector<ActionPtr>;

// The root action class: performing it does nothing. Subclasses override `performAction`.
class BaseAction : public BaseActionProtocol {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
