/*
 * Joins the action list, the palette and a floating preview around one cleaner record,
 * editCleaner_. Rows added in the palette arrive in addActions, become atoms and are appended to
 * the list. Before an edit the list's willEdit signal marks an undo step, and its edited signal
 * starts a short timer that refreshes a visible preview. Undo states are snapshots of the record's
 * data plus the selected row positions, and restoring one writes into the same record and reloads
 * the list.
 */
#include "cleaner_editor/CleanerEditorController.h"

#include <QFrame>
#include <algorithm>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/CleanerPreviewController.h"
#include "cleaner_editor/PreviewPopoverPlacement.h"
#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "helpers/QVPreferences.h"
#include "helpers/QVPrefKey.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/ValueDescription.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

namespace {

// The search preferences a new find action starts with, when the user wants them to.
void applySearchPreferences(QVActionAtom& atom) {
  const bool finds = atom.identifier() == QV9Identifier::find || atom.identifier() == QV9Identifier::findRegex;
  // Other actions, and find actions while the preference is off, keep the parameters they were
  // made with.
  if (!finds || !QVPreferences::boolForKey(QVPrefKey::SearchUsePrefForFindAction)) return;
  atom.setParameter(Value(QVPreferences::boolForKey(QVPrefKey::SearchMatchCase)), QV9ParamKey::matchCase);
  // Both outcomes are written, so switching line matching off replaces an option the atom may have
  // brought along with an empty one.
  atom.setParameter(Value(QVPreferences::boolForKey(QVPrefKey::SearchMatchLines) ? u"m" : u""),
                    QV9ParamKey::regexOptions);
}

QToolButton* makeSegment(QStyle::StandardPixmap icon, const QString& toolTip, QWidget* parent) {
  auto* segment = new QToolButton(parent);
  segment->setIcon(parent->style()->standardIcon(icon));
  segment->setToolTip(toolTip);
  segment->setAutoRaise(false);
  segment->setFocusPolicy(Qt::NoFocus);
  return segment;
}

}  // namespace

CleanerEditorController::CleanerEditorController(QWidget* parent, ActionSourceList::LibraryGroupSource libraryGroup)
    : QWidget(parent),
      editCleaner_(QV9Cleaner::placeHolder()),
      actionListController_(new ActionListController),
      sourceListController_(new ActionSourceList(nullptr, std::move(libraryGroup))),
      previewController_(new CleanerPreviewController),
      // A tool window, not a popup: the user goes on editing the rows while the preview shows.
      previewPopover_(new QFrame(this, Qt::Tool | Qt::FramelessWindowHint)) {
  auto* splitView = new QSplitter(Qt::Horizontal);
  splitView->setChildrenCollapsible(false);
  splitView->addWidget(actionListController_);
  splitView->addWidget(sourceListController_);
  // The action list takes the width gained when the window grows, while the palette keeps its own
  // and cannot be dragged below 200 px.
  splitView->setStretchFactor(0, 1);
  splitView->setStretchFactor(1, 0);
  splitView->setCollapsible(1, false);
  sourceListController_->setMinimumWidth(200);

  editorView_ = new QWidget;
  auto* editorLayout = new QVBoxLayout(editorView_);
  editorLayout->setContentsMargins(0, 0, 0, 0);
  editorLayout->addWidget(splitView);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(editorView_, 1);
  auto* rule = new QFrame;
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  layout->addWidget(rule);
  // This call creates nameButton_ and the undo and redo segments, so it must come before the
  // connections and the updateUIState call further down that use them.
  layout->addWidget(makeBottomBar());

  previewPopover_->setFrameShape(QFrame::StyledPanel);
  auto* popoverLayout = new QVBoxLayout(previewPopover_);
  popoverLayout->setContentsMargins(8, 8, 8, 8);
  popoverLayout->addWidget(previewController_);

  auto* close = new QShortcut(QKeySequence::Cancel, previewPopover_);
  connect(close, &QShortcut::activated, previewPopover_, &QWidget::hide);
  // The preview follows the edits while it shows, once per burst of them.
  previewRefresh_.setSingleShot(true);
  // Every edit restarts the interval: edits at 0, 100 and 200 ms cause a single refresh at about
  // 350 ms.
  previewRefresh_.setInterval(150);
  connect(&previewRefresh_, &QTimer::timeout, this, [this] {
    // Visibility is tested when the timer fires, because the preview may have been closed since
    // the edit.
    if (previewPopover_->isVisible()) previewController_->updatePreview();
  });
  connect(actionListController_, &ActionListController::edited, &previewRefresh_, qOverload<>(&QTimer::start));

  sourceListController_->setDelegate(this);
  undoStack_.setDelegate(this);
  connect(this, &CleanerEditorController::nameChanged, nameButton_, [this] { nameButton_->setText(name()); });
  connect(actionListController_, &ActionListController::willEdit, this,
          [this](const QString& step) { undoStack_.markUndoableAction(ui::fromQString(step)); });
  // The placeholder is loaded like any cleaner, so the list and the name button have a record to
  // show before loadCleaner is called.
  actionListController_->loadCleaner(editCleaner_);
  nameButton_->setText(name());
  updateUIState();
}

