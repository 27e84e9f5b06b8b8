/*
 * Builds the group page, a history bar above a splitter with the group's items and the list of
 * sources, and serves as the undo stack's delegate. The edited group is one shared object, held
 * here and passed to the items list. History clicks and commands go to the stack; `makeSnapshot`
 * supplies it with states of the group, and `restoreSnapshot` writes such a state back into the
 * shared object.
 */
#include "library_window/GroupEditorController.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include "library_window/CleanerSourceList.h"
#include "library_window/GroupItemsListController.h"
#include "library_window/HistoryControl.h"

namespace qv::library_window {

namespace {

constexpr int kSourceListWidth = 240;

}  // namespace

GroupEditorController::GroupEditorController(QVClient& client, QWidget* parent)
    : QWidget(parent),
      editGroup_(std::make_shared<MyGroup>(u"PlaceholderGroup", String(MyGroup::BlankUUID))),
      historyControl_(new HistoryControl(this)),
      editorSplitView_(new QSplitter(Qt::Horizontal, this)),
      itemsListController_(new GroupItemsListController(editorSplitView_)),
      sourceListController_(new CleanerSourceList(client, editorSplitView_)) {
  // `editGroup_` already holds the placeholder by now, and `setEditGroup` refuses null, so
  // `makeSnapshot` and `restoreSnapshot` can use it without a check.
  undoStack_.setDelegate(this);

  auto* topAnchorView = new QFrame(this);
  topAnchorView->setObjectName(QStringLiteral("topAnchorView"));
  topAnchorView->setFrameShape(QFrame::StyledPanel);
  auto* bar = new QHBoxLayout(topAnchorView);
  bar->setContentsMargins(8, 4, 8, 4);
  bar->addWidget(historyControl_);
  bar->addStretch(1);
  connect(historyControl_, &HistoryControl::segmentClicked, this, &GroupEditorController::historyButttonClicked);

  editorSplitView_->setObjectName(QStringLiteral("editorView"));
  editorSplitView_->setChildrenCollapsible(false);
  // The splitter numbers its children in the order they were added: 0 is the items list, which
  // takes the extra width, and 1 the source list.
  editorSplitView_->setStretchFactor(0, 1);
  editorSplitView_->setStretchFactor(1, 0);
  // Starts at 480 to 240; the splitter scales these to its real width, keeping the two to one
  // share.
  editorSplitView_->setSizes({2 * kSourceListWidth, kSourceListWidth});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topAnchorView);
  layout->addWidget(editorSplitView_, 1);

  // The source list reports straight to the items list, without passing through this page.
  sourceListController_->setDelegate(itemsListController_);
  itemsListController_->setEditGroup(editGroup_);
  updateUIState();
}

GroupEditorController::~GroupEditorController() = default;

void GroupEditorController::setEditGroup(MyGroupPtr group) {
  // A null group is ignored and the previous one stays in the editor.
  if (group == nullptr) return;
  editGroup_ = std::move(group);
  itemsListController_->setEditGroup(editGroup_);
}

void GroupEditorController::historyButttonClicked(int segment) { performHistorySegment(undoStack_, segment); }

bool GroupEditorController::validateCommand(const QString& command, State& state) {
  return validateHistoryCommand(undoStack_, command, state);
}

void GroupEditorController::performCommand(const QString& command) { performHistoryCommand(undoStack_, command); }

GroupEditorSnapshot GroupEditorController::makeSnapshot(const String& description) {
  // Stores a separate `Group` value instead of the shared pointer, so that later setter calls on
  // the edited group leave the snapshot's own name and uuid as they were.
  return {description, Group(*editGroup_)};
}

void GroupEditorController::restoreSnapshot(const GroupEditorSnapshot& snapshot) {
  // The existing object is refilled, not replaced, so others that share the pointer see the
  // restored state too. Passing the same pointer to `setEditGroup` afterwards hands the group to
  // the items list again.
  editGroup_->setName(snapshot.group.name());
  editGroup_->setUuid(snapshot.group.uuid());
  editGroup_->setItems(snapshot.group.items());
  setEditGroup(editGroup_);
}

void GroupEditorController::updateUIState() { showHistoryState(*historyControl_, undoStack_); }

}  // namespace qv::library_window
