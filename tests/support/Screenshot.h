// saveScreenshot grabs a widget at a fixed size and writes <dir>/<name>.png, so that the look of a
// window can be reviewed without running the application. The folder is $QV_SCREENSHOT_DIR when
// set, else the build's screenshots folder. Returns false when the image could not be written.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdlib>

inline bool saveScreenshot(QWidget& widget, const QString& name, QSize size = QSize(640, 400)) {
  const char* fromEnvironment = std::getenv("QV_SCREENSHOT_DIR");
#ifdef QV_SCREENSHOT_DIR
  const QString folder = fromEnvironment != nullptr ? QString::fromLocal8Bit(fromEnvironment) : QStringLiteral(QV_SCREENSHOT_DIR);
#else
  if (fromEnvironment == nullptr) return false;
  const QString folder = QString::fromLocal8Bit(fromEnvironment);
#endif
  if (!QDir().mkpath(folder)) return false;
  widget.resize(size);
  widget.ensurePolished();
  return widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
}
