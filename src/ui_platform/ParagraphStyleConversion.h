// Conversions between ParagraphStyle and QTextBlockFormat.
//
// toQTextBlockFormat sets what Qt shows: alignment (left and right absolute, natural as leading),
// the head indent as the left margin and the first-line indent relative to it, a tail indent of zero
// or below as the right margin, spacing before and after as top and bottom margins, one line height
// (the multiple, else the minimum, else the line spacing), the tab stops and the writing direction.
// Qt measures tab positions from where a line starts, a style from the text's left edge: the stops
// are shown in order and from the first line's start, so they line up with the ruler on the first
// line and on every line when the first-line and head indents are equal (Qt has one list of stops
// per paragraph, so wrapped lines of a hanging paragraph see them shifted by the difference).
// It also keeps the whole style in the format, so that fromQTextBlockFormat gives back exactly the
// style it was made from while Qt's fields still say what they said. A format changed since (an
// edit set another alignment), or one Qt made, is read from Qt's fields alone; fields Qt has no place
// for (a positive tail indent, the default tab interval) then keep the kept style's values, or the
// defaults. Measures stay typographic points.
#pragma once

#include <QTextBlockFormat>

#include "platform/ParagraphStyle.h"

namespace qv::ui {

QTextBlockFormat toQTextBlockFormat(const ParagraphStyle& style);
ParagraphStyle fromQTextBlockFormat(const QTextBlockFormat& format);

}  // namespace qv::ui
