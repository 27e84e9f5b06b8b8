// EditorDocumentPort is what a document window asks of the text document it shows: its kind of
// text and the last step of its setup, in which the document puts its text into the editor and
// applies its own settings. The editor documents implement it.
#pragma once

namespace qv::editor {

class QVTextContentViewController;

class EditorDocumentPort {
 public:
  virtual ~EditorDocumentPort() = default;
  virtual bool isRichText() const = 0;
  virtual void finishSetupWithController(QVTextContentViewController& controller) = 0;
};

}  // namespace qv::editor
