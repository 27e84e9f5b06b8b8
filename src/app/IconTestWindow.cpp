/*
 * Shows a two-column table of pictures and names, with a button that switches the window's
 * palette. The constructor takes the starting appearance from the inherited palette, builds the
 * widgets, and then applies the palette and fills the table once. After that only toggleDarkMode()
 * changes anything, keeping the flag, the button and the palette in step.
 */
#include "app/IconTestWindow.h"

#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/SpecialDateIcons.h"

namespace qv::app {

namespace {

constexpr int iconSize = 64;

QPalette darkPalette() {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Text, Qt::white);
  palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
  palette.setColor(QPalette::ButtonText, Qt::white);
  return palette;
}

}  // namespace

IconTestWindow::IconTestWindow(const SpecialDateIcons& icons, QWidget* parent)
    : QWidget(parent, Qt::Window), darkModeButton_(new QPushButton(tr("Dark Appearance"), this)),
      tableView_(new QTableWidget(0, 2, this)) {
  setObjectName(QStringLiteral("IconTestWindow"));
  setWindowTitle(tr("Special Day Icons"));
  darkModeButton_->setCheckable(true);
  // Lightness runs from 0 to 255, so a window colour in the darker half starts the preview as
  // dark.
  darkMode_ = palette().color(QPalette::Window).lightness() < 128;
  darkModeButton_->setChecked(darkMode_);
  // clicked() is not emitted by setChecked(). With toggled(), the setChecked() in toggleDarkMode()
  // would call the slot again.
  connect(darkModeButton_, &QPushButton::clicked, this, &IconTestWindow::toggleDarkMode);

  tableView_->setHorizontalHeaderLabels({tr("Picture"), tr("Name")});
  tableView_->verticalHeader()->hide();
  tableView_->horizontalHeader()->setStretchLastSection(true);
  tableView_->setIconSize(QSize(iconSize, iconSize));
  tableView_->setColumnWidth(0, iconSize + 16);
  tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tableView_->setSelectionMode(QAbstractItemView::NoSelection);
  tableView_->setShowGrid(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tableView_, 1);
  layout->addWidget(darkModeButton_, 0, Qt::AlignRight);
  applyAppearance();
  loadList(icons);
}

void IconTestWindow::toggleDarkMode() {
  darkMode_ = !darkMode_;
  // After a click the button already has this state; the line matters when the slot is called
  // directly.
  darkModeButton_->setChecked(darkMode_);
  applyAppearance();
}

void IconTestWindow::applyAppearance() {
  // A default QPalette drops the window's own colours and brings back the inherited ones.
  setPalette(darkMode_ ? darkPalette() : QPalette());
  setAutoFillBackground(true);
}

void IconTestWindow::loadList(const SpecialDateIcons& icons) {
  specialDatesList_ = icons.previewNames();
  // The rows must exist before setItem(), which does not accept a cell outside the table.
  tableView_->setRowCount(static_cast<int>(specialDatesList_.size()));
  for (int row = 0; row < specialDatesList_.size(); ++row) {
    const QString& name = specialDatesList_[row];
    auto* picture = new QTableWidgetItem;
    // A name without a picture keeps its row, with an empty picture cell.
    if (const auto icon = icons.previewIcon(name)) picture->setIcon(*icon);
    tableView_->setItem(row, 0, picture);
    tableView_->setItem(row, 1, new QTableWidgetItem(name));
    tableView_->setRowHeight(row, iconSize + 8);
  }
}

}  // namespace qv::app
