/*
 * Builds and runs one action row: a header with the title, switches and buttons above the
 * parameters of the row's editor. The atom holds the row's state; the handlers change it, keep the
 * list informed through delegate_ and redraw the header from it. The atom and the editor must be
 * connected before containerView() first builds the widgets, because loadView lays the editor out
 * only then. Refresh methods such as updateHeaderView return at once while there is no view, so
 * the state may change earlier. Parameter edits pass through parameterProxy_, whose observer
 * forwards them to the list.
 */
#include "cleaner_editor/QVObjcActionContainer.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "cleaner_editor/ActionCommentPopover.h"
#include "cleaner_editor/ActionRowHeaderText.h"
#include "cleaner_editor/ActionTitleLabel.h"
#include "cleaner_editor/HeaderViewController.h"
#include "cleaner_editor/QVActionContainerView.h"
#include "cleaner_editor/QVCleanerAction.h"
#include "editor/window/EditorSettings.h"
#include "engine/QV9ParamKey.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "ui_platform/BundledImage.h"
#include "ui_platform/QVStackView.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

namespace {

QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

constexpr int MinimumHeaderHeight = 30;
constexpr double DisabledParametersOpacity = 0.3;
constexpr double DisabledHeaderStackOpacity = 0.8;
constexpr double DisabledHeaderStack2Opacity = 0.3;

// Dims `widget` to `opacity`; fully opaque widgets carry no effect, so enabled rows paint directly.
void setOpacity(QWidget& widget, double opacity) {
  if (opacity >= 1.0) {
    // Removing the effect also deletes it, since a widget owns its graphics effect.
    widget.setGraphicsEffect(nullptr);
    return;
  }
  auto* effect = new QGraphicsOpacityEffect;
  effect->setOpacity(opacity);
  // The widget takes ownership of the new effect and deletes the one it had, so repeated dimming
  // does not pile up effects.
  widget.setGraphicsEffect(effect);
}

// Mirrors setOpacity: a widget without an effect counts as fully opaque, and so does a null
// widget, which is the answer before the view is loaded.
double opacityOf(const QWidget* widget) {
  const auto* effect = widget != nullptr ? qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()) : nullptr;
  return effect != nullptr ? effect->opacity() : 1.0;
}

// The comment button's two images, read once: every row shows one of them.
const QIcon& noteImage(bool hasComment) {
  static const QIcon on = ui::bundledImage(QStringLiteral("ActionNoteOn"));
  static const QIcon off = ui::bundledImage(QStringLiteral("ActionNoteOff"));
  return hasComment ? on : off;
}

QToolButton* makeToolButton(QWidget* parent, const QString& toolTip) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setToolTip(toolTip);
  // A click on the button leaves the keyboard focus where it was, for example in a parameter
  // field.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

QVObjcActionContainer::QVObjcActionContainer() {
  parameterProxy_.setDelegate(this);
  // The list records an undo step before the editor changes a parameter, and hears of the change.
  parameterProxy_.addObserver([this](StringView key, QVXParameterProxy::Change change) {
    // The proxy can report a change while no list or no atom is connected; there is then nobody to
    // tell or nothing to name.
    if (delegate_ == nullptr || actionAtom_ == nullptr) return;
    if (change == QVXParameterProxy::Change::willChange) delegate_->parameterWillChangeForItem(*actionAtom_, key);
    if (change == QVXParameterProxy::Change::didChange) delegate_->parameterDidChangeForItem(*actionAtom_, key);
  });
}

QVObjcActionContainer::~QVObjcActionContainer() {
  parameterProxy_.setDelegate(nullptr);
  // Deleting the view deletes its child widgets, among them the editor once loadView has handed it
  // over. This happens in the destructor body, while the row's own members still exist. If the
  // view was never loaded the pointer is null and the delete does nothing.
  delete view_.data();
}

void QVObjcActionContainer::setActionAtom(ActionAtomPtr atom) {
  actionAtom_ = std::move(atom);
  // The proxy has to follow the atom, or the controls would go on editing the previous one.
  parameterProxy_.setConnectedAtom(actionAtom_);
}

void QVObjcActionContainer::connectActionController(std::unique_ptr<CleanerActionEditor> editor) {
  editor_ = std::move(editor);
  // The result is null when the editor is not a QVCleanerAction. The row then has a header but no
  // parameters, which is why the methods below test actionController_ before using it. Until
  // loadView, editor_ keeps the ownership.
  actionController_ = dynamic_cast<QVCleanerAction*>(editor_.get());
  if (actionController_ != nullptr) actionController_->setDelegate(this);
}

