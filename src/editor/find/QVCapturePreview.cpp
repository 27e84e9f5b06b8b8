/*
 * Cuts the group texts of one match out of the searched text and expands the replacement template
 * over them. Two lists are filled in one pass: one for display, one for the template.
 */
#include "editor/find/QVCapturePreview.h"

#include "engine/FindReplaceHandler.h"
#include "engine/TextReplacementEvaluator.h"

namespace qv::editor {

QVCapturePreview capturePreview(StringView text, const AllMatches& matches, int64_t index, bool regularExpression,
                                StringView replaceTemplate) {
  QVCapturePreview preview;
  std::vector<String> captures;
  if (regularExpression && index >= 0 && index < matches.count()) {
    for (int64_t group = 0; group < matches.groupsPerMatch(); ++group) {
      const Range range = matches.group(index, group);
      const bool tookPart = range.found() && range.location >= 0 && range.end() <= static_cast<int64_t>(text.size());
      String value = tookPart ? String(text.substr(static_cast<size_t>(range.location), static_cast<size_t>(range.length)))
                              : String();
      // Only the display list skips a missing group; `captures` takes an empty string so that
      // position equals group number. With group 1 absent out of 0 to 2, the display list holds 0
      // and 2, `captures` three entries.
      if (tookPart) preview.selectedCaptureStringList.push_back({group, value});
      captures.push_back(std::move(value));
    }
  }
  preview.selectedReplacementText = TextReplacementEvaluator::resultFrom(replaceTemplate, captures);
  return preview;
}

}  // namespace qv::editor
