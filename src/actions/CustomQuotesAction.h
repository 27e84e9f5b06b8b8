// CustomQuotesAction turns quotation marks straight or curly over the whole text, by `quote_options`:
//   0 smart quotes (kq_smartenQuotes);
//   1 smart quotes outside HTML tags: tags ("<" to ">", where a quoted attribute value may hold
//     ">") never change, every stretch between them is smartened on its own; a "<" inside the
//     quoted value of a tag that never closes starts no tag;
//   2 smart quotes by the preceding character: after a character of the entity table's quote-break
//     set a quote opens, otherwise it closes (one after U+0000 stays);
//   3 straight quotes: U+201C-U+201F become U+0022, U+2018-U+201B U+0027.
// Any other value leaves the text unchanged. Every change replaces one character by one, with its
// attributes. Cost: linear in the text.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/BaseAction.h"

namespace qv {

class CustomQuotesAction : public BaseAction {
 public:
  explicit CustomQuotesAction(int64_t quoteOptions) : quote_options_(quoteOptions) {}

  static std::shared_ptr<CustomQuotesAction> straightenAction() { return actionWithOptions(3); }
  static std::shared_ptr<CustomQuotesAction> standardTextAction() { return actionWithOptions(0); }
  static std::shared_ptr<CustomQuotesAction> htmlTextAction() { return actionWithOptions(1); }
  static std::shared_ptr<CustomQuotesAction> actionWithOptions(int64_t options) {
    return std::make_shared<CustomQuotesAction>(options);
  }

  int64_t quoteOptions() const { return quote_options_; }

  void performAction(AttributedString& text) override;

  static void straightenQuotesAction(AttributedString& text);
  static void htmlSmartenQuotes(AttributedString& text);
  static void old_standardSmartenQuotes(AttributedString& text);

 private:
  int64_t quote_options_;
};

}  // namespace qv
