/*
 * Hosts one action's parameter controls and keeps track of the height they need. Loading picks a
 * layout builder by name, binds its controls to the row's parameters, lets the subclass add its
 * own, and then measures. From then on, typing and resizing compare the wrapped text heights with
 * remembered values and tell the delegate when the row has to change. Atom, parameters and lists
 * are fetched from the delegate on each request, so nothing here caches them.
 */
#include "cleaner_editor/QVCleanerAction.h"

#include <QComboBox>
#include <QLayout>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "cleaner_editor/ParameterBinder.h"
#include "cleaner_editor/ParameterLayoutForm.h"
#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/ResultModiferOptionsController.h"
#include "cleaner_editor/ResultModifiersPresenter.h"
#include "cleaner_editor/WorkflowFolder.h"
#include "cleaner_editor/WrappingTextField.h"
#include "client/QVClient.h"
#include "engine/QVCleanerActionManager.h"
#include "platform/Log.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

// Rounding makes half a point the threshold: 20 to 20.4 is no move, 20 to 20.5 is one. This keeps
// tiny layout differences from resizing the row.
bool movedByAPoint(double a, double b) { return std::round(std::abs(a - b)) >= 1; }

// The format's first "%@" replaced by `argument`; the argument is data and is not scanned.
String filled(String format, StringView argument) {
  // A format without the marker comes back unchanged.
  if (const size_t at = format.find(u"%@"); at != String::npos) format.replace(at, 2, argument);
  return format;
}

}  // namespace

QVCleanerAction::QVCleanerAction(String nibName, QWidget* parent) : QWidget(parent), nibName_(std::move(nibName)) {}

QVCleanerAction::~QVCleanerAction() = default;

ActionAtomPtr QVCleanerAction::atom() const { return delegate_ != nullptr ? delegate_->actionAtom() : nullptr; }

QVXParameterProxy* QVCleanerAction::parameters() const { return delegate_ != nullptr ? &delegate_->parameters() : nullptr; }

void QVCleanerAction::loadView() {
  if (loaded_) return;
  loaded_ = true;
  QVXParameterProxy* proxy = parameters();
  if (proxy == nullptr) {
    // Gives the binder something to bind to when there is no row. As loading runs once, a delegate
    // set afterwards does not rebind the controls, so setDelegate has to come before loadView.
    unboundProxy_ = std::make_unique<QVXParameterProxy>();
    proxy = unboundProxy_.get();
  }
  if (const ActionAtomPtr atom = this->atom()) resultModifiers_ = new ResultModifiersPresenter(atom, this, this);
  binder_ = new ParameterBinder(*proxy, this);
  const ParameterLayoutRegistry& layouts = ParameterLayoutRegistry::shared();
  const ParameterLayoutRegistry::Builder* builder = layouts.builder(nibName_);
  if (builder == nullptr) builder = layouts.builder(QVCleanerActionManager::MissingEditorLayout);
  ParameterLayoutForm form(*this, *binder_);
  (*builder)(form);

  if (const ActionAtomPtr atom = this->atom(); editField1_ != nullptr && atom && atom->allowsEmbeddedReturns()) {
    editField1_->setAcceptsReturns(true);
  }
  // Has to precede the measuring below, so that controls added by a subclass count towards the
  // height.
  viewDidLoad(form);
  layout()->activate();
  naturalHeight_ = sizeHint().height();
  textFieldsHeight_ = textFieldsSum();
  // The part of the height that does not depend on wrapping. If the size hint is 100 and the
  // fields take 40, this is 60; once the text grows to 55, updateHeight gives 115.
  basicHeight_ = naturalHeight_ - textFieldsHeight_;
  // Only edits after loading move the row: the texts and colours set while loading are measured above.
  for (QTextEdit* field : textFieldList_) {
    connect(field, &QTextEdit::textChanged, this, &QVCleanerAction::controlTextDidChange);
  }
}

void QVCleanerAction::addTextField(QTextEdit* field) {
  textFieldList_.push_back(field);
  autoSizing_ = true;
}

void QVCleanerAction::editAction() { platform::Log::system("WARNING!! editAction called on base class - no action taken"); }