bool QVObjcActionContainer::hasComment() const { return actionAtom_ && !actionAtom_->comment().empty(); }

QVActionContainerView& QVObjcActionContainer::containerView() {
  if (view_ == nullptr) loadView();
  return *view_;
}

// Needs an atom, which the header update dereferences. The order matters: the controls must exist
// before they are filled, the editor builds its own view before it is placed, and containerSetup
// reads the margins of a layout that layOut creates.
void QVObjcActionContainer::loadView() {
  view_ = makeView();
  makeControls();
  updateHeaderView();  // the layout then starts from the controls' real sizes
  QWidget* editorView = nullptr;
  if (actionController_ != nullptr) {
    actionController_->loadView();
    editorView = actionController_;
    static_cast<void>(editor_.release());  // the row's widgets own it from here on
  }
  // Adding the editor to the parameters layout gives it a parent, which completes the change of
  // owner begun by the release above.
  layOut(*view_, editorView);
  view_->setDrawAsContainer(actionAtom_->isContainer());
  containerSetup();
  // Has to come after containerSetup, which leaves the bare calculated title in actionName_ and
  // sets the header-only flag without regard to compact rows. This call puts the final title and
  // flag in place.
  updateHeaderView();
}

QVActionContainerView* QVObjcActionContainer::makeView() const { return new QVActionContainerView; }

void QVObjcActionContainer::makeControls() {
  QWidget* view = view_;
  // The widgets made here descend from the view, directly or through the header, so they need no
  // deletion of their own.
  headerView_ = new QWidget(view);
  headerStackView_ = new QWidget(headerView_);
  headerStackView2_ = new ui::QVStackView(headerView_);
  parametersView_ = new ui::QVStackView(view);
  titleView_ = new ActionTitleLabel(headerStackView_);
  childCountField_ = new QLabel(headerStackView_);
  childCountField_->setForegroundRole(QPalette::PlaceholderText);

  disclosureButton_ = makeToolButton(headerStackView_, localized(u"Show or hide the actions inside"));
  connect(disclosureButton_, &QToolButton::clicked, this, &QVObjcActionContainer::toggleShowBlock);

  actionEnable_ = new QCheckBox(headerStackView_);
  actionEnable_->setToolTip(localized(u"Enable"));
  actionEnable_->setFocusPolicy(Qt::NoFocus);
  // Connected to clicked, not toggled: updateHeaderView calls setChecked, which emits toggled but
  // not clicked, so a redraw cannot flip the atom's state back.
  connect(actionEnable_, &QCheckBox::clicked, this, &QVObjcActionContainer::toggleEnabled);

  editButton_ = new QPushButton(headerStackView2_);
  editButton_->setFocusPolicy(Qt::NoFocus);
  connect(editButton_, &QPushButton::clicked, this, &QVObjcActionContainer::editAction);

  actionShowDetail_ = makeToolButton(headerStackView2_, localized(u"Show or hide the parameters"));
  connect(actionShowDetail_, &QToolButton::clicked, this, [this] {
    // The flag is flipped here because toggleShowDetails only applies the value already stored in
    // the atom.
    actionAtom_->setShowDetails(!actionAtom_->showDetails());
    toggleShowDetails();
  });

  commentButton_ = makeToolButton(headerView_, localized(u"Comment"));
  connect(commentButton_, &QToolButton::clicked, this, &QVObjcActionContainer::editComment);

  actionMenu_ = new QMenu(view);
  editCommentItem_ = actionMenu_->addAction(localized(u"Edit Comment\u2026"), this, &QVObjcActionContainer::editComment);
  toggleEnabledItem_ = actionMenu_->addAction(localized(u"Disable"), this, &QVObjcActionContainer::toggleEnabled);
  // The items are brought up to date each time the menu is about to open, so their state need not
  // be tracked in between.
  connect(actionMenu_, &QMenu::aboutToShow, this, &QVObjcActionContainer::validateActionMenu);
  actionMenuButton_ = makeToolButton(headerView_, localized(u"Action"));
  actionMenuButton_->setArrowType(Qt::DownArrow);
  headerViewController_ = new HeaderViewController(*headerView_, *actionMenu_, this);
  connect(actionMenuButton_, &QToolButton::clicked, headerViewController_,
          [this] { headerViewController_->showActionMenu(*actionMenuButton_); });
}

