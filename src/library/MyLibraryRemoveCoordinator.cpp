/*
 * Asks the page to confirm a removal and, once the answer arrives, runs it in a fixed order:
 * archive, remove by uuid, refresh. A missing page stops the question but not a direct removal.
 */
#include "library/MyLibraryRemoveCoordinator.h"

#include "library/LibraryBackup.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"
#include "platform/StringTable.h"

namespace qv {

String MyLibraryRemoveCoordinator::title() { return platform::localizedString(u"Remove"); }

void MyLibraryRemoveCoordinator::confirmRemove(const std::vector<EditorNavItem>& items) {
  if (!page_) return;
  // The lambda copies the items, since the answer may come after the caller's list is gone.
  page_->confirm(RemovalAlert::forItems(items), [this, items](RemovalAnswer answer) {
    if (answer.deleteChosen) remove(items, answer.backup);
  });
}

bool MyLibraryRemoveCoordinator::remove(const std::vector<EditorNavItem>& items, bool backup) {
  if (!myLibrary_) return false;
  if (backup) {
    const auto& file = myLibrary_->fileURL();
    // A library without a file address counts as a failed backup.
    if (!file || !LibraryBackup::archive(*file)) {
      platform::Log::out("The library could not be backed up, so nothing was deleted.");
      if (page_) page_->backupFailed();
      return false;
    }
  }
  std::vector<String> uuids;
  uuids.reserve(items.size());
  for (const EditorNavItem& item : items) uuids.push_back(item.uuid);
  myLibrary_->removeItems(uuids);
  if (page_) page_->refresh();
  return true;
}

}  // namespace qv
