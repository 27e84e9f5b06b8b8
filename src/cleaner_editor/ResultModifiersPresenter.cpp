/*
 * Connects an action's stored result modifiers with their popover and a summary title.
 * showModifiers gives the popover a copy of the stored options; its dismissed signal brings the
 * edited copy back, which is written to the atom before the title is rebuilt from it. Actions that
 * are not conditional get no popover, and reads and writes of their modifiers do nothing.
 */
#include "cleaner_editor/ResultModifiersPresenter.h"

#include <QStringList>

#include "cleaner_editor/ResultModiferOptionsController.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

namespace {

QString localized(const String& key) { return ui::toQString(platform::localizedString(key)); }

}  // namespace

// The atom must not be null, as it is used without a check. The title signal sent during
// construction comes before anyone can connect, so an owner has to read the first title itself.
ResultModifiersPresenter::ResultModifiersPresenter(ActionAtomPtr atom, QWidget* popoverParent, QObject* parent)
    : QObject(parent), atom_(std::move(atom)) {
  if (atom_->isConditional()) {
    modifierOptionsController_ = new ResultModiferOptionsController(popoverParent);
    connect(modifierOptionsController_, &ResultModiferOptionsController::dismissed, this,
            &ResultModifiersPresenter::dismissViewController);
  }
  updateModifiersTitle();
}

// The popover's parent widget may have deleted it already; the guarded pointer is then null and
// the delete does nothing.
ResultModifiersPresenter::~ResultModifiersPresenter() { delete modifierOptionsController_.data(); }

QString ResultModifiersPresenter::modifiersTitleFor(const std::optional<QVMatchModifierOptions>& options) {
  QStringList parts;
  if (options) {
    // The number is part of the key, so a translation may place it.
    if (options->invertMatch) parts << localized(u"Invert");
    // Counts below 1 add no part. Untranslated, invert with skip 2, limit 0 and direction from the
    // end gives "Modify Results: Invert, Skip(2), From the End".
    if (options->skipMatches >= 1) parts << localized(u"Skip(" + fromUtf8(std::to_string(options->skipMatches)) + u")");
    if (options->limitMatches >= 1) {
      parts << localized(u"Limit(" + fromUtf8(std::to_string(options->limitMatches)) + u")");
    }
    if (options->direction == static_cast<int64_t>(QVResultsModifierDirectionType::FromEnd)) {
      parts << localized(u"From the End");
    }
  }
  if (parts.isEmpty()) return localized(u"Modify Results");
  return localized(u"Modify Results: ") + parts.join(QStringLiteral(", "));
}

std::optional<QVMatchModifierOptions> ResultModifiersPresenter::resultModifierOptions() const {
  if (!atom_->isConditional()) return std::nullopt;
  const Value* stored = atom_->parameter(QV9ParamKey::resultModifierOptions);
  const Value::Dictionary* dictionary = stored != nullptr ? stored->dictionary() : nullptr;
  // A conditional action with no stored dictionary yields default options rather than none, which
  // keeps the popover's controls enabled.
  return dictionary != nullptr ? QVMatchModifierOptions(*dictionary) : QVMatchModifierOptions();
}

void ResultModifiersPresenter::updateResultModifierOptions(const std::optional<QVMatchModifierOptions>& options) {
  if (!atom_->isConditional()) return;
  if (options) {
    atom_->setParameter(Value(options->dictionary()), QV9ParamKey::resultModifierOptions);
  } else {
    atom_->setParameter(std::nullopt, QV9ParamKey::resultModifierOptions);
  }
}

void ResultModifiersPresenter::updateModifiersTitle() {
  QString title = modifiersTitleFor(resultModifierOptions());
  if (title == modifiersTitle_) return;
  modifiersTitle_ = std::move(title);
  emit modifiersTitleChanged(modifiersTitle_);
}

void ResultModifiersPresenter::showModifiers(QWidget* sender) {
  if (modifierOptionsController_.isNull()) return;
  modifierOptionsController_->setOptions(resultModifierOptions());
  modifierOptionsController_->showRelativeTo(sender);
}

void ResultModifiersPresenter::dismissViewController(ResultModiferOptionsController* controller) {
  if (controller == nullptr || controller != modifierOptionsController_) return;
  // This runs on a close without edits too, so an action that had nothing stored then receives the
  // dictionary of the default options.
  updateResultModifierOptions(controller->options());
  updateModifiersTitle();
}

}  // namespace qv::cleaner_editor
