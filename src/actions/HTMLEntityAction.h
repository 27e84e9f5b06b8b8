// HTMLEntityAction converts between HTML entities and text, one of five ways chosen by `type`:
//   0 entities to text: every "&...;" run of letters, digits, "#" and "|" becomes the character
//     the shared entity table gives for it (a numeric form decoded; an unknown name stays);
//   1 text to named entities: characters from DEL up, and control characters other than tab, line
//     feed and carriage return, become their entity name, else "&#<decimal>;";
//   2 as 1, and "&", "<" and ">" become entities too;
//   3 as 1, always as "&#<decimal>;";
//   4 every character as "&#<decimal>;".
// Any other type leaves the text unchanged. A character outside the basic plane becomes one
// reference with its full code; a reference takes the attributes of the character it replaces.
//
// Cost: one linear pass (type 0 is one replace-all). Uses StringEntityTable::shared().
#pragma once

#include <cstdint>
#include <memory>

#include "engine/BaseAction.h"
#include "engine/RegexAction.h"

namespace qv {

class HTMLEntityAction : public BaseAction {
 public:
  explicit HTMLEntityAction(uint64_t type);

  uint64_t type() const { return type_; }
  void setType(uint64_t type) { type_ = type; }

  void performAction(AttributedString& text) override;

  void actionHTMLEntityToText(AttributedString& text);
  void actionTextToNamedHTMLEntity(AttributedString& text) { scanforHTMLEntities(text, 0); }
  void actionTextToNamedHTMLEntityAlt(AttributedString& text) { scanforHTMLEntities(text, ConvertMarkup); }
  void actionTextToNumericHTMLEntity(AttributedString& text) { scanforHTMLEntities(text, NumericOnly); }
  void actionAllTextToNumericHTMLEntity(AttributedString& text) {
    scanforHTMLEntities(text, NumericOnly | ConvertEverything);
  }

  // Option bits of the scan.
  static constexpr unsigned NumericOnly = 1;
  static constexpr unsigned ConvertEverything = 2;
  static constexpr unsigned ConvertMarkup = 4;
  static void scanforHTMLEntities(AttributedString& text, unsigned options);

 private:
  uint64_t type_;
  std::shared_ptr<RegexAction> entityToText_;
};

}  // namespace qv
