/*
 * Offers the choice of columns and case for a search in a small popup. The check boxes are the
 * only state: options() reads them afresh on each call, and no signal reports a change, so a new
 * choice counts from the caller's next call. Closing the popup only hides it, and the choices
 * stay.
 */
#include "cleaner_editor/DataListSearchOptionsViewController.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::cleaner_editor {

DataListSearchOptionsViewController::DataListSearchOptionsViewController(QWidget* parent)
    : QWidget(parent, Qt::Popup) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Search in columns:")));
  auto* columns = new QHBoxLayout;
  for (int column = 0; column < 4; ++column) {
    // The sum is the letter's code: column 2 gives "C", and the box is then named "searchC".
    const QString name(QChar(u'A' + column));
    columnBoxes_[size_t(column)] = new QCheckBox(name);
    columnBoxes_[size_t(column)]->setObjectName(QStringLiteral("search") + name);
    // Starts with all columns on and, below, match case off, the same as a default
    // DataListSearchOptions.
    columnBoxes_[size_t(column)]->setChecked(true);
    columns->addWidget(columnBoxes_[size_t(column)]);
  }
  layout->addLayout(columns);
  auto* buttons = new QHBoxLayout;
  auto* all = new QPushButton(tr("All"));
  auto* none = new QPushButton(tr("None"));
  connect(all, &QPushButton::clicked, this, &DataListSearchOptionsViewController::selectAllColumns);
  connect(none, &QPushButton::clicked, this, &DataListSearchOptionsViewController::selectNoColumns);
  buttons->addWidget(all);
  buttons->addWidget(none);
  buttons->addStretch();
  layout->addLayout(buttons);
  matchCaseBox_ = new QCheckBox(tr("Match Case"));
  matchCaseBox_->setObjectName(QStringLiteral("matchCase"));
  layout->addWidget(matchCaseBox_);
}

// With no box checked, all four flags are false and findMatches finds nothing.
DataListSearchOptions DataListSearchOptionsViewController::options() const {
  DataListSearchOptions options;
  for (size_t column = 0; column < 4; ++column) options.searchColumns[column] = columnBoxes_[column]->isChecked();
  options.matchCase = matchCaseBox_->isChecked();
  return options;
}

void DataListSearchOptionsViewController::setSearchColumn(int column, bool on) {
  // A column outside 0 to 3 is ignored, which keeps the array access in bounds.
  if (column >= 0 && column < 4) columnBoxes_[size_t(column)]->setChecked(on);
}

void DataListSearchOptionsViewController::setMatchCase(bool on) { matchCaseBox_->setChecked(on); }

void DataListSearchOptionsViewController::selectAllColumns() {
  for (QCheckBox* box : columnBoxes_) box->setChecked(true);
}

void DataListSearchOptionsViewController::selectNoColumns() {
  for (QCheckBox* box : columnBoxes_) box->setChecked(false);
}

void DataListSearchOptionsViewController::showRelativeTo(const QWidget& anchor) {
  adjustSize();
  // A popup is a window of its own and is placed in screen coordinates. An anchor 60 wide with its
  // corner at (100, 200) puts the popup's corner at (160, 200), beside the anchor's top right.
  move(anchor.mapToGlobal(QPoint(anchor.width(), 0)));
  show();
}

}  // namespace qv::cleaner_editor
