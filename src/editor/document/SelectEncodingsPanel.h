// SelectEncodingsPanel is the panel in which the user ticks the encodings the pop-ups offer: one
// check box row per available encoding (EncodingManager::allAvailableStringEncodings), ticked when
// the shared list holds it, and the buttons Clear All, Select All and Revert to Default.
//
// Ticking or unticking a row sets the shared list to the ticked rows in row order at once; the rows
// follow every "EncodingsListChanged". The shared panel is made on first use and kept; closing it
// only hides it. It is a non-modal tool window, so it can be used while an open or save dialog
// runs: it is then parented to that dialog, goes with it, and is made anew on the next request.
//
// Main thread only.
#pragma once

#include <QDialog>

#include "ui_platform/NotificationSignal.h"

class QListWidget;

namespace qv::editor {

class SelectEncodingsPanel : public QDialog {
  Q_OBJECT

 public:
  explicit SelectEncodingsPanel(QWidget* parent = nullptr);

  // Shows the shared panel in front (the manager's showPanel).
  static void showPanel();
  static SelectEncodingsPanel& shared();

  QListWidget& encodingMatrix() { return *matrix_; }

 public slots:
  void clearAll();
  void selectAll();
  void revertToDefault();

 private:
  void setupEncodingsList();
  void updateChecks();
  void encodingListChanged();

  QListWidget* matrix_;
  ui::NotificationSignal listChanged_;
  bool updating_ = false;
};

}  // namespace qv::editor
