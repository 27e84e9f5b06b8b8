/*
 * Shows the available encodings as check boxes and keeps them in step with the shared list in
 * EncodingManager, which holds the real state. A user's tick runs `encodingListChanged`, which
 * writes the whole list; a posted list change runs `updateChecks`, which rewrites the ticks.
 * `updating_` separates the two directions, so that ticks set by code are not written back as if
 * the user had made them.
 */
#include "editor/document/SelectEncodingsPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/document/EncodingManager.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

namespace {
QString localized(StringView key) { return ui::toQString(platform::localizedString(String(key))); }
}  // namespace

SelectEncodingsPanel::SelectEncodingsPanel(QWidget* parent)
    : QDialog(parent, Qt::Tool),
      matrix_(new QListWidget(this)),
      listChanged_(platform::NotificationCenter::defaultCenter(), String(kEncodingsListChangedNotification)) {
  setWindowTitle(localized(u"Customize Encodings List"));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(localized(u"Select the encodings to show in the encodings menus:"), this);
  layout->addWidget(prompt);
  matrix_->setUniformItemSizes(true);
  layout->addWidget(matrix_, 1);

  auto* buttons = new QHBoxLayout();
  auto* clear = new QPushButton(localized(u"Clear All"), this);
  auto* select = new QPushButton(localized(u"Select All"), this);
  auto* revert = new QPushButton(localized(u"Revert to Default"), this);
  for (QPushButton* button : {clear, select, revert}) {
    // Push buttons in a QDialog are auto-default, so without this the Enter key could press Clear
    // All.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connect(clear, &QPushButton::clicked, this, &SelectEncodingsPanel::clearAll);
  connect(select, &QPushButton::clicked, this, &SelectEncodingsPanel::selectAll);
  connect(revert, &QPushButton::clicked, this, &SelectEncodingsPanel::revertToDefault);
  connect(matrix_, &QListWidget::itemChanged, this, [this] { encodingListChanged(); });
  connect(&listChanged_, &ui::NotificationSignal::posted, this, [this] { updateChecks(); });
  setupEncodingsList();
}

SelectEncodingsPanel& SelectEncodingsPanel::shared() {
  // Parented to a modal dialog, the panel goes with it; the next request makes a new one.
  static QPointer<SelectEncodingsPanel> panel;
  // The QPointer becomes null when a parent dialog deletes the panel, which is what makes this
  // test reliable.
  if (!panel) panel = new SelectEncodingsPanel();
  return *panel;
}

void SelectEncodingsPanel::showPanel() {
  SelectEncodingsPanel& panel = shared();
  // A modal dialog blocks windows that are not its descendants, so the panel must become its child
  // to take input. The panel itself and a dialog that is already the parent are skipped.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &panel && panel.parentWidget() != modal) {
    // The window flag is passed again because `setParent` resets it otherwise; it also hides the
    // widget, so `show` must follow.
    panel.setParent(modal, Qt::Tool);
  }
  panel.show();
  panel.raise();
  panel.activateWindow();
}

void SelectEncodingsPanel::setupEncodingsList() {
  // Filling the rows can emit `itemChanged`; without the guard a half-built list would overwrite
  // the shared one.
  updating_ = true;
  matrix_->clear();
  for (uint32_t encoding : EncodingManager::allAvailableStringEncodings()) {
    auto* row = new QListWidgetItem(ui::toQString(EncodingManager::nameOfEncoding(encoding)), matrix_);
    row->setData(Qt::UserRole, QVariant::fromValue<quint32>(encoding));
    // Rows can be ticked but not selected.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  }
  updating_ = false;
  updateChecks();
}

// Matches rows by the encoding number kept in `Qt::UserRole`, not by the displayed name. An
// enabled encoding that has no row is simply not shown.
void SelectEncodingsPanel::updateChecks() {
  const auto& enabled = EncodingManager::sharedInstance().enabledEncodings();
  updating_ = true;
  for (int i = 0; i < matrix_->count(); ++i) {
    QListWidgetItem* row = matrix_->item(i);
    const bool on = std::find(enabled.begin(), enabled.end(), row->data(Qt::UserRole).value<quint32>()) != enabled.end();
    row->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  updating_ = false;
}

// Rebuilds the list from all rows instead of patching one entry, so the result follows row order
// and holds just what has a row: with rows 1 and 3 ticked, ticking row 2 stores 1, 2, 3.
void SelectEncodingsPanel::encodingListChanged() {
  if (updating_) return;
  std::vector<uint32_t> encodings;
  for (int i = 0; i < matrix_->count(); ++i) {
    if (matrix_->item(i)->checkState() == Qt::Checked)
      encodings.push_back(matrix_->item(i)->data(Qt::UserRole).value<quint32>());
  }
  EncodingManager::sharedInstance().setEnabledEncodings(std::move(encodings));
}

// The three button slots change the shared list alone; the ticks follow through the change
// notification, not from here.
void SelectEncodingsPanel::clearAll() { EncodingManager::sharedInstance().clearAll(); }
void SelectEncodingsPanel::selectAll() { EncodingManager::sharedInstance().selectAll(); }
void SelectEncodingsPanel::revertToDefault() { EncodingManager::sharedInstance().revertToDefault(); }

}  // namespace qv::editor
