// Page coordinators for the library window's tests: every page the window asks its factory for is
// a FakePageCoordinator that logs what the window does with it ("start <id>", "finish <id>",
// "page gone <id>") and pushes a plain page. Cleaner pages add "PreviewItem" to the toolbar and
// write their cleaner back on finish once `edited`, as the cleaner editor does; pages answer title clicks and log renames;
// the import page takes files. Also relays the library's change notice as the engine's groups
// notice, which the outline follows.
#pragma once

#include <QLabel>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/QuorvaneEngine.h"
#include "library/MyLibrary.h"
#include "library_window/LibraryImportTarget.h"
#include "library_window/MyLibraryEditorCoordinator.h"
#include "platform/NotificationCenter.h"
#include "ui_platform/QVNavigationController.h"
#include "ui_platform/QtString.h"

namespace qv::test {

using EventLog = std::vector<String>;

class FakePage : public QLabel {
 public:
  FakePage(String id, EventLog& log) : QLabel(ui::toQString(id)), id_(std::move(id)), log_(log) {}
  ~FakePage() override { log_.push_back(u"page gone " + id_); }

 private:
  String id_;
  EventLog& log_;
};

class FakePreviewPage : public FakePage, public ui::CustomToolbarItems, public ui::NavItemPreviewable {
 public:
  using FakePage::FakePage;
  std::vector<String> toolbarItemIdentifiers() const override { return {u"PreviewItem"}; }
  void preview(QWidget*) override { ++previews; }
  int previews = 0;
};

class FakePageCoordinator : public ui::Coordinator,
                            public ui::NavItemTitleClickable,
                            public library_window::LibraryImportTarget,
                            public ui::NavItemRenamable {
 public:
  FakePageCoordinator(EditorNavType type, String id, const library_window::PageContext& context, EventLog& log)
      : type_(type), id_(std::move(id)), context_(context), log_(log) {}

  void start() override {
    log_.push_back(u"start " + id_);
    QWidget* page = type_ == EditorNavType::cleaner ? new FakePreviewPage(id_, log_) : new FakePage(id_, log_);
    context_.navigationController.push(page, ui::QVNavigationController::AnimationStyle::None);
  }
  void finish() override {
    log_.push_back(u"finish " + id_);
    // An editor that changed its cleaner stores it again under its uuid.
    if (auto library = context_.myLibrary.lock(); library && edited) {
      CleanerRecordPtr cleaner = QV9Cleaner::make();
      cleaner->setUuid(id_);
      cleaner->setName(u"Written back");
      library->update(cleaner);
    }
  }
  String title() const override { return u"Page " + id_; }
  void titleClicked(QWidget*) override { log_.push_back(u"title clicked " + id_); }
  void rename(const String& name) override { log_.push_back(u"rename " + id_ + u" " + name); }
  void importFiles(const std::vector<std::filesystem::path>& files) override {
    for (const auto& file : files) log_.push_back(u"import " + ui::fromQString(QString::fromStdString(file.string())));
  }

  bool edited = false;

 private:
  EditorNavType type_;
  String id_;
  library_window::PageContext context_;
  EventLog& log_;
};

inline library_window::PageCoordinatorFactory fakePages(EventLog& log) {
  return [&log](EditorNavType type, const String& id, const library_window::PageContext& context) {
    return std::make_unique<FakePageCoordinator>(type, id, context, log);
  };
}

class GroupsChangedRelay {
 public:
  GroupsChangedRelay()
      : observation_(platform::NotificationCenter::defaultCenter().addObserver(
            String(LibraryDidChangeNotification), [](const platform::Notification&) {
              platform::NotificationCenter::defaultCenter().post(String(GroupsChangedLocalNotification));
            })) {}

 private:
  platform::NotificationCenter::Observation observation_;
};

}  // namespace qv::test
