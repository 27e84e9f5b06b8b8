// A window's frame kept between runs under a name ("MarkdownPreviewWindow"), in the application's
// Qt settings: restore it when the window is built, save it when the window hides.
#pragma once

#include <QSettings>
#include <QString>
#include <QWidget>

namespace qv::ui {

inline QSettings windowFrameSettings() { return QSettings(QStringLiteral("quorvane9"), QStringLiteral("quorvane-app")); }

// Answers whether a saved frame was found and applied.
inline bool restoreWindowFrame(QWidget& window, const QString& name) {
  return window.restoreGeometry(windowFrameSettings().value(name + QStringLiteral("/geometry")).toByteArray());
}

inline void saveWindowFrame(const QWidget& window, const QString& name) {
  windowFrameSettings().setValue(name + QStringLiteral("/geometry"), window.saveGeometry());
}

}  // namespace qv::ui
