/*
 * Offers the library's cleaners in a pop-up bound to the action's stored token. Loading the view
 * creates the pop-up, fills it and subscribes to library changes; each later change refills it
 * through the same method, which ends by having the binder show the stored choice again.
 */
#include "cleaner_editor/QVApplyCleanerAction.h"

#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>

#include "cleaner_editor/ParameterBinder.h"
#include "cleaner_editor/ParameterLayoutForm.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

namespace {
constexpr StringView CleanerKey = u"cleaner_name";
}  // namespace

void QVApplyCleanerAction::viewDidLoad(ParameterLayoutForm& form) {
  // The row's title names the cleaner already: the pop-up needs no label, and it takes the room the
  // title leaves, down to a few letters.
  cleanerPopup_ = form.addChoice(QString(), CleanerKey, {});
  cleanerPopup_->setToolTip(QCoreApplication::translate("QVApplyCleanerAction", "Cleaner"));
  cleanerPopup_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cleanerPopup_->setMinimumContentsLength(6);
  cleanerPopup_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  reloadCleaners();
  connect(this, &QVCleanerAction::dataSourceChanged, this, [this](const QString& source) {
    // The signal is shared by several data sources, so changes to other lists are filtered out
    // here.
    if (source == QStringLiteral("cleanerArray")) reloadCleaners();
  });
}

void QVApplyCleanerAction::reloadCleaners() {
  // A reload can be requested before the view is loaded, when neither pop-up nor binder exists.
  if (cleanerPopup_ == nullptr) return;
  cleanerPopup_->clear();
  const std::vector<CleanerChoice> cleaners = cleanerArray();
  for (const CleanerChoice& cleaner : cleaners) cleanerPopup_->addItem(ui::toQString(cleaner.name), ui::toQString(cleaner.token));
  const std::optional<Value> stored = parameters() != nullptr ? parameters()->valueForKey(CleanerKey) : std::nullopt;
  if (stored && stored->isString() && !stored->string()->empty()) {
    const String& token = *stored->string();
    const auto isStored = [&token](const CleanerChoice& cleaner) { return cleaner.token == token; };
    // With a stored token "abc" that matches no cleaner, the list gains an item "abc" carrying
    // "abc". This must happen before the refresh, which needs an item to select.
    if (std::none_of(cleaners.begin(), cleaners.end(), isStored)) cleanerPopup_->addItem(ui::toQString(token), ui::toQString(token));
  }
  binder()->refreshAll();
}

}  // namespace qv::cleaner_editor
