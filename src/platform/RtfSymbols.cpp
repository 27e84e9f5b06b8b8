/*
 * Maps words that stand for one character to its UTF-16 unit, which the parser then handles like
 * typed text.
 */
#include "platform/RtfSymbols.h"

namespace qv::platform::rtf {

std::optional<char16_t> symbolOf(Keyword word) {
  switch (word) {
    case Keyword::line: return u'\u2028';
    case Keyword::page: return u'\f';
    case Keyword::tab:
    case Keyword::cell: return u'\t';
    // Adds just the character: unlike \par, it does not make the parser end the paragraph.
    case Keyword::row: return u'\n';
    case Keyword::emdash: return u'\u2014';
    case Keyword::endash: return u'\u2013';
    case Keyword::emspace: return u'\u2003';
    case Keyword::enspace: return u'\u2002';
    case Keyword::qmspace: return u'\u2005';
    case Keyword::bullet: return u'\u2022';
    case Keyword::lquote: return u'\u2018';
    case Keyword::rquote: return u'\u2019';
    case Keyword::ldblquote: return u'\u201C';
    case Keyword::rdblquote: return u'\u201D';
    case Keyword::zwj: return u'\u200D';
    case Keyword::zwnj: return u'\u200C';
    case Keyword::ltrmark: return u'\u200E';
    case Keyword::rtlmark: return u'\u200F';
    default: return std::nullopt;
  }
}

}  // namespace qv::platform::rtf
