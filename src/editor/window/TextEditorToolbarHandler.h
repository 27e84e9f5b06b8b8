// TextEditorToolbarHandler makes and serves the editor toolbar "text.editor.toolbar" that every
// editor window shows: My Scrub, Copy, Copy All, Paste, Paste Over and My Library, with spaces.
//
// What callers may rely on:
//  - The toolbar's actions, in order, are named by their item identifiers (QAction::objectName:
//    "myScrubItem", "space", "copyItem", ...), and show their label as text and tool tip, under the
//    bundled image of the item.
//  - A triggered item sends its command ("myScrub", "onCopy", "copyAll", "paste", "pasteOver",
//    "showMyLibrary") to the first responder through the router, as a menu item would; the text
//    view takes the first five, the application the last. An item is enabled only while a
//    responder takes its command, as checked whenever the focus moves, the clipboard changes or
//    the layout changes.
//  - The layout is the shared toolbar configuration of "text.editor.toolbar"
//    (ToolbarConfiguration.h): customising it in one window rebuilds the toolbar of every window.
//    An identifier outside the items table shows as a plain item named by it, which does nothing.
//
// REQUIRES: a QApplication; the router outlives the handler. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QToolBar>

#include <vector>

#include "ui_platform/ActionRouter.h"
#include "ui_platform/ToolbarCustomizeDialog.h"

namespace qv::editor {

class TextEditorToolbarHandler : public QObject {
  Q_OBJECT

 public:
  static inline const QString identifier = QStringLiteral("text.editor.toolbar");
  static inline const QString spaceItem = QStringLiteral("space");
  static inline const QString flexibleSpaceItem = QStringLiteral("flexibleSpace");

  static QStringList toolbarDefaultItemIdentifiers();
  static QStringList toolbarAllowedItemIdentifiers();
  // The command an item sends; empty for the spaces and unknown identifiers.
  static QString commandForItem(const QString& itemIdentifier);

  explicit TextEditorToolbarHandler(const ui::ActionRouter& router, QObject* parent = nullptr);
  ~TextEditorToolbarHandler() override;

  // The toolbar; a window that adds it takes it over (it is deleted with the window).
  QToolBar* toolbar() const { return toolbar_; }

  // The allowed items with their labels and images, as the customise dialog lists them.
  static std::vector<ui::ToolbarItemDescription> allowedItemDescriptions();

 public slots:
  // Opens the customise dialog over the toolbar's window (window-modal).
  void runCustomizationPalette();
  void validateVisibleItems();

 private:
  void itemForItemIdentifier(const QString& itemIdentifier);
  void rebuild(const QStringList& items);

  const ui::ActionRouter& router_;
  QPointer<QToolBar> toolbar_;
};

}  // namespace qv::editor
