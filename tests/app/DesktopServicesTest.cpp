// The application built as quorvane-app builds it (the desktop's owner, the library window port,
// the delegate and the standard windows with their first window) and torn down, twice in one
// process: the second application reaches only its own objects, and the first leaves no window.
#include "app/DesktopServices.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/DesktopWindows.h"
#include "app/QVAppDelegate.h"
#include "app/SharedLibraryWindow.h"
#include "client/ClientTestSupport.h"
#include "client/QVClient.h"
#include "editor/find/QVTextFindHistory.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "support/ScopedServices.h"

namespace qv::app {
namespace {

// The top-level widgets that exist now.
QSet<QWidget*> topLevelWidgets() {
  const QWidgetList widgets = QApplication::topLevelWidgets();
  return QSet<QWidget*>(widgets.begin(), widgets.end());
}

TEST(DesktopServices, TheApplicationBuildsAndTearsDownTwiceWithFreshObjects) {
  const QSet<QWidget*> before = topLevelWidgets();
  for (const int build : {1, 2}) {
    SCOPED_TRACE(build);
    test::ScopedServices services;
    services->groupDefaults = platform::UserDefaults::inMemory();  // each build has its own settings
    platform::Pasteboard::setGeneral(platform::Pasteboard::unique());
    {
      DesktopServices desktopServices;
      services.startBuiltinEngine();
      QVClient::shared()->update(test::sampleSharedData());
      SharedLibraryWindow libraryWindow;
      QVAppDelegate delegate(libraryWindow, [] {});
      delegate.applicationWillFinishLaunching({u"app"});
      DesktopWindows windows({.delegate = &delegate, .showPreferencesWindow = {}, .iconOfTheDay = {}, .showSpecialDayIcons = {}});
      windows.startStandard(false);
      QApplication::processEvents();

      bool shown = false;
      for (QWidget* widget : topLevelWidgets() - before) shown = shown || widget->isVisible();
      EXPECT_TRUE(shown) << "the first window";
      // What the first build changed is not seen through an object it left behind.
      EXPECT_EQ(QVClient::shared()->settings(), services->groupDefaults);
      editor::QVTextFindHistory& history = editor::QVTextFindHistory::shared();
      EXPECT_TRUE(history.list().empty());
      editor::QVTextFindParams search;
      search.findValue = u"searched in build " + String(build == 1 ? u"1" : u"2");
      history.addFindHistoryItem(search);
      ASSERT_EQ(history.list().size(), 1u);

      windows.shutdown();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(topLevelWidgets() - before, QSet<QWidget*>()) << "windows left behind";
    platform::Pasteboard::setGeneral(nullptr);
  }
}

}  // namespace
}  // namespace qv::app