void QVObjcActionContainer::layOut(QVActionContainerView& view, QWidget* editorView) {
  auto* header = new QHBoxLayout(headerView_);
  header->setContentsMargins(6, 2, 6, 2);
  header->setSpacing(4);
  auto* stack = new QHBoxLayout(headerStackView_);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(disclosureButton_);
  stack->addWidget(actionEnable_);
  // The stretch gives the title the spare width and keeps the child count at the right end of the
  // stack.
  stack->addWidget(titleView_, 1);
  stack->addWidget(childCountField_);
  auto* stack2 = new QHBoxLayout(headerStackView2_);
  stack2->setContentsMargins(0, 0, 0, 0);
  stack2->addWidget(editButton_);
  stack2->addWidget(actionShowDetail_);
  header->addWidget(headerStackView_, 1);
  header->addWidget(headerStackView2_);
  header->addWidget(commentButton_);
  header->addWidget(actionMenuButton_);
  // The header takes the height its controls ask for, but at least the minimum: a hint of 26 gives
  // 30, a hint of 34 gives 34. updateViewHeightValue builds the row height on this value.
  headerView_->setFixedHeight(std::max(MinimumHeaderHeight, header->sizeHint().height()));

  auto* parameters = new QVBoxLayout(parametersView_);
  parameters->setContentsMargins(8, 0, 8, 4);
  if (editorView != nullptr) parameters->addWidget(editorView);

  auto* rows = new QVBoxLayout(&view);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(headerView_);
  rows->addWidget(parametersView_, 1);
}

void QVObjcActionContainer::containerSetup() {
  disclosureButton_->setHidden(isCompact() || !actionAtom_->isContainer());
  actionName_ = actionController_ != nullptr ? actionController_->calculateTitle() : String();
  actionEnable_->setHidden(!actionAtom_->allowsDisabledState());
  updateCommentButton();
  updateForEnabledStatus();
  updateViewHeightValue();
  // A compact row has no details to hide: its parameters are its line.
  if (actionController_ != nullptr) actionController_->setVisible(isCompact() || actionAtom_->showDetails());
}

// Reads the view's palette, so the view must be loaded; updateHeaderView checks that before it
// calls this.
ui::Appearance QVObjcActionContainer::appearance() const {
  return editor::isAppInDarkMode(view_->palette()) ? ui::Appearance::Dark : ui::Appearance::Light;
}

// Offers no colour for any appearance or state. updateHeaderView then hands the title an invalid
// QColor and leaves the background alone.
std::optional<QColor> QVObjcActionContainer::colorLookup(ui::Appearance, bool) const { return std::nullopt; }

void QVObjcActionContainer::updateForEnabledStatus() {
  if (view_ == nullptr) return;
  const bool enabled = actionAtom_->enabled();
  // A disabled row fades its parts unevenly: the parameters and the right-hand buttons drop to
  // 0.3, while the stack with the checkbox and title stays at 0.8 and remains readable.
  setOpacity(*parametersView_, enabled ? 1.0 : DisabledParametersOpacity);
  setOpacity(*headerStackView_, enabled ? 1.0 : DisabledHeaderStackOpacity);
  setOpacity(*headerStackView2_, enabled ? 1.0 : DisabledHeaderStack2Opacity);
}

double QVObjcActionContainer::parametersOpacity() const { return opacityOf(parametersView_); }
double QVObjcActionContainer::headerStackOpacity() const { return opacityOf(headerStackView_); }
double QVObjcActionContainer::headerStack2Opacity() const { return opacityOf(headerStackView2_); }

