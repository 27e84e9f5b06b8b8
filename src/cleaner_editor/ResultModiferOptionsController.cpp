/*
 * Fills four controls from an optional set of match modifiers and writes user edits back into that
 * set. Setting the options alone does not touch the controls; showRelativeTo refreshes them
 * through viewWillAppear before it opens the popover. The presenter takes the result from
 * options() when dismissed arrives.
 */
#include "cleaner_editor/ResultModiferOptionsController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <limits>

#include "platform/StringTable.h"
#include "ui_platform/PopoverPlacement.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

namespace {

QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

QSpinBox* makeCountField(QWidget* parent, const QString& zeroText) {
  auto* field = new QSpinBox(parent);
  field->setRange(0, std::numeric_limits<int>::max());
  // A spin box shows its special text in place of its minimum, so 0 reads as the given words.
  field->setSpecialValueText(zeroText);
  field->setMinimumWidth(110);
  return field;
}

// Stored counts may lie outside what a spin box holds (negative, or beyond int).
int shownCount(int64_t stored) {
  // Clamping happens in 64 bits, before the narrowing cast: -3 gives 0 and 5000000000 gives
  // 2147483647.
  return static_cast<int>(std::clamp<int64_t>(stored, 0, std::numeric_limits<int>::max()));
}

}  // namespace

ResultModiferOptionsController::ResultModiferOptionsController(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      invertBox_(new QCheckBox(localized(u"Act on the text between the matches"), this)),
      skipField_(makeCountField(this, localized(u"None"))),
      limitField_(makeCountField(this, localized(u"No limit"))),
      directionMenu_(new QComboBox(this)) {
  setFrameShape(QFrame::StyledPanel);
  // The order of these items matters, because the item's index is what gets stored as the
  // direction: 0 for the beginning, 1 for the end.
  directionMenu_->addItem(localized(u"From the Beginning"));
  directionMenu_->addItem(localized(u"From the End"));

  auto* layout = new QFormLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->addRow(invertBox_);
  layout->addRow(localized(u"Skip first matches:"), skipField_);
  layout->addRow(localized(u"Limit matches to:"), limitField_);
  layout->addRow(localized(u"Count matches:"), directionMenu_);

  connect(invertBox_, &QCheckBox::toggled, this, [this](bool on) {
    if (options_) options_->invertMatch = on;
  });
  connect(skipField_, &QSpinBox::valueChanged, this, [this](int value) {
    if (options_) options_->skipMatches = value;
  });
  connect(limitField_, &QSpinBox::valueChanged, this, [this](int value) {
    if (options_) options_->limitMatches = value;
  });
  connect(directionMenu_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // A combo box reports index -1 when it has no current item, and that must not be stored as a
    // direction.
    if (options_ && index >= 0) options_->direction = index;
  });
}

void ResultModiferOptionsController::viewWillAppear() {
  // Showing values must not write them: an out-of-range stored count stays as stored until edited.
  const QSignalBlocker invert(invertBox_), skip(skipField_), limit(limitField_), direction(directionMenu_);
  // Without options the controls show the default values, though they are disabled below.
  const QVMatchModifierOptions shown = options_.value_or(QVMatchModifierOptions());
  invertBox_->setChecked(shown.invertMatch);
  skipField_->setValue(shownCount(shown.skipMatches));
  limitField_->setValue(shownCount(shown.limitMatches));
  // A stored direction other than 1 is displayed as the first item; a stored 5 stays 5 until the
  // user picks another item.
  directionMenu_->setCurrentIndex(shown.direction == 1 ? 1 : 0);
  for (QWidget* control : {static_cast<QWidget*>(invertBox_), static_cast<QWidget*>(skipField_),
                           static_cast<QWidget*>(limitField_), static_cast<QWidget*>(directionMenu_)}) {
    control->setEnabled(options_.has_value());
  }
}

void ResultModiferOptionsController::showRelativeTo(QWidget* anchor) {
  // Values are filled in before the size is computed, and the size is needed to place the popover.
  viewWillAppear();
  adjustSize();
  if (anchor != nullptr) move(ui::popoverPositionAbove(size(), *anchor));
  show();
}

void ResultModiferOptionsController::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  open_ = true;
}

void ResultModiferOptionsController::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  // A hide event with no show since the last close ends here and emits nothing.
  if (!open_) return;
  open_ = false;
  emit dismissed(this);
}

}  // namespace qv::cleaner_editor
