/*
 * Paints the well and runs the two ways of changing its colour, the swatch menu and the colour
 * dialog. A press opens the menu, which is built once, and prepareMenu copies the well's state
 * into the grid before it appears. A chosen swatch or a change in the dialog ends in setColor
 * followed by colorChanged, with color_ as the value both sides are compared with or set from.
 * setColor itself emits nothing, so code that sets the colour directly gets no signal back.
 */
#include "ui_platform/SPColorWell.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

#include "ui_platform/SPColorPicker.h"

namespace qv::ui {
namespace {

constexpr int kSwatchDimension = 13;
constexpr int kRowHeight = 22;

QColor grey(double white) { return QColor::fromRgbF(float(white), float(white), float(white)); }

// The "Show Colors" row: highlighted while the pointer is over it, and a release on it opens the
// colour dialog.
class ShowColorsRow : public QWidget {
 public:
  ShowColorsRow(SPColorWell& well, QWidget* parent) : QWidget(parent), well_(well) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    auto* icon = new QLabel;
    icon->setPixmap(QIcon::fromTheme(QStringLiteral("preferences-desktop-color"),
                                     QIcon::fromTheme(QStringLiteral("color-picker")))
                        .pixmap(18, 18));
    icon->setFixedSize(18, 18);
    label_ = new QLabel(tr("Show Colors"));
    layout->addWidget(icon);
    layout->addWidget(label_, 1);
    setAttribute(Qt::WA_Hover);
  }

  void setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    label_->setForegroundRole(on ? QPalette::HighlightedText : QPalette::WindowText);
    update();
  }
  bool isHighlighted() const { return highlighted_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (highlighted_) QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight));
  }
  void enterEvent(QEnterEvent*) override { setHighlighted(true); }
  void leaveEvent(QEvent*) override { setHighlighted(false); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release goes to the widget that took the press even if the pointer has since moved away,
    // so one outside the row counts as a cancelled click.
    if (!rect().contains(event->position().toPoint())) return;
    // Inside the menu the row's top-level window is the QMenu itself. It is closed first so that
    // the popup is gone when the dialog appears.
    if (auto* menu = qobject_cast<QMenu*>(window())) menu->close();
    well_.showColorPanel();
  }

 private:
  SPColorWell& well_;
  QLabel* label_ = nullptr;
  bool highlighted_ = false;
};

// The grid restores the selection of the menu's opening when the pointer leaves it.
class PickerLeaveWatcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The cast holds because the filter is installed on the picker alone. Returning false lets the
    // picker still receive its own Leave event.
    if (event->type() == QEvent::Leave) static_cast<SPColorPicker*>(watched)->popCurrentSelection();
    return false;
  }
};

}  // namespace

SPColorWell::SPColorWell(QWidget* parent) : QWidget(parent) { setMinimumSize(24, 18); }

void SPColorWell::setColor(const QColor& color) {
  color_ = color;
  update();
}

void SPColorWell::setTitle(const QString& title) {
  title_ = title;
  update();
}

void SPColorWell::setBorderType(BorderType type) {
  borderType_ = type;
  update();
}

// A 24 × 18 widget gives a 20 × 14 well with the plain border and 20 × 13 with the shifted one.
// The insets must match the two one-pixel rings drawn in paintEvent.
QRect SPColorWell::wellRect() const {
  if (borderType_ == BorderType::None) return rect();
  QRect bounds = rect();
  if (borderType_ == BorderType::Shifted) bounds.setHeight(bounds.height() - 1);  // one pixel higher
  return bounds.adjusted(2, 2, -2, -2);
}

