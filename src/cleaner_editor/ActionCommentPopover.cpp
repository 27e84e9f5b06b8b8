/*
 * Edits one atom's comment and custom title in a popup window. showFor remembers the atom and
 * fills the fields; nothing is written while the user types. Hiding the popup, however it comes
 * about, is what commits: hideEvent compares the fields with the atom and stores the differences.
 */
#include "cleaner_editor/ActionCommentPopover.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

namespace {

QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

constexpr int FieldWidth = 260;

}  // namespace

ActionCommentPopover::ActionCommentPopover(QWidget* parent)
    : QFrame(parent, Qt::Popup), commentField_(new QPlainTextEdit(this)), customTitleField_(new QLineEdit(this)) {
  setFrameShape(QFrame::StyledPanel);
  commentField_->setTabChangesFocus(false);
  commentField_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  commentField_->setFixedSize(FieldWidth, 80);
  customTitleField_->setFixedWidth(FieldWidth);
  customTitleField_->setPlaceholderText(localized(u"Start with + to keep the action's title"));
  // A QLineEdit does not insert Return or Tab by itself, so eventFilter has to see its keys first.
  customTitleField_->installEventFilter(this);
  auto* layout = new QFormLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addRow(localized(u"Comment:"), commentField_);
  layout->addRow(localized(u"Title:"), customTitleField_);
}

void ActionCommentPopover::showFor(const ActionAtomPtr& atom, QWidget& anchor) {
  atom_ = atom;
  commentField_->setPlainText(ui::toQString(atom->comment()));
  customTitleField_->setText(ui::toQString(atom->customTitle()));
  adjustSize();
  // A popup is a window of its own, so its position is in screen coordinates.
  move(anchor.mapToGlobal(QPoint(0, anchor.height())));
  show();
  commentField_->setFocus();
}

bool ActionCommentPopover::eventFilter(QObject* watched, QEvent* event) {
  if (watched == customTitleField_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Shift+Tab arrives as Key_Backtab and so passes through, still moving the focus.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
      customTitleField_->insert(key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\n"));
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void ActionCommentPopover::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  if (!atom_) return;
  // The member is cleared before any signal goes out, so a hide that happens during a handler
  // finds no atom and does not commit twice.
  const ActionAtomPtr atom = std::move(atom_);
  atom_ = nullptr;
  const String comment = ui::fromQString(commentField_->toPlainText());
  const String customTitle = ui::fromQString(customTitleField_->text());
  const bool changed = comment != atom->comment() || customTitle != atom->customTitle();
  if (changed) {
    // Must precede both setters, so that listeners can still read the old values.
    emit willChangeAtom();
    atom->setComment(comment);
    atom->setCustomTitle(customTitle);
  }
  emit closed(changed);
}

}  // namespace qv::cleaner_editor
