/*
 * Applies one paragraph word to the paragraph state it is given and reports whether the word was
 * one of its own. Most words overwrite a single field, while tab stops accumulate, each taking the
 * alignment announced by an earlier word. The state lasts between calls, so the order of words
 * matters.
 */
#include "platform/RtfParagraphFormatting.h"

namespace qv::platform::rtf {

bool applyParagraphFormatting(Keyword word, bool hasParameter, int64_t parameter, ParagraphState& paragraph) {
  const int64_t on = hasParameter ? parameter : 1;
  switch (word) {
    // Returns early so that the fresh state is kept as it is, without being marked as set below.
    case Keyword::pard: paragraph = ParagraphState{}; return true;
    case Keyword::ql: paragraph.alignment = TextAlignment::Left; break;
    case Keyword::qc: paragraph.alignment = TextAlignment::Center; break;
    case Keyword::qr: paragraph.alignment = TextAlignment::Right; break;
    case Keyword::qj: paragraph.alignment = TextAlignment::Justified; break;
    case Keyword::li: paragraph.leftIndent = points(parameter); break;
    case Keyword::ri: paragraph.rightIndent = points(parameter); break;
    case Keyword::fi: paragraph.firstLineIndent = points(parameter); break;
    case Keyword::sb: paragraph.spaceBefore = points(parameter); break;
    case Keyword::sa: paragraph.spaceAfter = points(parameter); break;
    // Kept as the raw number, unlike the indents, beside the separate flag that \slmult sets.
    case Keyword::sl: paragraph.lineSpacing = parameter; break;
    case Keyword::slmult: paragraph.lineSpacingMultiple = on != 0; break;
    case Keyword::slleading: paragraph.leading = points(parameter); break;
    case Keyword::tqc: paragraph.nextTabAlignment = TextAlignment::Center; break;
    case Keyword::tqr:
    case Keyword::tqdec: paragraph.nextTabAlignment = TextAlignment::Right; break;
    case Keyword::tx:
    case Keyword::tb:
      // Tabs beyond the limit are dropped, but the pending alignment is still used up. With
      // \tqr\tx1440\tx2880 the first stop is right-aligned and the second left-aligned.
      if (paragraph.tabs.size() < ParagraphStyle::kMaxTabStops) {
        paragraph.tabs.push_back({points(parameter), paragraph.nextTabAlignment});
      }
      paragraph.nextTabAlignment = TextAlignment::Left;
      break;
    case Keyword::rtlpar: paragraph.direction = WritingDirection::RightToLeft; break;
    case Keyword::ltrpar: paragraph.direction = WritingDirection::LeftToRight; break;
    // Leaves before the state is marked, so a foreign word changes nothing.
    default: return false;
  }
  paragraph.set = true;
  return true;
}

}  // namespace qv::platform::rtf
