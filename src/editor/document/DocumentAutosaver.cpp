/*
 * Keeps a recovery record in step with one document. Text and undo changes start a delayed write,
 * which stores the document if it has unsaved edits and removes the record otherwise. When the
 * document reports that its file is in sync, the record goes at once. The document and the records
 * are held by reference and used in the destructor, so both must outlive this object.
 */
#include "editor/document/DocumentAutosaver.h"

#include <algorithm>

#include "editor/document/TextEditDocument.h"
#include "platform/Log.h"
#include "platform/Uuid.h"

namespace qv::editor {

DocumentAutosaver::DocumentAutosaver(TextEditDocument& document, AutosaveRecords& records,
                                     std::function<String()> untitledName, Timing timing,
                                     std::optional<String> identifier, QObject* parent)
    : QObject(parent),
      document_(document),
      records_(records),
      untitledName_(std::move(untitledName)),
      timing_(timing),
      identifier_(identifier ? *identifier : platform::makeUuid()) {
  // Keeps recoverable from listing this document's record while it is open.
  records_.claim(identifier_);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &DocumentAutosaver::autosaveNow);
  connect(&document_.textStorage(), &QTextDocument::contentsChanged, this, &DocumentAutosaver::documentChanged);
  if (ui::UndoManager* undo = document_.undoManager())
    connect(&undo->stack(), &QUndoStack::indexChanged, this, &DocumentAutosaver::documentChanged);
  connect(&document_, &TextEditDocument::fileInSync, this, &DocumentAutosaver::removeRecord);
}

DocumentAutosaver::~DocumentAutosaver() {
  // A waiting change is written now, as the timer dies with this object.
  if (timer_.isActive()) autosaveNow();
  records_.release(identifier_);
}

void DocumentAutosaver::documentChanged() {
  // Marks the first change since the last write; later ones leave it alone.
  if (!pendingSince_.isValid()) pendingSince_.start();
  const auto waited = std::chrono::milliseconds(pendingSince_.elapsed());
  // Each change restarts the wait, but never past the longest delay. With quiet 5 s and longest 30
  // s, a change 10 s in waits 5 s, one at 28 s waits 2 s, and one at 31 s waits 0.
  timer_.start(std::clamp(timing_.longest - waited, std::chrono::milliseconds(0), timing_.quiet));
}

void DocumentAutosaver::autosaveNow() {
  timer_.stop();
  pendingSince_.invalidate();
  // Undoing back to the saved state ends here, for example.
  if (!document_.isDocumentEdited()) {
    records_.remove(identifier_);
    return;
  }
  Result<void> written = records_.write(identifier_, document_, document_.fileURL() ? String() : untitledName_());
  if (written) {
    reportedFailure_ = false;
  } else if (!std::exchange(reportedFailure_, true)) {
    platform::Log::system("quorvane-app: an unsaved document could not be kept for recovery in " +
                          records_.folder().string() + ": " + written.error().message);
  }
}

void DocumentAutosaver::removeRecord() {
  // Without this, a waiting timer would still fire after the record is gone.
  timer_.stop();
  pendingSince_.invalidate();
  records_.remove(identifier_);
}

}  // namespace qv::editor
