#include "actions/RemoveDuplicateLinesAction.h"

#include <unordered_set>
#include <vector>

#include "helpers/KQAttributedStringUtil.h"
#include "platform/CaseMapping.h"

namespace qv {

void RemoveDuplicateLinesAction::performAction(AttributedString& text) {
  std::vector<AttributedString> kept;
  std::unordered_set<String> seen;
  for (AttributedString& line : kq_mutableLineArray(text)) {
    if (!line.empty()) {
      String canonical = platform::normalized(line.string(), platform::NormalizationForm::NFC);
      if (!seen.insert(std::move(canonical)).second) continue;
    }
    kept.push_back(std::move(line));
  }
  text = kq_attributedStringByJoiningArray(kept, u"\n");
}

}  // namespace qv
