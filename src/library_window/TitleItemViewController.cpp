/*
 * Shows a title over an optional subtitle, centred vertically by a stretch above and below. The
 * title label turns a left-button release inside itself into a signal, which the constructor
 * connects to the slot that runs the owner's action.
 */
#include "library_window/TitleItemViewController.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace qv::library_window {

namespace {

// Takes the font by value, so the caller's font stays as it was and other traits, such as the
// family, carry over.
QFont fontOfSize(QFont font, qreal points, bool bold) {
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

void ClickableTextField::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Qt sends the release to the widget that got the press, even with the pointer outside, so the
  // position check is what lets a user drag off the title to cancel.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

TitleItemViewController::TitleItemViewController(QWidget* parent)
    : QWidget(parent), titleTextField_(new ClickableTextField(this)), subtitleTextField_(new QLabel(this)) {
  titleTextField_->setObjectName(QStringLiteral("titleTextField"));
  subtitleTextField_->setObjectName(QStringLiteral("subtitleTextField"));
  subtitleTextField_->setForegroundRole(QPalette::PlaceholderText);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(0);
  layout->addStretch();
  layout->addWidget(titleTextField_);
  layout->addWidget(subtitleTextField_);
  layout->addStretch();
  connect(titleTextField_, &ClickableTextField::clicked, this, &TitleItemViewController::onTitleClick);
  // Laid out wide until the first title replaces this.
  titleTextField_->setText(QStringLiteral("a_really_long_piece_of_text_goes_here_to_force_proper_sizing"));
  subtitleTextField_->hide();
}

void TitleItemViewController::setTitle(const QString& title, const QString& subtitle) {
  titleTextField_->setText(title);
  subtitleTextField_->setText(subtitle);
  // Starting from the item's own font, not the label's current one, keeps earlier sizes from
  // carrying over between calls.
  const QFont base = font();
  if (subtitle.isEmpty()) {
    subtitleTextField_->hide();
    titleTextField_->setFont(fontOfSize(base, 15, true));
  } else {
    titleTextField_->setFont(fontOfSize(base, 13, true));
    subtitleTextField_->setFont(fontOfSize(base, 11, false));
    subtitleTextField_->show();
  }
  titleTextField_->adjustSize();
}

void TitleItemViewController::setTitleClickable(bool clickable) {
  isTitleClickable_ = clickable;
  if (clickable)
    titleTextField_->setCursor(Qt::PointingHandCursor);
  else
    titleTextField_->unsetCursor();
}

void TitleItemViewController::onTitleClick() {
  if (updateAction_) updateAction_(titleTextField_);
}

}  // namespace qv::library_window
