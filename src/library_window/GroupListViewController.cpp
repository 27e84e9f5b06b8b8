/*
 * Mirrors a vector of names into a string list model and turns selection changes in the view into
 * a stored current name and a delegate call. A view row is used directly as an index into list_,
 * so setList fills list_ and the model from the same vector in the same order.
 */
#include "library_window/GroupListViewController.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include "ui_platform/QtString.h"

namespace qv::library_window {

GroupListViewController::GroupListViewController(QWidget* parent)
    : QWidget(parent), tableView_(new QListView(this)), model_(new QStringListModel(this)) {
  tableView_->setObjectName(QStringLiteral("tableView"));
  tableView_->setModel(model_);
  tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(tableView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &GroupListViewController::selectionDidChange);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tableView_);
}

// current_ is left alone here, so it can still hold a name that the new list lacks.
void GroupListViewController::setList(const std::vector<String>& list) {
  list_ = list;
  QStringList names;
  for (const String& name : list_) names << ui::toQString(name);
  model_->setStringList(names);
}

void GroupListViewController::selectionDidChange() {
  const QModelIndexList selected = tableView_->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  const int row = selected.first().row();
  if (row < 0 || size_t(row) >= list_.size()) return;
  current_ = list_[size_t(row)];
  // current_ is set before the call, so a delegate that asks current() gets the new name.
  if (delegate_ != nullptr) delegate_->groupListDidSelect(*current_);
}

}  // namespace qv::library_window
