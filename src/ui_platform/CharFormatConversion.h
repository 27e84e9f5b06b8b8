// Conversions between the attributes of a character and QTextCharFormat.
//
// toQTextCharFormat sets what Qt shows of the attributes: the font, foreground and background
// colours, the underline (its pattern: solid, dotted, dashed; Qt has no double or thick line) and its
// colour, strikethrough, the link as an anchor, superscript and subscript, the baseline offset (as
// Qt's percentage of the font size) and the kern (as absolute letter spacing, in points). It also keeps
// all the attributes in the format. The paragraph style is not a character's in Qt: it is left out
// (ParagraphStyleConversion.h), and so is the attachment's object (TextDocumentConversion.h).
//
// fromQTextCharFormat gives back exactly the kept attributes while Qt's properties still say what
// they said. A format changed since, or one Qt made, is read from Qt's properties; attributes Qt has
// no place for (strikethrough colour, shadow, ligature, obliqueness, expansion, the attachment) keep
// their kept values, and a kept value Qt shows the same way (a double underline, a superscript level
// of 2, a link given as text) is kept too. Fonts are named as `fonts` names them (FontConversion.h).
#pragma once

#include <QTextCharFormat>

#include "platform/AttributeValue.h"
#include "platform/FontManager.h"

namespace qv::ui {

QTextCharFormat toQTextCharFormat(const Attributes& attributes);
Attributes fromQTextCharFormat(const QTextCharFormat& format, const platform::FontManager& fonts);

}  // namespace qv::ui
