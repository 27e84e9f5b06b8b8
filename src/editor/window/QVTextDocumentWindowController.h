// QVTextDocumentWindowController runs a text document's window: an editor window (QVEditWindow)
// with the editor toolbar, the editor content (QVTextContentViewController) set up for the
// document's kind of text, and the default zoom of "TextEditorDefaultZoom" (100 to 400 per cent,
// else 100).
//
// What callers may rely on:
//  - `windowDidLoad` runs once, from the constructor: the toolbar, then the content when there is a
//    document. Without a document the window stays empty (no content, no main text view).
//  - The content's view is loaded as rich text and then switched to the document's kind
//    (setupBasicStateWithRichText) before the document finishes its setup with it.
//  - Each new window is placed down and right of the one made before it (cascading), starting
//    again near the top left when it would leave the screen.
//
// REQUIRES: the router, the client and the document outlive the controller. Main thread only.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

#include "client/QVClient.h"
#include "editor/document/EditorDocumentPort.h"
#include "editor/window/QVEditWindow.h"
#include "ui_platform/ActionRouter.h"

namespace qv::editor {

class TextEditorToolbarHandler;

// The top-left corner of a window of `size` cascaded from `previous` within `available`: 24
// pixels down and right, back to the area's top left (plus a margin) when the window would not fit.
QPoint cascadedTopLeft(std::optional<QPoint> previous, QSize size, const QRect& available);

class QVTextDocumentWindowController : public QObject, public QVEditWindowControllerProtocol {
  Q_OBJECT

 public:
  QVTextDocumentWindowController(const ui::ActionRouter& router, QVClient& client, EditorDocumentPort* document,
                                 QObject* parent = nullptr);
  ~QVTextDocumentWindowController() override;

  QVEditWindow& window() const { return *window_; }
  QVTextContentViewController* editorController() const override { return textEditorController_; }
  QVTextContentViewController* textEditorController() const { return textEditorController_; }
  QVTextView* firstTextView() const;
  TextEditorToolbarHandler& toolbarHandler() const { return *toolbarHandler_; }

 private:
  void windowDidLoad();
  void setupWindowForDocument();

  const ui::ActionRouter& router_;
  QVClient& client_;
  EditorDocumentPort* document_;
  std::unique_ptr<QVEditWindow> window_;
  TextEditorToolbarHandler* toolbarHandler_ = nullptr;
  QVTextContentViewController* textEditorController_ = nullptr;
};

}  // namespace qv::editor
