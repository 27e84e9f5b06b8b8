/*
 * Turns a list of item identifiers into toolbar actions and keeps their enabled state current. The
 * table supplies label, image and command for an identifier; the command is stored as the action's
 * data, which validation reads back to ask the router for a responder. The list comes from a
 * configuration shared by all handlers, so a change to it reaches each of them through rebuild.
 * The toolbar may be deleted by its window before the handler goes, so the slots test the guarded
 * pointer first.
 */
#include "editor/window/TextEditorToolbarHandler.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSizePolicy>
#include <QWidget>

#include "ui_platform/BundledImage.h"

namespace qv::editor {

namespace {

struct ToolbarItem {
  const char* identifier;
  const char* label;
  const char* image;
  const char* command;
};

constexpr ToolbarItem items[] = {
    {"myScrubItem", QT_TRANSLATE_NOOP("TextEditorToolbarHandler", "MyScrub"), "my.scrub", "myScrub"},
    {"copyItem", QT_TRANSLATE_NOOP("TextEditorToolbarHandler", "Copy"), "copy", "onCopy"},
    {"copyAllItem", QT_TRANSLATE_NOOP("TextEditorToolbarHandler", "Copy All"), "my.copy.all", "copyAll"},
    {"pasteItem", QT_TRANSLATE_NOOP("TextEditorToolbarHandler", "Paste"), "paste", "paste"},
    {"pasteOverItem", QT_TRANSLATE_NOOP("TextEditorToolbarHandler", "Paste Over"), "my.paste.over", "pasteOver"},
    {"myLibraryItem", QT_TRANSLATE_NOOP("TextEditorToolbarHandler", "MyLibrary"), "my.library", "showMyLibrary"},
};

// Null for the two spaces and for unknown identifiers, which callers must handle separately.
const ToolbarItem* itemFor(const QString& identifier) {
  for (const ToolbarItem& item : items) {
    if (identifier == QLatin1String(item.identifier)) return &item;
  }
  return nullptr;
}

QString label(const ToolbarItem& item) { return TextEditorToolbarHandler::tr(item.label); }

}  // namespace

QStringList TextEditorToolbarHandler::toolbarDefaultItemIdentifiers() {
  return {"myScrubItem", spaceItem,       "copyItem", "pasteItem",    spaceItem,
          "copyAllItem", "pasteOverItem", spaceItem,  "myLibraryItem"};
}

QStringList TextEditorToolbarHandler::toolbarAllowedItemIdentifiers() {
  return {"myScrubItem",   "copyItem",        "copyAllItem", "pasteItem",
          "pasteOverItem", "myLibraryItem", flexibleSpaceItem, spaceItem};
}

QString TextEditorToolbarHandler::commandForItem(const QString& itemIdentifier) {
  const ToolbarItem* item = itemFor(itemIdentifier);
  return item != nullptr ? QString::fromLatin1(item->command) : QString();
}

std::vector<ui::ToolbarItemDescription> TextEditorToolbarHandler::allowedItemDescriptions() {
  std::vector<ui::ToolbarItemDescription> descriptions;
  for (const QString& identifier : toolbarAllowedItemIdentifiers()) {
    if (const ToolbarItem* item = itemFor(identifier)) {
      descriptions.push_back({identifier, label(*item), ui::bundledImage(QString::fromLatin1(item->image))});
    } else {
      // The allowed identifiers without a table row are the two spaces, so whatever is not the
      // fixed one is labelled as the flexible one. An identifier newly allowed needs a row in the
      // table, or it would get that label too.
      descriptions.push_back({identifier, identifier == spaceItem ? tr("Space") : tr("Flexible Space"), QIcon(), true});
    }
  }
  return descriptions;
}

TextEditorToolbarHandler::TextEditorToolbarHandler(const ui::ActionRouter& router, QObject* parent)
    : QObject(parent), router_(router), toolbar_(new QToolBar) {
  toolbar_->setObjectName(identifier);
  toolbar_->setWindowTitle(tr("Toolbar"));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setMovable(false);
  // With this policy a right click emits the signal below instead of reaching the main window,
  // whose own menu would offer to hide the toolbar.
  toolbar_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(toolbar_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    menu.addAction(tr("Customize Toolbar…"), this, &TextEditorToolbarHandler::runCustomizationPalette);
    menu.exec(toolbar_->mapToGlobal(at));
  });

