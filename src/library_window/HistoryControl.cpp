/*
 * Builds two buttons side by side and funnels their clicks into one signal that carries the
 * segment number. The control keeps no history state of its own: the owner performs the step and
 * then sets which segments are enabled. Both the setter and the getter go through segmentButton,
 * which decides what counts as a valid segment.
 */
#include "library_window/HistoryControl.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace qv::library_window {

namespace {

QToolButton* makeSegment(QWidget* parent, const QString& themeIcon, QStyle::StandardPixmap fallback,
                         const QString& toolTip) {
  auto* button = new QToolButton(parent);
  // The style's standard arrow is used when the icon theme has no such icon.
  button->setIcon(QIcon::fromTheme(themeIcon, parent->style()->standardIcon(fallback)));
  button->setToolTip(toolTip);
  button->setAutoRaise(false);
  // A click leaves the keyboard focus where it was, for instance in the text being edited.
  button->setFocusPolicy(Qt::NoFocus);
  // Segments start disabled and stay so until the owner calls setSegmentEnabled.
  button->setEnabled(false);
  return button;
}

}  // namespace

HistoryControl::HistoryControl(QWidget* parent)
    : QWidget(parent),
      undo_(makeSegment(this, QStringLiteral("edit-undo"), QStyle::SP_ArrowBack, tr("Undo"))),
      redo_(makeSegment(this, QStringLiteral("edit-redo"), QStyle::SP_ArrowForward, tr("Redo"))) {
  setObjectName(QStringLiteral("historyControl"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(undo_);
  layout->addWidget(redo_);
  connect(undo_, &QToolButton::clicked, this, [this] { emit segmentClicked(UndoSegment); });
  connect(redo_, &QToolButton::clicked, this, [this] { emit segmentClicked(RedoSegment); });
}

QToolButton* HistoryControl::segmentButton(int segment) const {
  if (segment == UndoSegment) return undo_;
  if (segment == RedoSegment) return redo_;
  return nullptr;
}

void HistoryControl::setSegmentEnabled(int segment, bool enabled) {
  if (QToolButton* button = segmentButton(segment)) button->setEnabled(enabled);
}

bool HistoryControl::isSegmentEnabled(int segment) const {
  const QToolButton* button = segmentButton(segment);
  return button != nullptr && button->isEnabled();
}

}  // namespace qv::library_window
