// QVTextEditDocumentPort lets a document window show an editor document (QVTextEditDocument.h):
// the window's content takes the document's kind of text, and its text view attaches to the
// document's text storage, so the view edits the document itself.
//
// REQUIRES: the document outlives the port. Main thread only.
#pragma once

#include "editor/EditorDocumentPort.h"
#include "editor/QVTextEditDocument.h"

namespace qv::editor {

class QVTextEditDocumentPort : public EditorDocumentPort {
 public:
  explicit QVTextEditDocumentPort(QVTextEditDocument& document) : document_(document) {}

  bool isRichText() const override { return document_.isRichText(); }
  void finishSetupWithController(QVTextContentViewController& controller) override;

 private:
  QVTextEditDocument& document_;
};

}  // namespace qv::editor