  ui::ToolbarConfiguration& configuration =
      ui::ToolbarConfiguration::shared(identifier, toolbarDefaultItemIdentifiers());
  // At this point the toolbar has no window yet, so the states set here are provisional; later
  // focus and clipboard changes check them again with the real window.
  rebuild(configuration.items());
  connect(&configuration, &ui::ToolbarConfiguration::itemsChanged, this, &TextEditorToolbarHandler::rebuild);
  // The responder that takes a command follows the focus.
  connect(qApp, &QApplication::focusChanged, this, &TextEditorToolbarHandler::validateVisibleItems);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TextEditorToolbarHandler::validateVisibleItems);
}

void TextEditorToolbarHandler::validateVisibleItems() {
  if (toolbar_ == nullptr) return;
  for (QAction* action : toolbar_->actions()) {
    const QString command = action->data().toString();
    // Spaces and unknown items carry no command and keep the state they were made with.
    if (command.isEmpty()) continue;
    // The state is fresh for each action, so one answer cannot leak into the next. responderFor
    // stands first in the condition because it fills the state that is then read.
    ui::ActionResponder::State state;
    action->setEnabled(router_.responderFor(command, state, toolbar_->window()) != nullptr && state.enabled);
  }
}

TextEditorToolbarHandler::~TextEditorToolbarHandler() {
  // A window that added the toolbar is its parent and deletes it; only a toolbar never added is
  // deleted here. Without the parent test it would be taken from under its window.
  if (toolbar_ != nullptr && toolbar_->parent() == nullptr) delete toolbar_;
}

void TextEditorToolbarHandler::itemForItemIdentifier(const QString& itemIdentifier) {
  QAction* action = nullptr;
  if (itemIdentifier == spaceItem || itemIdentifier == flexibleSpaceItem) {
    auto* space = new QWidget;
    if (itemIdentifier == spaceItem) {
      space->setFixedWidth(16);
    } else {
      space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    action = toolbar_->addWidget(space);
  } else if (const ToolbarItem* item = itemFor(itemIdentifier)) {
    const QString command = QString::fromLatin1(item->command);
    action = toolbar_->addAction(ui::bundledImage(QString::fromLatin1(item->image)), label(*item));
    action->setToolTip(label(*item));
    action->setData(command);
    // The window is looked up at each trigger, not captured, because the first items are made
    // before the toolbar is added to a window.
    connect(action, &QAction::triggered, this,
            [this, command] { router_.perform(command, std::nullopt, toolbar_->window()); });
  } else {
    action = toolbar_->addAction(itemIdentifier);
  }
  action->setObjectName(itemIdentifier);
}

void TextEditorToolbarHandler::rebuild(const QStringList& identifiers) {
  if (toolbar_ == nullptr) return;
  // QToolBar::clear() removes the actions but does not delete them, so they are listed first and
  // deleted afterwards. Deleting a space's action also deletes its widget. Without this, each
  // change of layout would leave the old actions behind as children of the toolbar.
  const QList<QAction*> old = toolbar_->actions();
  toolbar_->clear();
  qDeleteAll(old);
  for (const QString& itemIdentifier : identifiers) itemForItemIdentifier(itemIdentifier);
  validateVisibleItems();
}

void TextEditorToolbarHandler::runCustomizationPalette() {
  if (toolbar_ == nullptr) return;
  auto* dialog = new ui::ToolbarCustomizeDialog(
      ui::ToolbarConfiguration::shared(identifier, toolbarDefaultItemIdentifiers()), allowedItemDescriptions(),
      toolbar_->window());
  // open() returns at once, so nobody here is left to delete the dialog; it deletes itself on
  // closing.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->open();
}

}  // namespace qv::editor
