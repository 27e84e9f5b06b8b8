// QVSidebarItemViewController is the base of the editor sidebar's panels (the cleaner list, the
// find pane, the empty panel). A panel reaches the text view of the editor whose sidebar holds it
// through `associatedTextView`.
//
// Main thread only.
#pragma once

#include <QWidget>

namespace qv::editor {

class QVSidebarViewController;
class QVTextView;

class QVSidebarItemViewController : public QWidget {
  Q_OBJECT

 public:
  explicit QVSidebarItemViewController(QWidget* parent = nullptr) : QWidget(parent) {}

  // The text view of the content controller that owns the sidebar holding this panel; null while
  // the panel is in no sidebar, or the sidebar in no editor.
  QVTextView* associatedTextView() const;

  // Puts the keyboard focus into the panel's search field; the empty panel has none.
  virtual void setFocusOnSearch() {}

 private:
  friend class QVSidebarViewController;
  QVSidebarViewController* sidebar_ = nullptr;
};

}  // namespace qv::editor
