// DocumentAutosaver keeps the recovery record (AutosaveRecords.h) of one open document: a while
// after the document's last change it writes the record, so a crash loses at most the last few
// seconds of typing. The user's file is never written.
//
// What callers may rely on:
//  - Every change of the text, and every step on the document's undo manager (present at
//    construction), restarts a quiet delay (`Timing::quiet`); steady changes are still written
//    once `Timing::longest` has passed since the first change not yet written.
//  - When the delay ends the record is written if the document is edited, and removed if it is not
//    (its changes were undone). A failed write is logged once and retried at the next change.
//  - When the document's text matches its file again (a save or a revert) the record goes.
//  - `removeRecord` is for a document that is closed. Destroying the autosaver writes a change
//    still waiting and keeps the record: an application that quits without closing its documents
//    leaves them to be recovered.
//  - The autosaver holds its identifier in `records` for its whole life, so a recovery in this
//    process never reopens the document a second time.
//
// REQUIRES: `document` and `records` outlive the autosaver. Main thread only.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

#include "editor/document/AutosaveRecords.h"
#include "platform/String.h"

namespace qv::editor {

class TextEditDocument;

class DocumentAutosaver : public QObject {
  Q_OBJECT

 public:
  struct Timing {
    std::chrono::milliseconds quiet{5000};
    std::chrono::milliseconds longest{30000};
  };

  // `untitledName` answers the window title of the document while it has no file. `identifier`
  // is the record to continue (a recovered document's); a new one is generated when none is given.
  // REQUIRES: the identifier is not held in `records` yet.
  DocumentAutosaver(TextEditDocument& document, AutosaveRecords& records, std::function<String()> untitledName,
                    Timing timing, std::optional<String> identifier = std::nullopt, QObject* parent = nullptr);
  ~DocumentAutosaver() override;

  const String& identifier() const { return identifier_; }
  bool isPending() const { return timer_.isActive(); }
  // What the end of the delay does, at once.
  void autosaveNow();
  void removeRecord();

 private:
  void documentChanged();

  TextEditDocument& document_;
  AutosaveRecords& records_;
  std::function<String()> untitledName_;
  Timing timing_;
  String identifier_;
  QTimer timer_;
  QElapsedTimer pendingSince_;  // valid while a change waits to be written
  bool reportedFailure_ = false;
};

}  // namespace qv::editor
