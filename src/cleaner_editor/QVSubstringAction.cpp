/*
 * Shows or hides the start row according to the command parameter. viewDidLoad registers an
 * observer and calls updateStatus once for the value already stored; later changes arrive through
 * the observer. The destructor removes it because its lambda captures this.
 */
#include "cleaner_editor/QVSubstringAction.h"

#include "cleaner_editor/ParameterLayoutForm.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

namespace {
constexpr StringView CommandKey = u"cmd";
constexpr StringView StartKey = u"start";
}  // namespace

QVSubstringAction::~QVSubstringAction() {
  if (commandObserver_) parameters()->removeObserver(*commandObserver_);
}

void QVSubstringAction::viewDidLoad(ParameterLayoutForm&) {
  if (QVXParameterProxy* proxy = parameters()) {
    commandObserver_ = proxy->addObserver([this](StringView key, QVXParameterProxy::Change change) {
      if (key == CommandKey && change == QVXParameterProxy::Change::didChange) updateStatus();
    });
  }
  updateStatus();
}

void QVSubstringAction::updateStatus() {
  const std::optional<Value> command = parameters() != nullptr ? parameters()->valueForKey(CommandKey) : std::nullopt;
  const bool hide = !(command && command->isInteger()) || command->integerValue() < FromPositionCommand;
  if (QWidget* start = findChild<QWidget*>(ui::toQString(StartKey))) ParameterLayoutForm::setRowVisible(start, !hide);
  // The row is set before this test: hidePosition_ starts true, so a first call that hides would
  // otherwise return with the row untouched.
  if (hide == hidePosition_) return;
  hidePosition_ = hide;
  emit hidePositionChanged(hide);
}

}  // namespace qv::cleaner_editor
