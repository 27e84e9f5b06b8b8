/*
 * Asks the file manager over D-Bus to show an item, and opens its parent folder if that call
 * brings no proper reply.
 */
#include "ui_platform/FileViewer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace qv::ui {

namespace {

constexpr int fileManagerTimeoutMs = 3000;

QUrl fileUrl(const std::filesystem::path& path) { return QUrl::fromLocalFile(QString::fromStdString(path.string())); }

}  // namespace

void revealInFileViewer(const std::filesystem::path& item) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{fileUrl(item).toString()} << QString();
  // Blocks the caller for up to three seconds. An error, a timeout or a missing bus all lead to
  // the fallback, where "/a/b.txt" opens "/a" with nothing selected.
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, fileManagerTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) QDesktopServices::openUrl(fileUrl(item.parent_path()));
}

}  // namespace qv::ui