void QVObjcActionContainer::updateHeaderView() {
  if (view_ == nullptr) return;
  const QVActionAtom& atom = *actionAtom_;
  const String calculated = actionController_ != nullptr ? actionController_->calculateTitle() : String();
  const String title = headerTitle(atom, calculated);
  view_->setHeaderOnly(isCompact() || !atom.showDetails());

  const ui::Appearance shownIn = appearance();
  const std::optional<QColor> color = colorLookup(shownIn, atom.enabled());
  QColor titleColor = color.value_or(QColor());
  // For a user note in the light appearance the looked-up colour fills the background instead of
  // colouring the text, and the title takes the system label colour. In the other cases the colour
  // goes to the title.
  if (atom.isUserNote() && shownIn == ui::Appearance::Light) {
    if (color) view_->setBackgroundColor(*color);
    titleColor = ui::systemColor(ui::SystemColor::Label, shownIn);
  }
  actionName_ = title;
  titleView_->setText(ui::toQString(title));
  titleView_->setTextColor(titleColor);
  titleView_->setStruckThrough(!atom.enabled());

  // A disabled row refuses clicks in its parameters and right-hand buttons. The left stack is left
  // out on purpose of this rule: it holds the checkbox that enables the row again.
  parametersView_->setAllowClicks(atom.enabled());
  headerStackView2_->setAllowClicks(atom.enabled());
  updateChildCount();

  const bool showEdit = actionController_ != nullptr && actionController_->shouldShowEdit();
  editButton_->setVisible(showEdit);
  if (showEdit) {
    // An editor that returns no title of its own gets the localized "Edit".
    const std::optional<String> editTitle = actionController_->editButtonTitle();
    editButton_->setText(editTitle ? ui::toQString(*editTitle) : localized(u"Edit"));
  }
  actionEnable_->setChecked(atom.enabled());
  disclosureButton_->setArrowType(atom.showChildren() ? Qt::DownArrow : Qt::RightArrow);
  // The button needs an editor whose parameters it can show or hide, and a compact row shows its
  // parameters all the time.
  actionShowDetail_->setHidden(isCompact() || actionController_ == nullptr);
  actionShowDetail_->setArrowType(atom.showDetails() ? Qt::UpArrow : Qt::LeftArrow);
  updateCommentButton();
  headerView_->update();
  view_->update();
}

void QVObjcActionContainer::updateChildCount() {
  if (view_ == nullptr) return;
  childCountField_->setText(ui::toQString(childCountText(*actionAtom_)));
}

void QVObjcActionContainer::updateCommentButton() {
  if (view_ == nullptr) return;
  commentButton_->setIcon(noteImage(hasComment()));
  commentButton_->setProperty("imageName", hasComment() ? QStringLiteral("ActionNoteOn") : QStringLiteral("ActionNoteOff"));
  headerView_->setToolTip(ui::toQString(headerToolTip(*actionAtom_)));
}

void QVObjcActionContainer::updateViewHeightValue() {
  if (view_ == nullptr) return;
  const double editorHeight = actionController_ != nullptr ? actionController_->height() : 0;
  const double headerHeight = headerView_->height();
  // This layout exists only once layOut has run, so a loaded view must be laid out before the
  // height is computed.
  const QMargins margins = parametersView_->layout()->contentsMargins();
  view_->setHeaderOnly(!actionAtom_->showDetails());
  view_->setHeaderHeight(headerHeight);
  // With details shown, a header of 30, an editor of 50 and margins of 0 above and 4 below give
  // 84; with details hidden the row is just the header, 30.
  viewHeight_ = actionAtom_->showDetails() ? headerHeight + editorHeight + margins.top() + margins.bottom() : headerHeight;
}

void QVObjcActionContainer::heightChangedNotification() {
  // The new height is stored before the list is told, so a list that asks for it in response gets
  // the current value.
  updateViewHeightValue();
  if (actionController_ != nullptr) actionController_->clearHeightChanged();
  if (delegate_ != nullptr) delegate_->noteHeightChangeForItem(*actionAtom_, false);
}

void QVObjcActionContainer::updatedMacroArray() {
  if (actionController_ != nullptr) actionController_->updatedMacroArray();
}

void QVObjcActionContainer::updatedUserListArray() {
  if (actionController_ != nullptr) actionController_->updatedUserListArray();
}

void QVObjcActionContainer::showBlock(bool show, bool redraw) {
  // Rows that cannot hold children ignore the request, which lets setEnableState call this for any
  // row.
  if (!actionAtom_->isContainer()) return;
  actionAtom_->setShowChildren(show);
  if (delegate_ != nullptr) delegate_->noteShowBlockChangeForItem(*actionAtom_);
  // Callers that redraw the row themselves pass false, so that the header is not redrawn twice.
  if (redraw) updateHeaderView();
}

void QVObjcActionContainer::toggleShowBlock() { showBlock(!actionAtom_->showChildren(), true); }

