/*
 * Hands the controller's text view to the document, which makes it show the document's text
 * storage.
 */
#include "editor/QVTextEditDocumentPort.h"

#include "editor/QVTextContentViewController.h"
#include "editor/QVTextView.h"

namespace qv::editor {

void QVTextEditDocumentPort::finishSetupWithController(QVTextContentViewController& controller) {
  document_.attachTextView(controller.textView());
}

}  // namespace qv::editor
