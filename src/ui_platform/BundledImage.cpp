#include "ui_platform/BundledImage.h"

#include <QFileInfo>

#include "platform/ResourceDirectory.h"

namespace qv::ui {

namespace {

QString imagePath(const QString& name) {
  const auto path = platform::resourceDirectory() / "images" / (name.toStdString() + ".svg");
  return QString::fromStdString(path.string());
}

}  // namespace

bool hasBundledImage(const QString& name) {
  // A name from a table never walks out of the folder.
  if (name.isEmpty() || name.contains(u'/')) return false;
  return QFileInfo(imagePath(name)).isFile();
}

QIcon bundledImage(const QString& name) {
  return QIcon(imagePath(hasBundledImage(name) ? name : QStringLiteral("question")));
}

}  // namespace qv::ui