void QVObjcActionContainer::showDetails(bool show, bool redraw) {
  // Compact rows leave here with their details flag untouched, so enabling or disabling one
  // changes neither its height nor its editor's visibility.
  if (isCompact()) return;
  actionAtom_->setShowDetails(show);
  updateViewHeightValue();
  if (delegate_ != nullptr) delegate_->noteHeightChangeForItem(*actionAtom_, true);
  // A row without an editor only logs this; its flag and height have already been updated and the
  // list has been told.
  if (actionController_ == nullptr) {
    platform::Log::system("Invalid actionControllerView");
  } else {
    actionController_->setVisible(show);
  }
  if (parametersView_ != nullptr) parametersView_->updateGeometry();
  if (redraw) updateActionDisplay();
}

// Despite the name, nothing is flipped here: the stored flag is applied to the height, the editor
// and the header. The details button flips the flag before calling.
void QVObjcActionContainer::toggleShowDetails() { showDetails(actionAtom_->showDetails(), true); }

void QVObjcActionContainer::setEnableState(bool enabled, bool redraw) {
  actionAtom_->setEnabled(enabled);
  // Disabling closes both the children and the parameters. Enabling opens the parameters again but
  // leaves the children closed, since their earlier state is not kept. Both calls suppress their
  // redraw in favour of the single one at the end.
  if (!enabled) showBlock(false, false);
  showDetails(enabled, false);
  if (redraw) updateActionDisplay();
}

void QVObjcActionContainer::toggleEnabled() {
  // The list hears of the change while the atom still has its old state, and only then is the
  // state switched.
  if (delegate_ != nullptr) delegate_->enabledStateWillChangeForItem(*actionAtom_);
  setEnableState(!actionAtom_->enabled(), true);
}

void QVObjcActionContainer::editAction() {
  if (actionController_ != nullptr) actionController_->editAction();
}

void QVObjcActionContainer::editComment() {
  if (view_ == nullptr) return;
  // Pressing the button while the popover is open closes it. Otherwise the popover is created on
  // first use, as a child of the view, and reused for later openings.
  if (actionPopover_ != nullptr && actionPopover_->isVisible()) {
    actionPopover_->hide();
    return;
  }
  if (actionPopover_ == nullptr) {
    actionPopover_ = new ActionCommentPopover(view_);
    connect(actionPopover_, &ActionCommentPopover::willChangeAtom, this, [this] {
      if (delegate_ != nullptr) delegate_->commentWillChangeForItem(*actionAtom_);
    });
    // Closing redraws the row, which brings the note icon and the header's tooltip in line with
    // the edited comment.
    connect(actionPopover_, &ActionCommentPopover::closed, this, &QVObjcActionContainer::popoverDidClose);
  }
  actionPopover_->showFor(actionAtom_, *headerView_);
}

void QVObjcActionContainer::popoverDidClose() { updateActionDisplay(); }

// Can be called before the view is loaded: both updates return early then, and loadView later
// draws from the atom.
void QVObjcActionContainer::updateActionDisplay() {
  updateForEnabledStatus();
  updateHeaderView();
  if (view_ != nullptr) view_->update();
}

std::vector<QVListInfoItem> QVObjcActionContainer::macroArray() const {
  // A row without a list offers its editor an empty array, so the editor needs no check of its
  // own.
  return delegate_ != nullptr ? delegate_->macroArray() : std::vector<QVListInfoItem>{};
}

std::vector<QVActionListItem> QVObjcActionContainer::userListArray() const {
  return delegate_ != nullptr ? delegate_->userListArray() : std::vector<QVActionListItem>{};
}

void QVObjcActionContainer::updateUserListNameFrom(StringView oldName, StringView newName) {
  if (delegate_ != nullptr) delegate_->updateUserListNameFrom(oldName, newName);
}

void QVObjcActionContainer::currentSheetEditor(QObject* sheet) {
  if (delegate_ != nullptr) delegate_->currentSheetEditor(sheet);
}

void QVObjcActionContainer::parameterValueChanged(StringView key) {
  // Renaming a macro definition affects more than this row: the list is told first, then this
  // row's editor refreshes its macros.
  if (key == QV9ParamKey::name && actionAtom_->isDefineMacro()) {
    if (delegate_ != nullptr) delegate_->groupNameDidChangeForItem(*actionAtom_);
    updatedMacroArray();
  }
  if ((key == QV9ParamKey::find || key == QV9ParamKey::text) && actionController_ != nullptr) {
    actionController_->updatedTextContents();
  }
  // Runs for every key, because the editor may derive the title from any of its parameters.
  updateHeaderView();
}

}  // namespace qv::cleaner_editor
