// QVPickCleaner is the pick palette: a small floating window that lets the user choose a cleaner
// from a group and hands the chosen token back to whoever asked (the client facade's delegate,
// QVClientAppDelegate::PickList).
//
// What callers may rely on:
//  - `showPickList` blocks in a modal session until the user answers, and answers the accepted
//    row's list token (a cleaner's token, "#LABEL:" or "#SPACER") or "#CANCEL" when the user
//    cancels or accepts without a row. Timers and sockets of the event loop keep running.
//  - A showing with a start group starts at that group (by name or id); without one, the first
//    showing starts at the localised Standard group and later ones keep the group shown last.
//  - Every showing starts in the search field, the last search selected so that typing replaces
//    it. Return there (the Select button's key) takes the selected row, which a search sets to the
//    first cleaner it finds.
//  - A call made while the palette is already up (say, a second request arriving over the command
//    channel) answers "#CANCEL" at once and leaves the first showing alone.
//  - The window floats above normal windows and has no close, minimise or zoom button. On X11 it
//    is raised and activated, and once it is answered the window manager is asked to activate
//    the window that was active before it showed (ui::X11ActiveWindow). Where the window system
//    refuses both (Wayland) it appears as a normal dialog and gives nothing back.
//
// Main thread only. The client must outlive the palette.
#pragma once

#include <QDialog>
#include <optional>

#include "client/QVClient.h"
#include "ui_platform/QVCleanerListViewDelegate.h"

class QPushButton;

namespace qv::ui {
class QVCleanerListViewController;
}

namespace qv::app {

class QVPickCleaner : public QDialog, private ui::QVCleanerListViewDelegate {
  Q_OBJECT

 public:
  explicit QVPickCleaner(QVClient& client, QWidget* parent = nullptr);

  // The application's palette (DesktopServices.h), over its client facade, made on first use.
  static String showPickListWithStart(const std::optional<String>& startGroup);

  String showPickList(const std::optional<String>& startGroup);

  ui::QVCleanerListViewController& listController() const { return *listController_; }
  const std::optional<String>& startGroup() const { return startGroup_; }

 public slots:
  // Accepts the list's selected row; with none the answer stays "#CANCEL".
  void selectCleaner();
  // Accepts the list's row `row` (the double-clicked one).
  void doubleClicked(int row);
  void cancel();

 private:
  // Accepts a token the list reports itself.
  void didChooseCleaner(const String& token, const String& name, const String& desc) override;
  void acceptRow(int row);

  ui::QVCleanerListViewController* listController_;
  String selectedCleaner_;
  std::optional<String> startGroup_;
  bool showing_ = false;
};

}  // namespace qv::app
