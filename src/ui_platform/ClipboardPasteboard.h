// ClipboardPasteboard is the general pasteboard on Qt's clipboard, installed with
// Pasteboard::setGeneral: every read and write goes to QClipboard, so other applications see what
// is written and the pasteboard reads what they copied.
//
// Types map onto MIME types: "public.utf8-plain-text" ↔ "text/plain;charset=utf-8" and "text/plain",
// "public.rtf" ↔ "text/rtf" and "application/rtf", "public.html" ↔ "text/html", any other type T ↔
// "application/x-T". MIME types outside this map read as nothing. The clipboard holds one item: a
// write stores the first item only, and a read gives one item, or none when the clipboard is empty.
// Plain text from another application is read in the charset it names (UTF-8 by default).
//
// REQUIRES: a QGuiApplication; main thread only.
#pragma once

#include <QClipboard>

#include "platform/Pasteboard.h"

namespace qv::ui {

class ClipboardPasteboard : public platform::Pasteboard {
 public:
  explicit ClipboardPasteboard(QClipboard::Mode mode = QClipboard::Clipboard);

 protected:
  std::vector<platform::PasteboardItem> load() const override;
  void store(std::vector<platform::PasteboardItem> items) override;

 private:
  QClipboard::Mode mode_;
};

}  // namespace qv::ui