QMenu& SPColorWell::colorPickerMenu() {
  // menu_, picker_ and showColorsRow_ are set together here, so a non-null menu_ means the other
  // two can be used without a check.
  if (menu_ == nullptr) {
    menu_ = new QMenu(this);
    const QSize pickerSize = SPColorPicker::proposedFrameSizeForAreaDimension(kSwatchDimension);
    auto* view = new QWidget;
    // With 13-pixel swatches the grid is 172 × 144 and the view 180 × 170: four pixels on either
    // side of the grid, and the row starting at y = 148, four below it.
    view->setFixedSize(pickerSize.width() + 8, pickerSize.height() + kRowHeight + 4);
    picker_ = new SPColorPicker(view);
    picker_->setGeometry(QRect(QPoint(4, 0), pickerSize));
    picker_->installEventFilter(new PickerLeaveWatcher(picker_));
    showColorsRow_ = new ShowColorsRow(*this, view);
    showColorsRow_->setGeometry(0, view->height() - kRowHeight, view->width(), kRowHeight);
    // The action takes ownership of the view, which has no parent until then, and the menu owns
    // the action.
    auto* action = new QWidgetAction(menu_);
    action->setDefaultWidget(view);
    menu_->addAction(action);
    connect(menu_, &QMenu::aboutToShow, this, &SPColorWell::prepareMenu);
    connect(picker_, &SPColorPicker::colorChosen, this, &SPColorWell::takeColorFromPicker);
    connect(picker_, &SPColorPicker::removeColorChosen, this, [this] { emit removeColorRequested(this); });
  }
  return *menu_;
}

SPColorPicker& SPColorWell::colorPicker() {
  colorPickerMenu();
  return *picker_;
}

// Runs on aboutToShow. The selection must be matched to color_ before it is pushed, or leaving the
// grid would bring back the selection of an earlier opening. canRemoveColor_ is copied here too,
// so a change to it reaches the grid at the next opening.
void SPColorWell::prepareMenu() {
  static_cast<ShowColorsRow*>(showColorsRow_)->setHighlighted(false);
  picker_->updateSelectionIndexWithColor(color_);
  picker_->pushCurrentSelection();
  picker_->setCanRemoveColor(canRemoveColor_);
}

void SPColorWell::takeColorFromPicker() {
  setColor(picker_->color());
  // color_ is already updated, so when the dialog reports this same colour back, its handler
  // returns early and colorChanged is emitted once.
  if (colorDialog_ != nullptr) colorDialog_->setCurrentColor(color_);
  emit colorChanged(this);
}

void SPColorWell::showColorPanel() {
  emit colorPanelDisplayed(this);
  if (colorDialog_ == nullptr) {
    colorDialog_ = new QColorDialog(color_, this);
    colorDialog_->setOption(QColorDialog::NoButtons);
    // Closing deletes the dialog, and the QPointer then reads null, so the next call builds a new
    // one.
    colorDialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(colorDialog_, &QColorDialog::currentColorChanged, this, [this](const QColor& chosen) {
      if (chosen == color_) return;
      setColor(chosen);
      emit colorChanged(this);
    });
  }
  // Needed for a dialog that is still open, since setColor does not pass its colour on to it.
  colorDialog_->setCurrentColor(color_);
  colorDialog_->show();
  colorDialog_->raise();
}

void SPColorWell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (borderType_ != BorderType::None) {
    QRect bounds = rect();
    if (borderType_ == BorderType::Shifted) bounds.setHeight(bounds.height() - 1);
    // The layers go from outside in: a dark one-pixel frame, then the bevel, of which one pixel
    // stays visible once the well is filled over it.
    painter.fillRect(bounds, grey(0.45));
    const QRect inner = bounds.adjusted(1, 1, -1, -1);
    QLinearGradient bevel(inner.topLeft(), inner.bottomLeft());
    bevel.setColorAt(0, grey(0.94));
    bevel.setColorAt(1, grey(0.7));
    painter.fillRect(inner, bevel);
  }
  const QRect well = wellRect();
  if (color_ == QColor(Qt::transparent)) {
    painter.fillRect(well, Qt::white);
    // The round caps and the 1.5-pixel pen reach past the corners, so the line is clipped to keep
    // it off the border.
    painter.setClipRect(well);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(well.x(), well.y() + well.height()), QPointF(well.x() + well.width(), well.y()));
    painter.setClipping(false);
  } else {
    painter.fillRect(well, color_);
  }
  if (!title_.isEmpty()) {
    painter.setPen(Qt::black);
    painter.drawText(well, Qt::AlignCenter, title_);
  }
}

void SPColorWell::mousePressEvent(QMouseEvent* event) {
  // Emitted before the menu opens, so a directly connected slot can still change the colour or
  // canRemoveColor and have prepareMenu pick it up.
  emit accessed(this);
  if (!rect().contains(event->position().toPoint())) return;
  colorPickerMenu().popup(mapToGlobal(QPoint(0, height() + 4)));
}

}  // namespace qv::ui
