/*
 * The panel is a popup form whose edits are reported when it hides, not while typing. Showing it
 * loads the start values, and hiding it compares the fields with them and calls the update action
 * if they differ. Escape marks the values as reported first, so the hide that follows passes
 * nothing on.
 */
#include "library_window/PropertiesController.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui_platform/QtString.h"

namespace qv::library_window {
namespace {

// A field in which Return and Tab are text, sized for `lines` lines.
QPlainTextEdit* makeField(const QString& objectName, int lines) {
  auto* field = new QPlainTextEdit;
  field->setObjectName(objectName);
  field->setTabChangesFocus(false);
  field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  const int lineHeight = field->fontMetrics().lineSpacing();
  // The height adds the document margin on both sides and 4 pixels to the text lines. Four lines
  // of 16 with a margin of 4 give 64 + 8 + 4 = 76.
  field->setFixedHeight(lineHeight * lines + 2 * int(field->document()->documentMargin()) + 4);
  return field;
}

}  // namespace

PropertiesController::PropertiesController(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      name_(new QLineEdit),
      uuid_(new QLineEdit),
      author_(makeField(QStringLiteral("author"), 1)),
      comment_(makeField(QStringLiteral("comment"), 4)),
      version_(makeField(QStringLiteral("version"), 1)) {
  setFrameShape(QFrame::StyledPanel);
  name_->setObjectName(QStringLiteral("name"));
  // Return in the name field accepts the values, since hiding reports them.
  connect(name_, &QLineEdit::returnPressed, this, &QWidget::hide);
  uuid_->setObjectName(QStringLiteral("uuid"));
  uuid_->setReadOnly(true);
  uuid_->setFrame(false);

  auto* heading = new QLabel(tr("Cleaner Properties"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* form = new QFormLayout(this);
  form->setContentsMargins(14, 12, 14, 14);
  form->addRow(heading);
  form->addRow(tr("Name:"), name_);
  form->addRow(tr("UUID:"), uuid_);
  form->addRow(tr("Author:"), author_);
  form->addRow(tr("Version:"), version_);
  form->addRow(tr("Comment:"), comment_);
  setFixedWidth(380);
}

CleanerProperties PropertiesController::properties() const {
  // The values are positional: uuid, name, author, comment, version. The comment comes before the
  // version here, unlike in the form.
  return {ui::fromQString(uuid_->text()), ui::fromQString(name_->text()), ui::fromQString(author_->toPlainText()),
          ui::fromQString(comment_->toPlainText()), ui::fromQString(version_->toPlainText())};
}

void PropertiesController::setProperties(const CleanerProperties& properties) {
  uuid_->setText(ui::toQString(properties.uuid));
  name_->setText(ui::toQString(properties.name));
  author_->setPlainText(ui::toQString(properties.author));
  comment_->setPlainText(ui::toQString(properties.comment));
  version_->setPlainText(ui::toQString(properties.version));
}

void PropertiesController::popUp(const QWidget& anchor) {
  adjustSize();
  move(anchor.mapToGlobal(QPoint(0, anchor.height())));
  show();
  // Showing refills the name field, so selecting its text has to come afterwards.
  name_->setFocus();
  name_->selectAll();
}

void PropertiesController::showEvent(QShowEvent* event) {
  // Reloading on each show discards edits left from a cancelled one.
  if (startProperties_) setProperties(*startProperties_);
  reported_ = false;
  QFrame::showEvent(event);
}

void PropertiesController::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  if (reported_) return;
  // Set before the action runs, so a further hide event can't report twice.
  reported_ = true;
  const CleanerProperties current = properties();
  // Without start values there is nothing to compare, and the fields are reported even if
  // untouched.
  if (startProperties_ && *startProperties_ == current) return;
  if (updateAction_) updateAction_(current);
}

void PropertiesController::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QFrame::keyPressEvent(event);
    return;
  }
  // Must precede hide, which runs hideEvent.
  reported_ = true;  // cancelled: the values go nowhere
  hide();
}

}  // namespace qv::library_window
