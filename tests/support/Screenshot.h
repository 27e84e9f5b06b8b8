// saveScreenshot grabs a widget at a fixed size and writes <dir>/<name>.png, so that the look of a
// window can be reviewed without running the application. The folder is $QV_SCREENSHOT_DIR when
// set, else the build's screenshots folder. Returns false when the image could not be written.
#pragma once

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QListView>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTest>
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

// Waits until the widget paints more than one colour (a web page composited, a list filled in),
// so that a screenshot shows the content rather than the blank frame before it.
inline bool waitUntilPainted(QWidget& widget, int timeoutMs = 10000) {
  return QTest::qWaitFor(
      [&] {
        const QImage image = widget.grab().toImage();
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y) {
          for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) return true;
          }
        }
        return false;
      },
      timeoutMs);
}

// Waits until a Qt file dialog's list shows the entries of its folder, which it reads in the background.
inline bool waitUntilListed(QFileDialog& dialog, int timeoutMs = 5000) {
  return QTest::qWaitFor(
      [&] {
        const auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        return list != nullptr && list->model()->rowCount(list->rootIndex()) > 0;
      },
      timeoutMs);
}
