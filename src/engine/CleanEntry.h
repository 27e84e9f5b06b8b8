// The clean entry points every caller uses: editor windows, the client facade, script text objects
// and the apply-cleaner actions.
//
// `cleanWith` cleans a text in place with the cleaner a token names: line breaks become "\n" for
// the actions and the text's own style is written back afterwards, attributes are fixed, and the
// use is counted. A clean inside a clean (an apply-cleaner action) is counted too but shares the
// outer clean's line-ending style, so breaks are converted exactly once each way; the outer clean
// stores the counts of all of them with one write.
// A token that names nothing still normalises, fixes and counts.
//
// A clean stops when its text grows past the bound of CleanLimit.h or memory runs out: the
// outermost clean then puts the text back as it was given and answers why. Keeping the text to put
// back costs one copy of it per outermost clean; a caller that drops a stopped text anyway (the
// tool writes nothing then) passes `StoppedText::discard`, which keeps no copy and leaves a stopped
// text in an unspecified state.
//
// Main thread only.
#pragma once

#include <vector>

#include "platform/AttributedString.h"
#include "platform/String.h"

namespace qv {

enum class CleanResult { cleaned, tooLarge, outOfMemory };
enum class StoppedText { restore, discard };

CleanResult cleanWith(AttributedString& text, const String& token, StoppedText stopped = StoppedText::restore);
// A cleaned copy; `text` is unchanged.
AttributedString cleanedWith(const AttributedString& text, const String& token);
// The plain text cleaned as a text without attributes.
String applyCleaner(const String& text, const String& token);
// The range from 0 over the whole text.
inline Range fullRange(StringView text) { return {0, static_cast<int64_t>(text.size())}; }
// Each text's `cleanedWith`, in order.
std::vector<AttributedString> cleanedAttributedStrings(const std::vector<AttributedString>& texts,
                                                       const String& token);

}  // namespace qv
