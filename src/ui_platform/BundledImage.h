// The application's own images: SVG files in the resources' "images" folder, named as the windows
// name them ("copy", "icon_bottle"). An image that is not bundled shows as "question", so a missing
// file never leaves a control blank.
//
// REQUIRES: a QGuiApplication and Qt's SVG image plug-in (libqt6svg6). Main thread only.
#pragma once

#include <QIcon>
#include <QString>

namespace qv::ui {

// The bundled image `name`, or the bundled "question" image when there is none by that name.
QIcon bundledImage(const QString& name);

// Whether an image `name` is bundled.
bool hasBundledImage(const QString& name);

}  // namespace qv::ui
