// ToolbarCustomizeDialog lets the user lay out a customisable toolbar: the items the toolbar
// allows on one side, the toolbar's items on the other, with buttons to add, remove and move items
// and to go back to the default set. Every edit is stored in the toolbar's configuration at once,
// so every window's toolbar follows while the dialog is open.
//
// Items other than the two spaces appear at most once in the toolbar; adding one that is already
// there does nothing. The spaces may appear any number of times.
//
// Main thread only. The configuration must outlive the dialog.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include <vector>

#include "ui_platform/ToolbarConfiguration.h"

class QListWidget;

namespace qv::ui {

struct ToolbarItemDescription {
  QString identifier;
  QString label;
  QIcon icon;
  bool repeatable = false;  // a space: may stand in the toolbar more than once
};

class ToolbarCustomizeDialog : public QDialog {
  Q_OBJECT

 public:
  ToolbarCustomizeDialog(ToolbarConfiguration& configuration, std::vector<ToolbarItemDescription> allowedItems,
                         QWidget* parent = nullptr);

  QListWidget& allowedList() const { return *allowedList_; }
  QListWidget& toolbarList() const { return *toolbarList_; }

 public slots:
  // Inserts the allowed item at `allowedRow` after the toolbar's selected item (at the end without
  // a selection).
  void addItem(int allowedRow);
  void removeItem(int toolbarRow);
  // Moves the toolbar's item at `toolbarRow` by `offset` places, within the list's bounds.
  void moveItem(int toolbarRow, int offset);
  void useDefaultSet();

 private:
  const ToolbarItemDescription* description(const QString& identifier) const;
  void showItems(const QStringList& items);
  void store(const QStringList& items, int selectedRow);

  ToolbarConfiguration& configuration_;
  std::vector<ToolbarItemDescription> allowedItems_;
  QListWidget* allowedList_;
  QListWidget* toolbarList_;
};

}  // namespace qv::ui
