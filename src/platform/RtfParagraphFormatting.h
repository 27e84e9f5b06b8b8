// The paragraph-formatting words of RTF and what each does to the paragraph properties in effect:
// \pard resets them; \ql \qc \qr \qj, \li \ri \fi, \sb \sa, \sl with \slmult, \slleading, the tab
// stops (\tx and \tb, aligned by a \tqc \tqr or \tqdec before them; at most
// ParagraphStyle::kMaxTabStops) and \rtlpar \ltrpar set one each and mark the paragraph as set.
// Measures are read in twips. Internal to the RTF reader.
#pragma once

#include <cstdint>

#include "platform/RtfKeywords.h"
#include "platform/RtfParserState.h"

namespace qv::platform::rtf {

// Applies `word` to `paragraph`; false (and `paragraph` unchanged) for a word that is no paragraph formatting.
bool applyParagraphFormatting(Keyword word, bool hasParameter, int64_t parameter, ParagraphState& paragraph);

}  // namespace qv::platform::rtf
