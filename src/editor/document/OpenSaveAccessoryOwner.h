// OpenSaveAccessoryOwner is the accessory the open and save dialogs show below their file list: an
// encoding pop-up filled from the shared encoding list, and one check box (the open dialog's
// "Ignore rich text commands", the save dialog's ".txt" choice).
#pragma once

#include <QCheckBox>
#include <QWidget>
#include <cstdint>

#include "editor/document/EncodingPopUpButtonCell.h"

namespace qv::editor {

class OpenSaveAccessoryOwner : public QWidget {
  Q_OBJECT

 public:
  // The pop-up is filled with `encoding` selected, with the "Automatic" entry when asked.
  OpenSaveAccessoryOwner(uint32_t encoding, bool includeDefaultEntry, QWidget* parent = nullptr);

  EncodingPopUpButtonCell& encodingPopUp() { return *popUp_; }
  QCheckBox& checkBox() { return *checkBox_; }

 private:
  EncodingPopUpButtonCell* popUp_;
  QCheckBox* checkBox_;
};

}  // namespace qv::editor
