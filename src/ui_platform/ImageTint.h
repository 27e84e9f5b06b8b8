// Tinted, greyed and masked copies of images, for icons drawn in the state of their control.
// Each function returns a new image and leaves its argument unchanged.
#pragma once

#include <QColor>
#include <QImage>

namespace qv::ui {

// Every pixel becomes `tint` scaled by the pixel's luminance (Rec. 709: 0.2126 R + 0.7152 G +
// 0.0722 B), so white takes the tint itself and black stays black; alpha is kept. The result has the
// image's size, in ARGB32 premultiplied. Linear in the pixel count.
QImage imageTintedWithColor(const QImage& image, const QColor& tint);

// imageTintedWithColor with the grey (0.5, 0.5, 0.5).
QImage monochromeImage(const QImage& image);

// `highlight` resized to the size of `image` and cut to the opaque shape of `image` (each pixel of
// the highlight keeps the share of its alpha that `image` has at that pixel).
QImage hilitedImageWith(const QImage& image, const QImage& highlight);

}  // namespace qv::ui
