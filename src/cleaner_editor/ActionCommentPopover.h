// ActionCommentPopover is the popover in which the user writes an action row's comment and custom
// title. It opens below its anchor with the atom's values, closes when the user clicks elsewhere
// (or presses Escape), and on closing stores what changed into the atom and says so.
//
// Return and Tab in its fields are text: they insert a line break and a tab instead of closing
// the popover or moving the focus.
//
// REQUIRES: the atom outlives the popover's showing. Main thread only.
#pragma once

#include <QFrame>

#include "engine/QVActionAtom.h"

class QLineEdit;
class QPlainTextEdit;

namespace qv::cleaner_editor {

class ActionCommentPopover : public QFrame {
  Q_OBJECT

 public:
  explicit ActionCommentPopover(QWidget* parent = nullptr);

  // Fills the fields from `atom` and shows the popover below `anchor`'s bottom edge.
  void showFor(const ActionAtomPtr& atom, QWidget& anchor);
  QPlainTextEdit& commentField() { return *commentField_; }
  QLineEdit& customTitleField() { return *customTitleField_; }

 signals:
  // Sent on closing just before a changed comment or custom title is stored into the atom.
  void willChangeAtom();
  // The popover closed; `changed` tells whether the atom's comment or custom title changed.
  void closed(bool changed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QPlainTextEdit* commentField_;
  QLineEdit* customTitleField_;
  ActionAtomPtr atom_;
};

}  // namespace qv::cleaner_editor
