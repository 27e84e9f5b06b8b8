// QVCompactContainer is the one-line action row: header and parameters side by side in a
// QVMiniContainerView, always drawn as a header only. Its height is that of its own line, whatever
// its editor reports, and it has no details to hide and no disclosure button. Parameters of an
// editor that asks for the full width (`fullWidthParameters`) stretch to the row's right edge;
// others keep their own width after the title.
#pragma once

#include "cleaner_editor/QVActionContainer.h"

namespace qv::cleaner_editor {

class QVCompactContainer : public QVActionContainer {
  Q_OBJECT

 public:
  using QVActionContainer::QVActionContainer;

  bool isCompact() const override { return true; }
  // Whether the parameters reach the row's right edge (set up with the view).
  bool pinnedOnRight() const { return pinnedOnRight_; }

  void updateViewHeightValue() override;

 protected:
  QVActionContainerView* makeView() const override;
  void layOut(QVActionContainerView& view, QWidget* editorView) override;

 private:
  bool pinnedOnRight_ = false;
};

}  // namespace qv::cleaner_editor
