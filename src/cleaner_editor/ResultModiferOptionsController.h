// ResultModiferOptionsController is the popover that edits the result modifiers of a conditional
// action: invert, skip, limit and direction. It edits its own copy (`options`); whoever presented
// it reads that copy back when it closes.
//
// What callers may rely on:
//  - `viewWillAppear` shows `options` in the controls; each control writes its field straight
//    back into `options`. With no options the controls are disabled and edit nothing.
//  - Every close (an outside click, Escape, `close()`) emits `dismissed` once per opening.
#pragma once

#include <QFrame>
#include <optional>

#include "engine/QVMatchModifierOptions.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace qv::cleaner_editor {

class ResultModiferOptionsController : public QFrame {
  Q_OBJECT
 public:
  explicit ResultModiferOptionsController(QWidget* parent = nullptr);

  const std::optional<QVMatchModifierOptions>& options() const { return options_; }
  void setOptions(std::optional<QVMatchModifierOptions> options) { options_ = std::move(options); }

  // Shows `options` in the controls.
  void viewWillAppear();
  // viewWillAppear, then opens the popover above `anchor` (below it when there is no room above).
  void showRelativeTo(QWidget* anchor);

  QCheckBox& invertBox() const { return *invertBox_; }
  QSpinBox& skipField() const { return *skipField_; }
  QSpinBox& limitField() const { return *limitField_; }
  QComboBox& directionMenu() const { return *directionMenu_; }

 signals:
  void dismissed(ResultModiferOptionsController* controller);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::optional<QVMatchModifierOptions> options_;
  QCheckBox* invertBox_;
  QSpinBox* skipField_;
  QSpinBox* limitField_;
  QComboBox* directionMenu_;
  bool open_ = false;
};

}  // namespace qv::cleaner_editor
