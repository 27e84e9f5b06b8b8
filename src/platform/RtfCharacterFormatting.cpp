/*
 * Applies one RTF control word to the caller's character state and answers whether it was a
 * formatting word; on false the state is unchanged. Later words overwrite what earlier ones set.
 */
#include "platform/RtfCharacterFormatting.h"

namespace qv::platform::rtf {

bool applyCharacterFormatting(Keyword word, bool hasParameter, int64_t parameter, CharacterState& state) {
  // A bare toggle means on: b alone gives 1, b0 gives 0.
  const int64_t on = hasParameter ? parameter : 1;
  switch (word) {
    case Keyword::plain: {
      // The reset replaces the whole state, so the link is carried across it; otherwise plain
      // would end a link midway.
      int64_t link = state.link;
      state = CharacterState{};
      state.link = link;
      return true;
    }
    case Keyword::f: state.font = parameter; return true;
    // Half points: 25 gives 12.5, while zero or less falls back to 12.
    case Keyword::fs: state.size = parameter > 0 ? static_cast<double>(parameter) / 2 : 12; return true;
    case Keyword::b: state.bold = on != 0; return true;
    case Keyword::i: state.italic = on != 0; return true;
    case Keyword::cf: state.foreground = parameter; return true;
    case Keyword::cb:
    case Keyword::chcbpat:
    case Keyword::highlight: state.background = parameter; return true;
    case Keyword::ulnone: state.underline = 0; return true;
    case Keyword::ulc: state.underlineColor = parameter; return true;
    case Keyword::strike: state.strikethrough = on != 0 ? 1 : 0; return true;
    case Keyword::striked: state.strikethrough = on != 0 ? 9 : 0; return true;
    case Keyword::strikec: state.strikethroughColor = parameter; return true;
    case Keyword::super: state.superscript = 1; return true;
    case Keyword::sub: state.superscript = -1; return true;
    case Keyword::nosupersub: state.superscript = 0; return true;
    // Half points again: a missing parameter counts as 6, an offset of 3.
    case Keyword::up: state.baselineOffset = static_cast<double>(hasParameter ? parameter : 6) / 2; return true;
    case Keyword::dn: state.baselineOffset = -static_cast<double>(hasParameter ? parameter : 6) / 2; return true;
    default:
      // A zero parameter clears the underline, whichever style was set before.
      if (auto style = underlineStyle(word)) {
        state.underline = on != 0 ? *style : 0;
        return true;
      }
      return false;
  }
}

}  // namespace qv::platform::rtf
