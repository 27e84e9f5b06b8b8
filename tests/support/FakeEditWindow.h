// An editor window as far as the cleaner preview asks of it: a title, the workspace flag, a main
// text view holding the given text.
#pragma once

#include <QString>

#include "editor/window/QVEditWindow.h"
#include "editor/textview/QVTextView.h"

namespace qv::test {

class FakeEditWindow : public editor::QVEditWindow {
 public:
  FakeEditWindow(const QString& title, const QString& text, bool workspace = false) {
    setWindowTitle(title);
    setIsClipboardWorkspace(workspace);
    view = new editor::QVTextView;
    view->setPlainText(text);
    setContentView(view);
  }
  editor::QVTextView* mainTextView() const override { return view; }

  editor::QVTextView* view;
};

}  // namespace qv::test
