// LigatureAction sets the ligature attribute of the whole text: 1 asks for the font's standard
// ligatures, 0 for none. An empty text stays empty.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/BaseAction.h"

namespace qv {

enum class LigatureOption : int64_t { off = 0, on = 1 };

// The option of a raw value; nothing for any value but 0 and 1.
std::optional<LigatureOption> ligatureOption(int64_t raw);

class LigatureAction : public BaseAction {
 public:
  explicit LigatureAction(LigatureOption state) : state_(state) {}

  LigatureOption state() const { return state_; }
  void performAction(AttributedString& text) override;

 private:
  LigatureOption state_;
};

}  // namespace qv
