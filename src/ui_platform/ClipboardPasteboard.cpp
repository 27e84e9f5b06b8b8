/*
 * Translates between the pasteboard's typed items and Qt's MIME data. A read goes through load,
 * which builds one item from whatever the clipboard holds at that moment; a write goes through
 * store, which packs the first item into a new QMimeData. Both use the MIME names below, so what
 * store writes comes back from load under the same types.
 */
#include "ui_platform/ClipboardPasteboard.h"

#include <QGuiApplication>
#include <QMimeData>

#include "ui_platform/QtString.h"

namespace qv::ui {
namespace {

const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
const QString kPlainText = QStringLiteral("text/plain");
const QString kRtf = QStringLiteral("text/rtf");
const QString kApplicationRtf = QStringLiteral("application/rtf");
const QString kHtml = QStringLiteral("text/html");
const QString kPrivatePrefix = QStringLiteral("application/x-");

QByteArray bytesOf(const Data& data) {
  return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

Data dataOf(const QByteArray& bytes) { return Data(bytes.begin(), bytes.end()); }

}  // namespace

ClipboardPasteboard::ClipboardPasteboard(QClipboard::Mode mode) : Pasteboard(u"general"), mode_(mode) {}

std::vector<platform::PasteboardItem> ClipboardPasteboard::load() const {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData(mode_);
  // Qt gives null for a clipboard mode the platform does not support; that reads as no items.
  if (mime == nullptr) return {};
  platform::PasteboardItem item;
  bool any = false;
  // Text named as UTF-8 is taken as raw bytes. Other text goes through Qt, which decodes it first.
  if (mime->hasFormat(kUtf8Text)) {
    item.setData(dataOf(mime->data(kUtf8Text)), platform::PasteboardTypeString);
    any = true;
  } else if (mime->hasText()) {
    item.setString(fromQString(mime->text()), platform::PasteboardTypeString);
    any = true;
  }
  // The first RTF name found wins. One is enough, because store puts the same bytes under both.
  for (const QString& rtf : {kRtf, kApplicationRtf}) {
    if (mime->hasFormat(rtf)) {
      item.setData(dataOf(mime->data(rtf)), platform::PasteboardTypeRTF);
      any = true;
      break;
    }
  }
  if (mime->hasFormat(kHtml)) {
    item.setData(dataOf(mime->data(kHtml)), platform::PasteboardTypeHTML);
    any = true;
  }
  for (const QString& format : mime->formats()) {
    // The rest of the name after the prefix is the type: "application/x-foo" is read as "foo", and
    // store puts the prefix back.
    if (!format.startsWith(kPrivatePrefix) || format == kApplicationRtf) continue;
    item.setData(dataOf(mime->data(format)), fromQString(format.mid(kPrivatePrefix.size())));
    any = true;
  }
  // A format that is present but has no bytes still counts, so only a clipboard without a known
  // format reads as no items.
  if (!any) return {};
  return {std::move(item)};
}

void ClipboardPasteboard::store(std::vector<platform::PasteboardItem> items) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (items.empty()) {
    clipboard->clear(mode_);
    return;
  }
  auto mime = std::make_unique<QMimeData>();
  const platform::PasteboardItem& item = items.front();
  for (const String& type : item.types()) {
    const std::optional<Data> data = item.data(type);
    if (!data) continue;  // declared, never filled
    const QByteArray bytes = bytesOf(*data);
    if (type == platform::PasteboardTypeString) {
      mime->setData(kUtf8Text, bytes);
      mime->setData(kPlainText, bytes);
    } else if (type == platform::PasteboardTypeRTF) {
      mime->setData(kRtf, bytes);
      mime->setData(kApplicationRtf, bytes);
    } else if (type == platform::PasteboardTypeHTML) {
      mime->setData(kHtml, bytes);
    } else {
      mime->setData(kPrivatePrefix + toQString(type), bytes);
    }
  }
  // The clipboard takes ownership of the MIME data, hence the release.
  clipboard->setMimeData(mime.release(), mode_);
}

}  // namespace qv::ui
