#include "actions/RemoveDuplicateLinesAction.h"

#include <deque>
#include <unordered_set>
#include <vector>

#include "helpers/KQAttributedStringUtil.h"
#include "platform/CaseMapping.h"

namespace qv {

void RemoveDuplicateLinesAction::performAction(AttributedString& text) {
  const std::vector<Range> lines = kq_lineRanges(text);
  const StringView characters = text.string();
  // Lines are compared by their NFC form: most lines already are in it and are seen in place; the
  // others' forms are kept here, at addresses that stay put while the deque grows.
  std::deque<String> normalizedForms;
  std::unordered_set<StringView> seen(lines.size());
  std::vector<Range> kept;
  kept.reserve(lines.size());
  for (Range line : lines) {
    if (line.length > 0) {
      StringView canonical = characters.substr(static_cast<size_t>(line.location), static_cast<size_t>(line.length));
      const bool copied = !platform::isNormalized(canonical, platform::NormalizationForm::NFC);
      if (copied) canonical = normalizedForms.emplace_back(platform::normalized(canonical, platform::NormalizationForm::NFC));
      if (!seen.insert(canonical).second) {
        if (copied) normalizedForms.pop_back();
        continue;
      }
    }
    kept.push_back(line);
  }
  text = kq_attributedStringByJoiningLines(text, kept);
}

}  // namespace qv
