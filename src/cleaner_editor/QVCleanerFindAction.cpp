/*
 * Ties the controls of a find row to the row's parameter proxy. Writes go out through
 * setParameter, and the observer added in viewDidLoad reacts to changes of "type" and
 * "regex_options", so a change made here and one made elsewhere take the same path to the
 * controls. The outlets must be set before viewDidLoad, which connects only those it finds. The
 * popovers are kept once made; insertSpecialTextChars records the target field, its cursor and its
 * colour, and currentFieldEditor, findFieldType and popoverClosed rely on that record.
 */
#include "cleaner_editor/QVCleanerFindAction.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>

#include "cleaner_editor/ParameterBinder.h"
#include "cleaner_editor/ParameterLayoutForm.h"
#include "cleaner_editor/QVRegexOptionsController.h"
#include "editor/findfield/QVTextField.h"
#include "engine/QVCleanerActionManager.h"
#include "platform/Regex.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

// Changes the Base role alone, on a copy of the field's own palette, so the text and selection
// colours stay as they were.
void setBackground(QWidget& field, const QColor& color) {
  QPalette palette = field.palette();
  palette.setColor(QPalette::Base, color);
  field.setPalette(palette);
}

}  // namespace

QVCleanerFindAction::QVCleanerFindAction(String nibName, QWidget* parent) : QVCleanerAction(std::move(nibName), parent) {}

QVCleanerFindAction::~QVCleanerFindAction() {
  // The callback captures this, so it has to leave the proxy before the editor is gone. observer_
  // is empty when there was no proxy at load.
  if (observer_) parameters()->removeObserver(*observer_);
}

void QVCleanerFindAction::viewDidLoad(ParameterLayoutForm&) {
  if (QVXParameterProxy* proxy = parameters()) {
    observer_ = proxy->addObserver([this](StringView key, QVXParameterProxy::Change change) {
      // The handlers below read the value back through the proxy, so they run only for the notice
      // that a change has happened.
      if (change != QVXParameterProxy::Change::didChange) return;
      if (key == u"type") {
        // The fields switch syntax first, so whoever reacts to the new title, the signal or the
        // capture-group list finds them already in the new mode.
        changedFindType();
        typeChangedNotification();
        updatedTextContents();  // only a regular expression has capture groups
      } else if (key == u"regex_options") {
        emit optionsButtonTitleChanged(optionsButtonTitle());
      }
    });
  }
  for (editor::QVTextField* field : {findField_, replaceField_}) {
    // Both fields share one slot, which works out from the focus which of them is meant.
    if (field != nullptr) connect(field, &editor::QVTextField::insertPopoverRequested, this, &QVCleanerFindAction::insertSpecialTextChars);
  }
  if (optionsButton_ != nullptr) {
    // The signal comes only with later changes, so the first title is set by hand.
    optionsButton_->setText(optionsButtonTitle());
    connect(this, &QVCleanerFindAction::optionsButtonTitleChanged, optionsButton_, &QAbstractButton::setText);
    connect(optionsButton_, &QAbstractButton::clicked, this, [this] { showOptions(optionsButton_); });
  }
  if (searchButton_ != nullptr) connect(searchButton_, &QAbstractButton::clicked, this, [this] { showSearches(searchButton_); });
  if (captureGroupButton_ != nullptr) {
    connect(this, &QVCleanerFindAction::validCaptureGroupListChanged, this, &QVCleanerFindAction::reloadCaptureGroups);
    // Fills the list once now, for the same reason: validCaptureGroupListChanged has not been
    // emitted for the pattern already present.
    reloadCaptureGroups();
  }
  if (QComboBox* lists = popupButton()) lists->installEventFilter(this);
  // The observer reports changes, not the starting value, so the stored type is applied here. The
  // row is not asked to re-title at this point.
  changedFindType();
}

bool QVCleanerFindAction::eventFilter(QObject* watched, QEvent* event) {
  // The list is refilled before the pop-up handles the press, so the menu that this very event
  // opens has the new entries. Keys count too, because a combo box can be opened and stepped from
  // the keyboard. The event itself is passed on.
  if (watched == popupButton() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
    menuNeedsUpdate();
  }
  return QVCleanerAction::eventFilter(watched, event);
}

String QVCleanerFindAction::calculateTitle() const {
  const ActionAtomPtr atom = this->atom();
  if (!atom) return {};
  const QVCleanerActionManager& manager = QVCleanerActionManager::shared();
  String title = manager.title(atom->identifier());
  if (isRegularExpression()) {
    const String key = atom->identifier() + u".regex";
    // A title equal to its key is taken to mean that there is no entry. For "find" the key tried
    // is "find.regex"; if that comes back unchanged, the plain title stays.
    if (String regexTitle = manager.title(key); regexTitle != key) title = std::move(regexTitle);
  }
  return title;
}

void QVCleanerFindAction::updatedTextContents() { emit validCaptureGroupListChanged(); }

