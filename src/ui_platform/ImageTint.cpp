/*
 * Recolours or masks icon images pixel by pixel. Tinting works on straight alpha and returns
 * premultiplied pixels; masking lets QPainter combine two premultiplied images.
 */
#include "ui_platform/ImageTint.h"

#include <QPainter>

namespace qv::ui {

QImage imageTintedWithColor(const QImage& image, const QColor& tint) {
  // Straight alpha keeps the colour channels independent of opacity, so translucent pixels get
  // their true luminance.
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  const QColor rgbTint = tint.toRgb();
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      const QRgb pixel = line[x];
      const double luminance = (0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel)) / 255.0;
      // A tint of (200, 100, 0) on a grey pixel of 128 has luminance 0.502 and gives (100, 50, 0).
      line[x] = qRgba(qRound(rgbTint.red() * luminance), qRound(rgbTint.green() * luminance),
                      qRound(rgbTint.blue() * luminance), qAlpha(pixel));
    }
  }
  return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage monochromeImage(const QImage& image) {
  return imageTintedWithColor(image, QColor::fromRgbF(0.5f, 0.5f, 0.5f));
}

QImage hilitedImageWith(const QImage& image, const QImage& highlight) {
  // scaled() ignores the aspect ratio by default, so the highlight covers the whole image.
  QImage result = highlight.scaled(image.size()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&result);
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(QPoint(0, 0), image);
  return result;
}

}  // namespace qv::ui
