// QVPrefsViewController is one pane of a preferences window: it names itself (`keyName`), labels
// itself and supplies its toolbar icon; the window (QVPreferencesController) knows nothing about
// the settings a pane edits.
//
// What callers may rely on:
//  - The pane's controls are built by viewDidLoad, once, the first time the window shows the pane
//    (ensureViewLoaded); before that the pane is an empty widget.
//  - The window resizes to the pane's size hint (at least 500 wide, the height following the
//    width for panes with wrapped text) when it shows the pane.
//  - commitEditing answers whether the pane may be left (and the window closed); the base agrees.
//  - itemImage is the desktop theme's icon for `imageName11` (unless the user default
//    "DevelopDisableNonSystemPrefIcons" is on), else the theme's icon named `imageName`, else the
//    style's icon the pane names in `fallbackIcon`.
//
// Main thread only.
#pragma once

#include <QIcon>
#include <QStyle>
#include <QWidget>
#include <optional>

namespace qv::app {

class QVPrefsViewController : public QWidget {
  Q_OBJECT

 public:
  explicit QVPrefsViewController(QWidget* parent = nullptr);

  virtual QString keyName() const { return QStringLiteral("override_me"); }
  virtual QString itemLabel() const { return keyName(); }
  virtual QString imageName() const { return QStringLiteral("prefs_") + keyName() + QStringLiteral("_icon"); }
  // A system symbol name ("gearshape"); none by default.
  virtual std::optional<QString> imageName11() const { return std::nullopt; }
  QIcon itemImage() const;
  virtual QString prefIdentifier() const { return keyName(); }
  virtual bool hasResizeableWidth() const { return false; }
  virtual bool hasResizeableHeight() const { return false; }
  virtual bool useWindowSuffix() const { return false; }
  // The toolbar item identifier; the keyName until set.
  QString itemIdentifier() const { return itemIdentifier_.isEmpty() ? keyName() : itemIdentifier_; }
  void setItemIdentifier(const QString& identifier) { itemIdentifier_ = identifier; }

  virtual bool commitEditing() { return true; }
  virtual void windowDidResignKey() {}
  // Sent each time the window becomes active: panes that offer lists read them again.
  virtual void updateArrays() {}

  void ensureViewLoaded();
  bool isViewLoaded() const { return viewLoaded_; }

 protected:
  // Builds the pane's controls; called once by ensureViewLoaded.
  virtual void viewDidLoad() {}
  // The style's icon when the theme has none for the pane.
  virtual QStyle::StandardPixmap fallbackIcon() const { return QStyle::SP_FileDialogDetailedView; }

 private:
  QString itemIdentifier_;
  bool viewLoaded_ = false;
};

}  // namespace qv::app