// A missing proxy also gives 0, so a row without stored values counts as a literal pattern that
// ignores case.
int64_t QVCleanerFindAction::paramInteger(StringView key) const {
  const QVXParameterProxy* proxy = parameters();
  const std::optional<Value> value = proxy != nullptr ? proxy->valueForKey(key) : std::nullopt;
  return value ? value->integerValue() : 0;
}

void QVCleanerFindAction::setParamInteger(int64_t value, StringView key) { setParameter(Value(value), key); }

// The setters for parameters all end here. Controls are not touched; they follow through the
// observer or their bindings.
void QVCleanerFindAction::setParameter(Value value, StringView key) {
  if (QVXParameterProxy* proxy = parameters()) proxy->setValue(std::move(value), key);
}

String QVCleanerFindAction::findString() const { return findField_ != nullptr ? findField_->patternString() : String(); }

// Writes to the field and not to the proxy, unlike applyTextParams, which stores "find" as a
// parameter.
void QVCleanerFindAction::setFindString(const String& text) {
  if (findField_ != nullptr) findField_->setStringValue(ui::toQString(text));
}

void QVCleanerFindAction::setReplaceString(const String& text) {
  if (replaceField_ != nullptr) replaceField_->setStringValue(ui::toQString(text));
}

void QVCleanerFindAction::setMatchCase(bool matchCase) { setParameter(Value(matchCase), u"match_case"); }

String QVCleanerFindAction::regexOptions() const {
  const QVXParameterProxy* proxy = parameters();
  const std::optional<Value> value = proxy != nullptr ? proxy->valueForKey(u"regex_options") : std::nullopt;
  // A value of another kind reads as empty, so the options button then shows the localized "None".
  return value && value->isString() ? *value->string() : String();
}

void QVCleanerFindAction::setRegexOptions(const String& letters) { setParameter(Value(letters), u"regex_options"); }

QString QVCleanerFindAction::optionsButtonTitle() const {
  const String letters = regexOptions();
  return ui::toQString(letters.empty() ? platform::localizedString(u"None") : letters);
}

// Reads the pattern from the find field, not from the "find" parameter. For the pattern "(a)(b)"
// the result is "$0", "$1", "$2".
std::vector<String> QVCleanerFindAction::validCaptureGroupList() const {
  std::vector<String> groups{u"$0"};
  if (!isRegularExpression()) return groups;
  const Result<platform::Regex> regex = platform::Regex::make(findString());
  if (!regex) return groups;
  // The loop starts at 1 because "$0", the whole match, is in the list already and is not part of
  // the count.
  for (int group = 1; group <= regex.value().captureGroupCount(); ++group) groups.push_back(u"$" + ui::fromQString(QString::number(group)));
  return groups;
}

QWidget* QVCleanerFindAction::parentWindow() const { return findField_ != nullptr ? findField_->window() : nullptr; }

// Works only while the editor's layout is a form layout; the label belongs to the form's row and
// is not kept here.
QLabel* QVCleanerFindAction::optionsLabel() const {
  const auto* form = qobject_cast<const QFormLayout*>(layout());
  return form != nullptr && optionsButton_ != nullptr ? qobject_cast<QLabel*>(form->labelForField(optionsButton_)) : nullptr;
}

// Exactly one of the two rows applies at a time: options for a regular expression, granularity for
// a literal. Each outlet may be missing, depending on the layout.
void QVCleanerFindAction::changedFindType() {
  const bool regex = isRegularExpression();
  for (editor::QVTextField* field : {findField_, replaceField_}) {
    if (field != nullptr) field->setUseRegexSyntax(regex);
  }
  if (optionsButton_ != nullptr) ParameterLayoutForm::setRowVisible(optionsButton_, regex);
  if (granularityButton_ != nullptr) ParameterLayoutForm::setRowVisible(granularityButton_, !regex);
}

void QVCleanerFindAction::typeChangedNotification() {
  if (delegate() != nullptr) delegate()->titleChangedNotification();
  emit isRegularExpressionChanged(isRegularExpression());
}

// Needs captureGroupButton_; viewDidLoad connects this slot only when that is set. Each item
// carries its group number as data, so "$2" is stored as 2 whatever its text.
void QVCleanerFindAction::reloadCaptureGroups() {
  captureGroupButton_->clear();
  int index = 0;
  for (const String& group : validCaptureGroupList()) captureGroupButton_->addItem(ui::toQString(group), index++);
  // Emptying and refilling the pop-up loses its selection, so the controls are set from the stored
  // parameters again.
  if (ParameterBinder* binder = this->binder()) binder->refreshAll();
}

// ---- popovers

QVRegexOptionsController& QVCleanerFindAction::optionsController() {
  if (optionsController_ == nullptr) {
    optionsController_ = new QVRegexOptionsController(this);
    // Connected at creation only, so one closing stores the letters once however often the popover
    // is reused.
    connect(optionsController_, &QVRegexOptionsController::dismissed, this, &QVCleanerFindAction::dismissViewController);
  }
  return *optionsController_;
}