// The palette is a child widget and is destroyed later, by the QWidget base, when this part of the
// object is already gone. Clearing its delegate keeps it from holding a dangling pointer until
// then.
CleanerEditorController::~CleanerEditorController() { sourceListController_->setDelegate(nullptr); }

QWidget* CleanerEditorController::makeBottomBar() {
  previewAnchorView_ = new QWidget;
  auto* bar = new QHBoxLayout(previewAnchorView_);
  bar->setContentsMargins(8, 4, 8, 4);

  auto* historyControl = new QWidget;
  auto* segments = new QHBoxLayout(historyControl);
  segments->setContentsMargins(0, 0, 0, 0);
  segments->setSpacing(0);
  undoSegment_ = makeSegment(QStyle::SP_ArrowBack, tr("Undo"), this);
  redoSegment_ = makeSegment(QStyle::SP_ArrowForward, tr("Redo"), this);
  segments->addWidget(undoSegment_);
  segments->addWidget(redoSegment_);
  connect(undoSegment_, &QToolButton::clicked, this, [this] { historyButtonClicked(0); });
  connect(redoSegment_, &QToolButton::clicked, this, [this] { historyButtonClicked(1); });

  nameButton_ = new QPushButton;
  nameButton_->setFlat(true);
  nameButton_->setFocusPolicy(Qt::NoFocus);
  QFont bold = nameButton_->font();
  bold.setBold(true);
  nameButton_->setFont(bold);

  previewButton_ = new QPushButton(tr("Preview"));
  previewButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  previewButton_->setFocusPolicy(Qt::NoFocus);
  connect(previewButton_, &QPushButton::clicked, this, &CleanerEditorController::togglePreview);

  bar->addWidget(historyControl);
  bar->addStretch(1);
  bar->addWidget(nameButton_);
  bar->addStretch(1);
  bar->addWidget(previewButton_);
  return previewAnchorView_;
}

void CleanerEditorController::loadCleaner(const CleanerRecordPtr& cleaner) {
  // A null record is ignored and the current one stays, so code that dereferences editCleaner_
  // needs no check of its own.
  if (cleaner == nullptr) return;
  setEditCleaner(cleaner);
  // Old snapshots describe the previous cleaner; restoring one after the switch would write that
  // cleaner's data into the new record.
  undoStack_.removeAll();
  actionListController_->loadCleaner(editCleaner_);
  updateUIState();
}

void CleanerEditorController::setEditCleaner(CleanerRecordPtr cleaner) {
  editCleaner_ = std::move(cleaner);
  // Emitted even when the same object is set again. restoreSnapshot relies on this, since the name
  // inside the record may have changed.
  emit nameChanged();
}

QString CleanerEditorController::name() const { return ui::toQString(editCleaner_->name()); }

void CleanerEditorController::addActions(const std::vector<ActionInfo>& rows) {
  ActionAtomList atoms;
  for (const ActionInfo& row : rows) {
    ActionAtomPtr atom = row.makeActionAtom();
    if (atom == nullptr) continue;
    // Preferences go in before the atom reaches the list, so they are part of the addition and not
    // a separate edit.
    applySearchPreferences(*atom);
    atoms.push_back(std::move(atom));
  }
  // All atoms are handed over in one call, in the order of the given rows. The list is empty when
  // no row produced an atom.
  actionListController_->appendWithList(atoms);
}

