/*
 * Sorts destinations by whether they gather text and turns parsed measures into the paragraph
 * styles and sizes the document uses.
 */
#include "platform/RtfParserState.h"

#include <cstdlib>

namespace qv::platform::rtf {

bool collectsText(Destination destination) {
  switch (destination) {
    case Destination::Title:
    case Destination::Subject:
    case Destination::Author:
    case Destination::Company:
    case Destination::Copyright:
    case Destination::Comment:
    case Destination::Keywords:
    case Destination::FieldInstruction:
    case Destination::Picture:
    case Destination::AttachmentReference:
    case Destination::ShapePropertyName:
    case Destination::ShapePropertyValue:
      return true;
    default:
      return false;
  }
}

ParagraphStyle ParagraphState::style() const {
  ParagraphStyle style;
  style.alignment = alignment;
  style.headIndent = leftIndent;
  // The style measures both indents from the margin: a left indent of 36 with a first line of -18
  // gives 18.
  style.firstLineHeadIndent = leftIndent + firstLineIndent;
  style.tailIndent = rightIndent > 0 ? -rightIndent : 0;  // a style cannot reach into the margin
  style.paragraphSpacingBefore = spaceBefore;
  style.paragraphSpacing = spaceAfter;
  style.lineSpacing = leading;
  if (lineSpacingMultiple) {
    // The sign of \sl is dropped. As a multiple, 360 gives 360 / 240 = 1.5 lines; otherwise 280
    // twips give a minimum height of 14 points.
    style.lineHeightMultiple = static_cast<double>(std::abs(lineSpacing)) / 240;
  } else {
    style.minimumLineHeight = static_cast<double>(std::abs(lineSpacing)) / kTwipsPerPoint;
  }
  style.tabStops = tabs;
  style.baseWritingDirection = direction;
  return style;
}

std::optional<Size> Collector::shownSize() const {
  if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  constexpr int64_t TwipsPerPixel = 15;
  // At 96 pixels an inch a pixel is 1440 / 96 = 15 twips, so 100 pixels shown at 1500 twips need
  // no size of their own.
  if (pixelWidth && pixelHeight && *width == *pixelWidth * TwipsPerPixel && *height == *pixelHeight * TwipsPerPixel)
    return std::nullopt;
  return Size{points(*width), points(*height)};
}

}  // namespace qv::platform::rtf