editor::QVTextFindInsertController& QVCleanerFindAction::insertTextController() {
  if (insertTextController_ == nullptr) {
    insertTextController_ = new editor::QVTextFindInsertController(editor::QVTextFindInsertData::load(), this);
    insertTextController_->hide();  // a child until it pops up as a window of its own
  }
  return *insertTextController_;
}

editor::QVTextFindSearchesController& QVCleanerFindAction::searchController() {
  if (searchController_ == nullptr) searchController_ = new editor::QVTextFindSearchesController(nullptr, this);
  return *searchController_;
}

void QVCleanerFindAction::showOptions(QWidget* sender) {
  QVRegexOptionsController& options = optionsController();
  if (options.isVisible()) {
    // Closing leads to dismissViewController, which stores the letters, so nothing needs saving
    // here.
    options.close();
    return;
  }
  // The same popover serves every opening, so it is loaded with the current letters each time;
  // otherwise it would show those of its last use.
  options.setRegexOptions(regexOptions());
  options.showRelativeTo(sender);
}

void QVCleanerFindAction::dismissViewController(QVRegexOptionsController* controller) {
  // Storing the letters changes "regex_options", and the observer then renews the button's title.
  if (controller == optionsController_) setRegexOptions(controller->regexOptions());
}

// Answers for the last opening of the insert popover, not for the present focus, which the popover
// may have taken.
editor::QVTextField* QVCleanerFindAction::targetField() const { return replaceFieldEditor_ ? replaceField_ : findField_; }

void QVCleanerFindAction::insertSpecialTextChars() {
  editor::QVTextFindInsertController& popover = insertTextController();
  // Going on while the popover is shown would save the highlight colour as the field's own, and
  // popoverClosed could then never restore the real one.
  if (popover.isVisible() || findField_ == nullptr) return;
  // The focus and the cursor must be read before popUp, since the popover takes the focus away.
  replaceFieldEditor_ = replaceField_ != nullptr && replaceField_->hasFocus();
  editor::QVTextField* target = targetField();
  insertSelection_ = target->hasFocus() ? std::optional(target->textCursor()) : std::nullopt;
  fieldBackground_ = target->palette().color(QPalette::Base);
  setBackground(*target, editor::QVTextFindInsertController::focusedFieldBackgroundColor());
  popover.setDelegate(this);
  popover.popUp(*target);
}

void QVCleanerFindAction::showSearches(QWidget* sender) {
  editor::QVTextFindSearchesController& searches = searchController();
  if (searches.isVisible()) return;
  searches.setDelegate(this);
  searches.showRelativeTo(sender);
}

int64_t QVCleanerFindAction::findFieldType() const {
  const ActionAtomPtr atom = this->atom();
  // The parts are added up: a replace field gives 1, external lists give 2. A regular expression
  // in the replace field of such an action gives 3; a literal adds LiteralField to that.
  const int64_t literal = isRegularExpression() ? 0 : editor::QVTextFindInsertData::LiteralField;
  return (replaceFieldEditor_ ? 1 : 0) + (atom && atom->usesExternalLists() ? 2 : 0) + literal;
}

QTextEdit* QVCleanerFindAction::currentFieldEditor() {
  editor::QVTextField* target = targetField();
  if (target == nullptr) return nullptr;
  // A field that still has the focus keeps its live cursor; the saved one is used only when the
  // focus has to be brought back.
  if (!target->hasFocus()) {
    target->setFocus();
    // The popover took the focus; the field's own cursor is the selection it had when it opened.
    if (insertSelection_) target->setTextCursor(*insertSelection_);
    else target->moveCursor(QTextCursor::End);
  }
  return target;
}

void QVCleanerFindAction::popoverClosed() {
  // Relies on replaceFieldEditor_ being unchanged since the popover opened, so that the colour
  // goes back to the field it came from.
  if (editor::QVTextField* target = targetField()) setBackground(*target, fieldBackground_);
}

void QVCleanerFindAction::applyTextParams(const editor::QVTextFindParams& params) {
  setParameter(Value(params.findValue), u"find");
  if (replaceField_ != nullptr) setParameter(Value(params.replaceValue), u"replace");
  setGranularity(params.granularity);
  setMatchCase(params.matchCase);
  // Case travels in "match_case"; the stored letters carry only the four options.
  setRegexOptions(QVRegexOptionsController::lettersFor(params.matchLines, params.dotMatchesAll, params.unicodeWords,
                                                       params.allowComments));
  // The type is stored last, so the observer's work for it starts when the pattern, case and
  // option letters are already in place.
  setFindType(params.type);
  // Tests the pointer instead of calling searchController(), which would build a popover just to
  // hide it.
  if (searchController_ != nullptr) searchController_->hide();
  // The new texts and the switch between the options and granularity rows can both change the
  // editor's height.
  if (delegate() != nullptr) delegate()->heightChangedNotification();
}

}  // namespace qv::cleaner_editor