CleanerEditorSnapshot CleanerEditorController::makeSnapshot(const String& description) {
  CleanerEditorSnapshot snapshot{description, editCleaner_->data(), {}};
  const std::vector<QVActionAtom*> rows = actionListController_->tree().rows();
  for (const QVActionAtom* selected : actionListController_->selectedAtoms()) {
    // Positions are stored because restoreSnapshot looks the atoms up again in the reloaded tree.
    // With rows A, B, C, D and B and D selected, the snapshot holds 1 and 3; an atom that is not
    // found gets the row count, one past the last position.
    snapshot.selection.push_back(static_cast<size_t>(std::find(rows.begin(), rows.end(), selected) - rows.begin()));
  }
  return snapshot;
}

void CleanerEditorController::restoreSnapshot(const CleanerEditorSnapshot& snapshot) {
  Result<Value> read = platform::readPropertyList(snapshot.data);
  // Data that cannot be read, or is not a dictionary, ends the restore before the record, the list
  // or the selection is touched.
  if (!read.ok() || !read.value().isDictionary()) return;
  // Into the same object: the library and the coordinator hold this one.
  if (!editCleaner_->setWithDictionary(*read.value().dictionary())) return;
  // Sets the pointer to the object it already holds, for the sake of the nameChanged signal.
  setEditCleaner(editCleaner_);
  actionListController_->loadCleaner(editCleaner_);
  // The rows must be read after loadCleaner, so that the selection is made of atoms in the tree
  // now shown.
  const std::vector<QVActionAtom*> rows = actionListController_->tree().rows();
  std::vector<QVActionAtom*> selection;
  for (size_t row : snapshot.selection) {
    // Positions beyond the restored tree are dropped: 1 and 3 against three rows select just the
    // second row.
    if (row < rows.size()) selection.push_back(rows[row]);
  }
  actionListController_->selectAtoms(selection);
}

void CleanerEditorController::updateUIState() {
  // The buttons mirror the stack at the moment of the call, so this has to run after the stack
  // changes, as loadCleaner does after removeAll.
  undoSegment_->setEnabled(undoStack_.canUndo());
  redoSegment_->setEnabled(undoStack_.canRedo());
}

void CleanerEditorController::historyButtonClicked(int segment) {
  if (segment == 0) undo();
  if (segment == 1) redo();
}

void CleanerEditorController::dumpToConsole() const {
  platform::Log::system("cleaner dump:");
  const ActionAtomPtr root = editCleaner_->coreAction();
  if (!root) return;
  // The root is not logged itself; its direct children are, one log entry each.
  for (const ActionAtomPtr& atom : root->children()) platform::Log::system(platform::describeValue(Value(atom->dictionary())));
}

bool CleanerEditorController::validateCommand(const QString& command, State& state) {
  if (command == QLatin1String("dumpToConsole")) return true;
  const bool undoing = command == QLatin1String("undo");
  // False means the command is not known here. A known command returns true even when it is
  // unavailable, which is reported through state.enabled.
  if (!undoing && command != QLatin1String("redo")) return false;
  state.enabled = undoing ? undoStack_.canUndo() : undoStack_.canRedo();
  // The title is replaced only when there is a step to name; with nothing to redo, "redo" leaves
  // the caller's title as it was.
  if (state.enabled) state.title = ui::toQString(undoing ? undoStack_.undoMenuTitle() : undoStack_.redoMenuTitle());
  return true;
}

void CleanerEditorController::performCommand(const QString& command) {
  if (command == QLatin1String("dumpToConsole")) dumpToConsole();
  if (command == QLatin1String("undo")) undo();
  if (command == QLatin1String("redo")) redo();
}

void CleanerEditorController::togglePreview() {
  if (previewPopover_->isVisible()) {
    previewPopover_->hide();
    return;
  }
  // The refresh timer skips a hidden preview, so the current cleaner is handed over at each
  // opening.
  previewController_->setTestCleaner(editCleaner_);
  // Placed before it is shown, so that it does not appear elsewhere first and then jump.
  previewPopover_->setGeometry(previewGeometry());
  previewPopover_->show();
}

QRect CleanerEditorController::previewGeometry() const {
  // The preview is a window of its own and is placed in screen coordinates, so the widgets'
  // rectangles are mapped from local to global.
  const auto global = [](const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); };
  const QRect frame = window()->frameGeometry();
  const QScreen* screen = this->screen();
  // Without a screen the window's own frame serves as the available area.
  const QRect available = screen != nullptr ? screen->availableGeometry() : frame;
  return previewPopoverGeometry(frame, global(*editorView_), global(*actionListController_), available);
}

void CleanerEditorController::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  previewPopover_->hide();  // it belongs to this page, which is left
}

}  // namespace qv::cleaner_editor
