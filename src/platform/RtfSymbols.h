// The RTF words that stand for one character: \line U+2028, \page U+000C, \tab, the named dashes,
// spaces, quotes and marks (\emdash, \lquote, \bullet, \zwj, \rtlmark, ...), and a table's \cell
// and \row, which the reader flattens into a tab and a line break. \par and \sect end paragraphs
// and are not among them. Internal to the RTF reader.
#pragma once

#include <optional>

#include "platform/RtfKeywords.h"

namespace qv::platform::rtf {

// The character `word` stands for; nullopt for other words.
std::optional<char16_t> symbolOf(Keyword word);

}  // namespace qv::platform::rtf
