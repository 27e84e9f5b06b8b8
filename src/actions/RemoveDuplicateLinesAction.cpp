#include "actions/RemoveDuplicateLinesAction.h"

#include <deque>
#include <unordered_set>
#include <vector>

#include "helpers/KQAttributedStringUtil.h"
#include "platform/CaseMapping.h"

namespace qv {

void RemoveDuplicateLinesAction::performAction(AttributedString& text) {
  const String& characters = text.string();
  const std::vector<Range> lines = kq_lineRanges(text);
  std::vector<Range> kept;
  kept.reserve(lines.size());
  // Lines are compared as views of the text; only a line that is not in NFC already gets a copy.
  std::unordered_set<StringView> seen(lines.size());
  std::deque<String> canonicalCopies;  // a deque never moves what it holds, so views stay valid
  for (Range line : lines) {
    if (line.length > 0) {
      StringView canonical = StringView(characters).substr(static_cast<size_t>(line.location),
                                                           static_cast<size_t>(line.length));
      if (!platform::isNormalized(canonical, platform::NormalizationForm::NFC)) {
        canonical = canonicalCopies.emplace_back(platform::normalized(canonical, platform::NormalizationForm::NFC));
      }
      if (!seen.insert(canonical).second) continue;
    }
    kept.push_back(line);
  }
  text = kq_joiningRanges(text, kept, u"\n");
}

}  // namespace qv
