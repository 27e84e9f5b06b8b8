// The destinations of RTF: which group a destination word opens, and what the reader makes of the
// text a destination gathers (document properties, a field's link, a shape's fill colour).
// Internal to the RTF reader.
#pragma once

#include <optional>
#include <vector>

#include "platform/Color.h"
#include "platform/RtfKeywords.h"
#include "platform/RtfParserState.h"
#include "platform/String.h"

namespace qv::platform::rtf {

struct DestinationChange {
  Destination destination;
  bool startsCollector = false;  // a Collector gathers the group's text
};

// What the destination word `word` (isDestination) makes of a group now in `current`: the tables,
// \info and \*\background change it; the properties of \info, \fldinst, \pict, \NeXTGraphic
// and (inside a background) \sn and \sv collect their text; \field, \fldrslt and \shppict leave
// it as it is, since their text is document text; shapes outside a background and every other
// destination are skipped.
DestinationChange destinationOf(Keyword word, Destination current);

// `text` without the blanks, tabs and line breaks at either end.
String trimmed(StringView text);

// The keywords of \keywords: split at commas, each trimmed; empty ones left out.
std::vector<String> keywordList(StringView text);

// The address of a HYPERLINK field instruction: its quoted (or first) argument, with a \l anchor
// after "#"; nullopt for another field or one without an address.
std::optional<String> hyperlinkAddress(StringView instruction);

// The colour of a shape's "fillColor" value, a decimal 0xBBGGRR; nullopt for anything else.
std::optional<Color> fillColor(StringView value);

}  // namespace qv::platform::rtf
