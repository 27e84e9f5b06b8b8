// MyLibraryToolbarHandler makes the library window's toolbar: the sidebar toggle, a separator that
// follows the split view's divider, the title of the shown page, then the extra items the page asks
// for (the delegate's `customItems`). Items are QActions named by their identifiers ("ToggleSidebar",
// "TrackingSplitItem", "TitleItem", "PreviewItem"; flexible spaces are "NSToolbarFlexibleSpaceItem").
//
// What callers may rely on:
//  - The items are fixed when the handler is made: a different set of extra items needs a new
//    handler, never an insertion.
//  - Every item's action goes to the delegate; without one it does nothing.
//  - The handler deletes its toolbar when it goes, also after a window has taken it.
//
// Main thread only. The delegate must outlive the handler or be reset first.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QToolBar>

#include "library_window/TitleItemViewController.h"

class QSplitter;

namespace qv::library_window {

inline constexpr char ToggleSidebarItem[] = "ToggleSidebar";
inline constexpr char TrackingSplitItem[] = "TrackingSplitItem";
inline constexpr char TitleItem[] = "TitleItem";
inline constexpr char PreviewItem[] = "PreviewItem";
inline constexpr char AddItem[] = "AddItem";
inline constexpr char AddToFavoritesItem[] = "AddToFavorites";
inline constexpr char FlexibleSpaceItem[] = "NSToolbarFlexibleSpaceItem";
inline constexpr char SpaceItem[] = "NSToolbarSpaceItem";

// What the toolbar asks of the window's coordinator.
class LibraryToolbarDelegate {
 public:
  virtual ~LibraryToolbarDelegate() = default;
  virtual void toggleSidebar(QWidget* sender) = 0;
  virtual void titleClicked(QWidget* sender) = 0;
  virtual bool isTitleClickable() const = 0;
  virtual void preview(QWidget* sender) = 0;
  virtual QSplitter* splitView() const = 0;
  virtual QStringList customItems() const = 0;
  virtual void addItem(QWidget* sender) = 0;
  virtual void toggleFavorite(QWidget* sender) = 0;
};

class MyLibraryToolbarHandler : public QObject {
  Q_OBJECT

 public:
  // Builds the toolbar ("my.library.toolbar", icons only, not movable) from the delegate of the
  // moment; null gives the default items alone.
  explicit MyLibraryToolbarHandler(LibraryToolbarDelegate* delegate, QObject* parent = nullptr);
  ~MyLibraryToolbarHandler() override;

  static QStringList defaultItemIdentifiers(const LibraryToolbarDelegate* delegate);
  static QStringList allowedItemIdentifiers();

  QToolBar* toolbar() const { return toolbar_; }
  TitleItemViewController& titleViewController();
  void setDelegate(LibraryToolbarDelegate* delegate) { delegate_ = delegate; }

 private:
  QAction* itemForIdentifier(const QString& identifier);
  QAction* makeButtonItem(const QString& identifier, const QString& label, const QString& symbol,
                          void (MyLibraryToolbarHandler::*action)(QWidget*));
  QAction* makeTitleItem();
  QAction* makeTrackingItem(QSplitter& splitView);
  QAction* makeSpace(const QString& identifier, bool flexible);

  void onToggleSidebar(QWidget* sender);
  void onTitleClicked(QWidget* sender);
  void onAddItem(QWidget* sender);
  void onToggleFavorite(QWidget* sender);
  void onPreview(QWidget* sender);

  LibraryToolbarDelegate* delegate_;
  QPointer<QToolBar> toolbar_;
  QPointer<TitleItemViewController> titleViewController_;
};

}  // namespace qv::library_window
