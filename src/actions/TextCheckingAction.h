// TextCheckingAction separates words that were run together ("thecat" becomes "the cat") with the
// process-wide spell checker: a misspelled word is replaced by the first of its guesses that only adds
// spaces to it (the same letters, in the same case). Other misspelled words, and every correct one,
// stay as they are. Type 0 is the only operation; any other type leaves the text unchanged.
//
// The inserted spaces take the attributes of the word's first character; every other character keeps
// its own. Cost: one spell check of the text plus one guess request per distinct misspelled word;
// the result is built in one pass.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/BaseAction.h"
#include "platform/AttributedString.h"
#include "platform/String.h"

namespace qv {

class TextCheckingAction : public BaseAction {
 public:
  explicit TextCheckingAction(int64_t type = 0) : type_(type) {}
  static std::shared_ptr<TextCheckingAction> fixJammedWordsAction();

  int64_t type() const { return type_; }
  void setType(int64_t type) { type_ = type; }

  void performAction(AttributedString& text) override;
  // A repaired copy of `text`; `text` itself is not changed.
  static AttributedString fixJammedWordsInAttributedString(const AttributedString& text);
  // The first of `guesses` that holds a space and equals `word` once its spaces are removed.
  static std::optional<String> splittingGuess(StringView word, const std::vector<String>& guesses);

 private:
  int64_t type_;
};

}  // namespace qv
