/*
 * The constructor turns a list of identifiers into toolbar items, asking the delegate for the
 * extra identifiers, the split view and whether the title is clickable. Buttons and the title then
 * report back through private handlers that pass the sender widget to the delegate. A tracker
 * object keeps one spacer as wide as needed to align the title with the page. Replacing the
 * delegate later redirects the actions but leaves the built items as they are.
 */
#include "library_window/MyLibraryToolbarHandler.h"

#include <QEvent>
#include <QSplitter>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

#include "platform/StringTable.h"
#include "ui_platform/QtString.h"
#include "ui_platform/ToolbarItems.h"

namespace qv::library_window {

namespace {

QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

// Keeps the width of `spacer` such that its right edge stands at the split view's first divider,
// so that what follows it in the toolbar starts where the page does.
class DividerTracker : public QObject {
 public:
  // The spacer is the tracker's parent, so the tracker is deleted with it and the reference stays
  // valid. The split view has its own lifetime, hence the guarded pointer.
  DividerTracker(QWidget& spacer, QSplitter& splitView) : QObject(&spacer), spacer_(spacer), splitView_(&splitView) {
    // This signal covers dragging the divider; the two event filters cover layout changes that
    // move either side without a drag.
    connect(&splitView, &QSplitter::splitterMoved, this, &DividerTracker::update);
    splitView.installEventFilter(this);
    spacer.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) update();
    // Returning false lets the watched widget handle the event as usual; true would swallow its
    // resizes.
    return false;
  }

 private:
  void update() {
    // Without a second pane there is no divider to follow, and a spacer outside a toolbar has no
    // meaningful position yet.
    if (!splitView_ || splitView_->count() < 2 || !spacer_.parentWidget()) return;
    const QWidget* content = splitView_->widget(1);
    // Both positions are taken in window coordinates so that they can be subtracted. With the page
    // at 220 and the spacer at 48, the width is 172. With the page at 0 the difference is
    // negative, and the width becomes 0.
    const int divider = content->mapTo(splitView_->window(), QPoint(0, 0)).x();
    const int left = spacer_.mapTo(spacer_.window(), QPoint(0, 0)).x();
    const int width = std::max(0, divider - left);
    // A new width raises a resize event that leads back here; the comparison ends that second
    // pass.
    if (spacer_.width() != width) spacer_.setFixedWidth(width);
  }

  QWidget& spacer_;
  QPointer<QSplitter> splitView_;
};

}  // namespace

// The toolbar is made without a parent, so the handler owns it until a window takes it. The
// delegate must be ready to answer during this constructor.
MyLibraryToolbarHandler::MyLibraryToolbarHandler(LibraryToolbarDelegate* delegate, QObject* parent)
    : QObject(parent), delegate_(delegate), toolbar_(new QToolBar) {
  toolbar_->setObjectName(QStringLiteral("my.library.toolbar"));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolbar_->toggleViewAction()->setEnabled(false);  // no customisation
  const QStringList identifiers = defaultItemIdentifiers(delegate);
  for (qsizetype i = 0; i < identifiers.size(); ++i) {
    // The tracking separator already reaches the divider: a flexible space before it would only
    // push the title off the divider.
    const bool beforeTracking = i + 1 < identifiers.size() && identifiers[i + 1] == QLatin1String(TrackingSplitItem);
    // In the default list the space at index 1 stands before the tracking item and gets zero
    // width, while the one at index 4 stays flexible and pushes the extra items to the far end.
    QAction* item = identifiers[i] == QLatin1String(FlexibleSpaceItem) && beforeTracking ? makeSpace(identifiers[i], false)
                                                                                         : itemForIdentifier(identifiers[i]);
    // A tracking item is null when there is no split view, and is left out.
    if (item) toolbar_->addAction(item);
  }
}

// A window that took the toolbar may have deleted it already; the guarded pointer is then null,
// and deleting null does nothing.
MyLibraryToolbarHandler::~MyLibraryToolbarHandler() { delete toolbar_.data(); }

QStringList MyLibraryToolbarHandler::defaultItemIdentifiers(const LibraryToolbarDelegate* delegate) {
  QStringList identifiers{ToggleSidebarItem, FlexibleSpaceItem, TrackingSplitItem, TitleItem, FlexibleSpaceItem};
  if (delegate) identifiers += delegate->customItems();
  return identifiers;
}

QStringList MyLibraryToolbarHandler::allowedItemIdentifiers() {
  return {ToggleSidebarItem, AddItem, AddToFavoritesItem, TitleItem, PreviewItem, FlexibleSpaceItem, SpaceItem};
}

TitleItemViewController& MyLibraryToolbarHandler::titleViewController() {
  // Made on first use and then shared, so callers and the title item work on the same view. The
  // toolbar is its parent.
  if (!titleViewController_) titleViewController_ = new TitleItemViewController(toolbar_);
  return *titleViewController_;
}

