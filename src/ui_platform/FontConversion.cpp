/*
 * Maps family, size, bold and italic between Font and QFont, leaving the face's exact names to the
 * font manager.
 */
#include "ui_platform/FontConversion.h"

#include <QFontDatabase>

#include "ui_platform/QtString.h"

namespace qv::ui {

QFont toQFont(const Font& font) {
  QFont result(toQString(font.familyName));
  // Qt refuses sizes of zero or less, so such a font keeps the default size.
  if (font.pointSize > 0) result.setPointSizeF(font.pointSize);
  result.setBold(font.traits.bold);
  result.setItalic(font.traits.italic);
  if (QFontDatabase::isFixedPitch(result.family())) {
    result.setFixedPitch(true);
    result.setStyleHint(QFont::Monospace);
  }
  return result;
}

Font fromQFont(const QFont& font, const platform::FontManager& fonts) {
  Font named;
  named.familyName = fromQString(font.family());
  // pointSizeF is -1 for a font sized in pixels; 16 pixels then become 16 points.
  named.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
  named.traits = {font.bold(), font.italic()};
  // Converting to its own family finds the face with exactly these traits.
  return fonts.convertFontToFamily(named, named.familyName);
}

}  // namespace qv::ui
