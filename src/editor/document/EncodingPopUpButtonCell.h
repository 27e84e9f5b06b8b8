// EncodingPopUpButtonCell is an encoding pop-up: a combo box filled from the shared encoding list
// (EncodingManager.h) that refills itself whenever the list changes.
//
// What callers may rely on:
//  - Each row's Qt::UserRole data is its encoding (NoEncoding for "Automatic"); `EncodingTagRole`
//    holds -1 on "Automatic", so the pop-up has that entry exactly when its first row's tag is -1.
//  - The last row, "Customize Encodings List…", never stays selected: choosing it restores the
//    previous selection and runs the customise handler (by default: show the shared encodings panel).
//  - On "EncodingsListChanged" the pop-up refills with its selected encoding still selected, keeping
//    its "Automatic" entry when it has one; an encoding no longer listed stays at the end of a pop-up
//    without "Automatic", and one with it falls back to "Automatic".
//
// Main thread only.
#pragma once

#include <QComboBox>
#include <cstdint>
#include <functional>

#include "ui_platform/NotificationSignal.h"

namespace qv::editor {

class EncodingPopUpButtonCell : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int EncodingTagRole = Qt::UserRole + 1;

  // Filled with no encoding selected and no "Automatic" entry.
  explicit EncodingPopUpButtonCell(QWidget* parent = nullptr);

  // Refills from the shared list with `encoding` selected (setupPopUpCell of the manager).
  void setup(uint32_t encoding, bool withDefaultEntry);
  // The encoding of the selected row; NoEncoding for "Automatic".
  uint32_t selectedEncoding() const;
  bool hasDefaultEntry() const;
  // Selects `index` unless it is the customise row (or out of range).
  void selectItemAtIndex(int index);
  // Selects `encoding`, adding it (after "Automatic") when the list lacks it, until the next refill.
  void offerEncoding(uint32_t encoding);

  // Replaces what choosing the customise row does (tests; an owner with its own panel).
  void setCustomizeHandler(std::function<void()> handler) { customize_ = std::move(handler); }

 private:
  void encodingsListChanged();
  void indexChosen(int index);

  ui::NotificationSignal listChanged_;
  std::function<void()> customize_;
  int lastIndex_ = 0;
};

}  // namespace qv::editor
