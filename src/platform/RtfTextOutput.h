// TextOutput builds the attributed string of an RTF document's text: characters gather into runs
// of equal character properties, runs into a paragraph, and a paragraph, when it ends, takes the
// paragraph style in effect then (none where it equals that of a reset paragraph). A run's
// attributes come from the font and colour tables and the links read (see RtfReader.h for which);
// they are made once for each distinct state and shared. Internal to the RTF reader.
//
// Cost: linear in the text; fonts are looked up once per font, bold and italic. Not thread-safe.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/Attachment.h"
#include "platform/AttributedString.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/RtfColorTable.h"
#include "platform/RtfFontTable.h"
#include "platform/RtfParserState.h"
#include "platform/Url.h"

namespace qv::platform::rtf {

class TextOutput {
 public:
  // The tables and links stay the caller's and must outlive the output. `expectedLength` sizes
  // the text in advance.
  TextOutput(const FontTable& fonts, const ColorTable& colors, const std::vector<Url>& links, int64_t expectedLength);

  // Tells that the character properties may have changed since the last character.
  void stateMayHaveChanged() { stateMayHaveChanged_ = true; }
  // Adds a character with the properties `state` (compared only after stateMayHaveChanged()).
  void append(char16_t unit, const CharacterState& state);
  // Adds U+FFFC carrying `attachment`, with the attributes of `state`.
  void appendAttachment(const CharacterState& state, Attachment attachment);
  // Ends the current run, so that what follows starts a new one.
  void endRun();
  // Ends the paragraph, with the properties `paragraph` (nullptr: none) in effect at its end.
  void endParagraph(const ParagraphState* paragraph);

  AttributedString finish() { return builder_.finish(); }

 private:
  struct Piece {
    String text;
    std::shared_ptr<const Attributes> attributes;
  };

  std::shared_ptr<const Attributes> attributesFor(const CharacterState& state);
  Font fontFor(const CharacterState& state);

  const FontTable& fonts_;
  const ColorTable& colors_;
  const std::vector<Url>& links_;

  String pendingText_;
  CharacterState pendingState_;
  bool stateMayHaveChanged_ = true;
  std::vector<Piece> paragraph_;
  CharacterState cachedState_;
  std::shared_ptr<const Attributes> cachedAttributes_;
  std::map<std::tuple<int64_t, bool, bool>, Font> fontCache_;
  std::shared_ptr<const Attributes> styledSource_;
  std::optional<ParagraphStyle> styledStyle_;
  Attributes styledAttributes_;
  AttributedStringBuilder builder_;
};

}  // namespace qv::platform::rtf
