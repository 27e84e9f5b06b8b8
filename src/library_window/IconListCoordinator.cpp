/*
 * Fills a box layout with checkable tool buttons and keeps at most one chosen tag, provided the
 * tags differ. A click goes through buttonSelected to changeSelectedTag, which settles the new
 * tag, sets the check marks and then emits the signal. The buttons are found again by walking the
 * layout and reading a tag property, so no separate list of them is kept. Tag 0 means no
 * selection, so buttons need other tags.
 */
#include "library_window/IconListCoordinator.h"

#include <QBoxLayout>
#include <QPalette>
#include <QToolButton>

#include <QPainter>

#include "ui_platform/BundledImage.h"

namespace qv::library_window {

namespace {

constexpr char TagProperty[] = "iconListTag";

// A template image: its opaque shape in one colour.
QPixmap templatePixmap(const QIcon& image, QSize size, const QColor& color) {
  QPixmap pixmap = image.pixmap(size);
  QPainter painter(&pixmap);
  // SourceIn keeps the alpha of the pixels already drawn and takes the colour from the fill, so
  // transparent parts stay transparent and soft edges stay soft.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), color);
  return pixmap;
}

// Off in the text colour, on in the accent colour.
QIcon templateIcon(const QIcon& image, QSize size, const QPalette& palette) {
  QIcon icon;
  icon.addPixmap(templatePixmap(image, size, palette.color(QPalette::ButtonText)), QIcon::Normal, QIcon::Off);
  icon.addPixmap(templatePixmap(image, size, palette.color(QPalette::Highlight)), QIcon::Normal, QIcon::On);
  return icon;
}

}  // namespace

IconListCoordinator::IconListCoordinator(QBoxLayout& stackView, QSize buttonSize, QSize imageSize, QObject* parent)
    : QObject(parent), stackView_(stackView), buttonSize_(buttonSize), imageSize_(imageSize) {}

void IconListCoordinator::addButton(int tag, const QString& imageName, const QString& accessibilityLabel) {
  auto* button = new QToolButton;
  button->setFixedSize(buttonSize_);
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setAccessibleName(accessibilityLabel);
  button->setToolTip(accessibilityLabel);
  button->setProperty(TagProperty, tag);
  button->setIconSize(imageSize_);
  button->setIcon(templateIcon(ui::bundledImage(imageName), imageSize_, button->palette()));
  // The clicked signal comes from the user or click(), not from setChecked, so updateButtonState
  // can set the marks without ending up here again.
  connect(button, &QToolButton::clicked, this, [this, button] { buttonSelected(button); });
  // Top gravity: each button goes below the ones before it, above any stretch that follows.
  stackView_.insertWidget(buttonsAdded_++, button);
}

QToolButton* IconListCoordinator::buttonWithTag(int tag) const {
  for (int i = 0; i < stackView_.count(); ++i) {
    // Stretches and spacers have no widget, and the cast turns those and other kinds of widget
    // into null.
    auto* button = qobject_cast<QToolButton*>(stackView_.itemAt(i)->widget());
    if (button && button->property(TagProperty).toInt() == tag) return button;
  }
  return nullptr;
}

// A checkable button flips its own mark when clicked, so all marks are set again from
// selectedTag_; this is also what turns the previous button off.
void IconListCoordinator::updateButtonState() {
  for (int i = 0; i < stackView_.count(); ++i)
    if (auto* button = qobject_cast<QToolButton*>(stackView_.itemAt(i)->widget()))
      button->setChecked(button->property(TagProperty).toInt() == selectedTag_);
}

void IconListCoordinator::buttonSelected(QToolButton* sender) { changeSelectedTag(sender->property(TagProperty).toInt(), true); }

void IconListCoordinator::changeSelectedTag(int tag, bool allowCollapse) {
  // With tag 2 selected, choosing 2 again gives 0 if collapsing is allowed and 2 if not; choosing
  // 3 gives 3 either way.
  selectedTag_ = tag == selectedTag_ && allowCollapse ? 0 : tag;
  updateButtonState();
  emit iconListSelectionChanged();
}

}  // namespace qv::library_window
