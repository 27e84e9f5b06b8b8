// QVCleanMenuDelegate builds the application's Clean menu: a "Library" heading and a separator,
// then the entries of the client data's "##Library" group sorted by name (NameOrder.h; stable, so
// equal names keep their group order). A cleaner becomes an item that applies its token, a
// separator a separator; labels are left out. Without client data only the heading and the
// separator show.
//
// Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "app/QVMenuDelegateBase.h"
#include "engine/EngineLibrary.h"

namespace qv::app {

class QVCleanMenuDelegate final : public QVMenuDelegateBase {
  Q_OBJECT

 public:
  // The entries of the library group, in group order (the shared client facade's, in the app).
  using LibraryItems = std::function<std::vector<GroupItem>()>;

  QVCleanMenuDelegate(QMenu& menu, TargetFinder targetTextView, LibraryItems libraryItems, QObject* parent = nullptr);

 protected:
  void build(QMenu& menu) override;

 private:
  LibraryItems libraryItems_;
};

}  // namespace qv::app
