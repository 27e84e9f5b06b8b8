// The character-formatting words of RTF and what each does to the character properties in
// effect: \plain (which keeps a field's link), \f, \fs, \b, \i, \cf, \cb \chcbpat \highlight,
// the underline words (\ul and its styles, \ulnone, \ulc), \strike \striked \strikec,
// \super \sub \nosupersub, \up \dn. A toggle without a parameter turns on; with 0, off.
// Internal to the RTF reader.
#pragma once

#include <cstdint>

#include "platform/RtfKeywords.h"
#include "platform/RtfParserState.h"

namespace qv::platform::rtf {

// Applies `word` to `state`; false (and `state` unchanged) for a word that is no character formatting.
bool applyCharacterFormatting(Keyword word, bool hasParameter, int64_t parameter, CharacterState& state);

}  // namespace qv::platform::rtf