String QVCleanerAction::calculateTitle() const {
  const ActionAtomPtr atom = this->atom();
  if (!atom) return {};
  String format = QVCleanerActionManager::localizedCustomTitle(atom->identifier());
  const std::optional<String> key = altTitleParameterKey();
  if (!key) return format;
  // No null check is needed: an atom can only have come from a delegate, and then parameters() is
  // not null either.
  const std::optional<Value> value = parameters()->valueForKey(*key);
  if (!value || !value->isString() || value->string()->empty()) return format;
  return filled(std::move(format), QVClient::shared()->nameFor(*value->string()));
}

QRect QVCleanerAction::editorFrame() const {
  const QWidget* top = window();
  // A widget that is its own window has no surrounding window to measure. Otherwise an 800 by 600
  // window gives a 780 by 580 area at (10, 10).
  if (top == this) return {10, 10, 400, 300};
  return top->rect().adjusted(10, 10, -10, -10);
}

std::vector<CleanerChoice> QVCleanerAction::cleanerArray() {
  const std::shared_ptr<QVClient> client = QVClient::shared();
  std::vector<CleanerChoice> rows;
  for (String& token : client->libraryTokenList()) {
    // The name is looked up before the token is moved into the row; merging the two lines could
    // pass a moved-from token to nameFor.
    String name = client->nameFor(token);
    rows.push_back({std::move(token), std::move(name)});
  }
  return rows;
}

std::vector<String> QVCleanerAction::workflowList() {
  const std::optional<WorkflowFolder> folder = WorkflowFolder::applicationFolder();
  return folder ? folder->workflowList() : std::vector<String>{};
}

std::vector<QVActionListItem> QVCleanerAction::userListArray() const {
  return delegate_ != nullptr ? delegate_->userListArray() : std::vector<QVActionListItem>{};
}

std::vector<QVListInfoItem> QVCleanerAction::macroArray() const {
  return delegate_ != nullptr ? delegate_->macroArray() : std::vector<QVListInfoItem>{};
}

void QVCleanerAction::updatedUserListArray() {
  menuNeedsUpdate();
  emit dataSourceChanged(QStringLiteral("userListArray"));
}

void QVCleanerAction::menuNeedsUpdate() {
  if (popupButton_ == nullptr) return;
  popupButton_->clear();
  // An item stores its list's name; "None", the entry without a uuid, stores no name, so that an
  // action without a list shows "None" and choosing it stores no list.
  for (const QVActionListItem& list : userListArray()) {
    const QString name = ui::toQString(list.name);
    popupButton_->addItem(name, list.uuid.empty() ? QString() : name);
  }
  // Clearing the items lost the selection, so the binder sets it again from the stored value.
  if (binder_ != nullptr) binder_->refreshAll();
}

double QVCleanerAction::textFieldsSum() const {
  double sum = 0;
  for (const QTextEdit* field : textFieldList_) sum += field->sizeHint().height();
  return sum;
}

double QVCleanerAction::height() {
  // updateHeight is virtual, so its result is stored here in case an override does not record it.
  // The call also refreshes heightChanged_.
  lastHeight_ = updateHeight();
  return lastHeight_;
}

double QVCleanerAction::updateHeight() {
  const double total = textFieldsSum() + basicHeight_;
  // Compared before lastHeight_ is overwritten. That value starts at 0, so the first call normally
  // reports a change.
  heightChanged_ = movedByAPoint(total, lastHeight_);
  lastHeight_ = total;
  return total;
}

// Compares against textFieldsHeight_ rather than lastHeight_, so this check and updateHeight do
// not use up each other's changes. Calling it resets the baseline: a second call with the same
// heights returns false.
bool QVCleanerAction::didHeightChange() {
  const double sum = textFieldsSum();
  const bool changed = movedByAPoint(sum, textFieldsHeight_);
  textFieldsHeight_ = sum;
  return changed;
}

void QVCleanerAction::controlTextDidChange() {
  updateHeight();
  // heightChanged_ is private and set by the base updateHeight; an override that does not call the
  // base leaves the flag as it was.
  if (heightChanged_ && delegate_ != nullptr) delegate_->heightChangedNotification();
}

void QVCleanerAction::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width can rewrap the text. The new sum is stored before the delegate is told, so a
  // resize made in response notifies again only if the wrapped heights moved once more.
  if (loaded_ && didHeightChange() && delegate_ != nullptr) delegate_->heightChangedNotification();
}

}  // namespace qv::cleaner_editor
