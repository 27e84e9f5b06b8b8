// The state of the RTF reader as it walks a document's groups: the destination a group's text
// goes to, the character and paragraph properties in effect, and the text a destination gathers
// until its group closes. Every group starts with a copy of its parent's state; closing it brings
// the parent's back. Internal to the RTF reader.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ParagraphStyle.h"
#include "platform/Size.h"
#include "platform/String.h"

namespace qv::platform::rtf {

inline constexpr double kTwipsPerPoint = 20;

inline double points(int64_t twips) { return static_cast<double>(twips) / kTwipsPerPoint; }

enum class Destination {
  Text,
  FontTable,
  ColorTable,
  ExpandedColorTable,
  Info,
  Title,
  Subject,
  Author,
  Company,
  Copyright,
  Comment,
  Keywords,
  FieldInstruction,
  Picture,
  AttachmentReference,
  Background,
  ShapePropertyName,
  ShapePropertyValue,
  Skip,
};

// True for the destinations whose text a Collector gathers.
bool collectsText(Destination destination);

struct CharacterState {
  int64_t font = -1;  // -1: the default font
  double size = 12;
  bool bold = false;
  bool italic = false;
  int64_t foreground = -1;  // colour table indices; -1 for none
  int64_t background = -1;
  int64_t underline = 0;  // the platform's underline style
  int64_t underlineColor = -1;
  int64_t strikethrough = 0;
  int64_t strikethroughColor = -1;
  int64_t superscript = 0;
  double baselineOffset = 0;
  int64_t link = -1;  // index into the links read so far

  friend bool operator==(const CharacterState&, const CharacterState&) = default;
};

struct ParagraphState {
  bool set = false;  // a paragraph word was read since the last \pard
  TextAlignment alignment = TextAlignment::Natural;
  double leftIndent = 0;
  double firstLineIndent = 0;  // relative to the left indent
  double rightIndent = 0;
  double spaceBefore = 0;
  double spaceAfter = 0;
  int64_t lineSpacing = 0;  // \sl, in twips or 240ths of a line
  bool lineSpacingMultiple = false;
  double leading = 0;
  std::vector<TextTab> tabs;
  TextAlignment nextTabAlignment = TextAlignment::Left;
  WritingDirection direction = WritingDirection::Natural;

  // The paragraph style of these properties.
  ParagraphStyle style() const;
};

struct GroupState {
  Destination destination = Destination::Text;
  CharacterState character;
  ParagraphState paragraph;
  int64_t unicodeSkip = 1;  // \uc
};

// A destination whose text is gathered until its group closes.
struct Collector {
  size_t depth;  // index of its group in the stack
  Destination destination;
  String text;
  std::vector<uint8_t> bytes;  // pictures
  int highNibble = -1;
  enum class Picture { None, Png, Jpeg, Other } picture = Picture::None;
  std::optional<int64_t> width = std::nullopt;  // the shown size, in twips
  std::optional<int64_t> height = std::nullopt;
  std::optional<int64_t> pixelWidth = std::nullopt;  // a picture's own size, \picw and \pich
  std::optional<int64_t> pixelHeight = std::nullopt;

  // The size a picture or reference gave, when it gave both measures above 0 and they are not a
  // picture's own size (its pixels at 96 an inch, as RtfWriter writes it).
  std::optional<Size> shownSize() const;
};

}  // namespace qv::platform::rtf