QAction* MyLibraryToolbarHandler::itemForIdentifier(const QString& identifier) {
  if (identifier == QLatin1String(AddItem))
    return makeButtonItem(identifier, localized(u"add-item"), QStringLiteral("plus"), &MyLibraryToolbarHandler::onAddItem);
  if (identifier == QLatin1String(AddToFavoritesItem))
    return makeButtonItem(identifier, localized(u"add-favorites"), QStringLiteral("star"),
                          &MyLibraryToolbarHandler::onToggleFavorite);
  if (identifier == QLatin1String(TitleItem)) return makeTitleItem();
  if (identifier == QLatin1String(PreviewItem))
    return makeButtonItem(identifier, localized(u"Preview Cleaner"), QStringLiteral("eye"), &MyLibraryToolbarHandler::onPreview);
  if (identifier == QLatin1String(TrackingSplitItem)) {
    QSplitter* splitView = delegate_ ? delegate_->splitView() : nullptr;
    return splitView ? makeTrackingItem(*splitView) : nullptr;
  }
  if (identifier == QLatin1String(ToggleSidebarItem))
    return makeButtonItem(identifier, localized(u"Leading Sidebar"), QStringLiteral("sidebar.leading"),
                          &MyLibraryToolbarHandler::onToggleSidebar);
  if (identifier == QLatin1String(FlexibleSpaceItem)) return makeSpace(identifier, true);
  if (identifier == QLatin1String(SpaceItem)) return makeSpace(identifier, false);
  // An identifier with no case above becomes a bare action that carries just its name, so a page's
  // extra item still takes a place in the toolbar.
  auto* plain = new QAction(toolbar_);
  plain->setObjectName(identifier);
  return plain;
}

QAction* MyLibraryToolbarHandler::makeButtonItem(const QString& identifier, const QString& label, const QString& symbol,
                                                 void (MyLibraryToolbarHandler::*action)(QWidget*)) {
  auto* button = new QToolButton;
  button->setIcon(ui::toolbarImage(symbol));
  button->setAutoRaise(true);
  button->setIconSize(QSize(20, 20));
  // The button is captured so that the handler gets it as sender, for instance as an anchor. With
  // this as the context, the connection ends when the handler is destroyed.
  connect(button, &QToolButton::clicked, this, [this, button, action] { (this->*action)(button); });
  return ui::makeToolbarItem(identifier, label, label, button, toolbar_);
}

QAction* MyLibraryToolbarHandler::makeTitleItem() {
  TitleItemViewController& title = titleViewController();
  title.setUpdateAction([this](ClickableTextField* field) { onTitleClicked(field); });
  // Asked once, while the item is built; a later change has to be set on the title view itself.
  title.setTitleClickable(delegate_ && delegate_->isTitleClickable());
  const QString label = localized(u"Title");
  return ui::makeToolbarItem(QString::fromLatin1(TitleItem), label, label, &title, toolbar_);
}

QAction* MyLibraryToolbarHandler::makeTrackingItem(QSplitter& splitView) {
  auto* spacer = new QWidget;
  spacer->setObjectName(QString::fromLatin1(TrackingSplitItem));
  // The width starts at zero and grows at the tracker's first update.
  spacer->setFixedWidth(0);
  // The selector repeats the text of the TrackingSplitItem constant, which is the object name set
  // above. If the two differ, the separator line disappears.
  spacer->setStyleSheet(QStringLiteral("#TrackingSplitItem { border-right: 1px solid palette(midlight); }"));
  new DividerTracker(*spacer, splitView);
  return ui::makeToolbarItem(QString::fromLatin1(TrackingSplitItem), QString(), QString(), spacer, toolbar_);
}

QAction* MyLibraryToolbarHandler::makeSpace(const QString& identifier, bool flexible) {
  auto* space = new QWidget;
  if (flexible)
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  else
    space->setFixedWidth(identifier == QLatin1String(SpaceItem) ? 8 : 0);
  auto* item = new QWidgetAction(toolbar_);
  item->setObjectName(identifier);
  item->setDefaultWidget(space);
  return item;
}

void MyLibraryToolbarHandler::onToggleSidebar(QWidget* sender) {
  if (delegate_) delegate_->toggleSidebar(sender);
}
void MyLibraryToolbarHandler::onTitleClicked(QWidget* sender) {
  if (delegate_) delegate_->titleClicked(sender);
}
void MyLibraryToolbarHandler::onAddItem(QWidget* sender) {
  if (delegate_) delegate_->addItem(sender);
}
void MyLibraryToolbarHandler::onToggleFavorite(QWidget* sender) {
  if (delegate_) delegate_->toggleFavorite(sender);
}
void MyLibraryToolbarHandler::onPreview(QWidget* sender) {
  if (delegate_) delegate_->preview(sender);
}

}  // namespace qv::library_window
