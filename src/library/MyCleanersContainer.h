// MyCleanersContainer holds the user cleaners of a library by uuid, reads and writes the
// "cleaners" dictionary of the library file, and makes the views others need: navigation items,
// the "##Custom" group of all user cleaners, and the runnable form the engine runs.
//
// What callers may rely on:
//  - `contentsChanged` is set by every store, add, new cleaner, duplicate and effective removal,
//    and cleared only by the library (after a load or a save).
//  - `store` and `add` tell no one; `newCleaner`, `duplicate` and `remove` tell the delegate
//    (`remove` whenever unsaved changes are pending afterwards, even if it removed nothing).
//  - `load` replaces the cleaners only when every value of the dictionary is a dictionary;
//    entries the cleaner reader refuses are skipped. It answers whether everything was loaded:
//    a cleaner whose reading dropped some of its actions was not loaded whole.
//  - Lists are sorted by name in code-point order (NameOrder.h).
//
// The delegate is not owned and must outlive the container. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/NCleaner.h"
#include "library/EditorNavItem.h"
#include "library/Group.h"
#include "library/MyLibraryDelegate.h"
#include "library/QV9Cleaner.h"

namespace qv {

class MyLibrary;

class MyCleanersContainer {
 public:
  using Items = std::map<String, CleanerRecordPtr, std::less<>>;

  const Items& items() const { return items_; }
  void setDelegate(MyLibraryDelegate* delegate) { delegate_ = delegate; }
  bool contentsChanged() const { return contentsChanged_; }
  void setContentsChanged(bool changed) { contentsChanged_ = changed; }

  std::vector<EditorNavItem> navItems() const;
  Group allCleanersGroup() const;
  std::vector<String> names() const;

  void store(CleanerRecordPtr cleaner);
  void remove(const std::vector<String>& uuids);
  // A runnable form with a new runner on every call; nullptr when no cleaner has the token.
  CleanerPtr engineCleaner(const String& token) const;
  CleanerRecordPtr cleaner(const String& uuid) const;
  bool contains(const String& uuid) const { return items_.count(uuid) != 0; }
  void add(const std::vector<CleanerRecordPtr>& cleaners);
  // Returns the new cleaner's uuid. `name` is used as given (the library makes it unique).
  String newCleaner(const String& name, const String& comment);
  // Returns whether every entry was loaded (see above); nothing to load counts as everything.
  bool load(const Value::Dictionary* cleaners);
  // The cleaners of a "cleaners" dictionary whose values are all dictionaries, read one entry at a
  // time as the library file is read (so the file's tree never stands whole), in key order. A
  // cleaner whose `stored` form is given keeps its actions there until they are needed.
  class EntriesRead {
   public:
    // REQUIRES: `form` is a dictionary; `stored`, when given, reads as `form`.
    void add(String uuid, Value form, std::optional<platform::PropertyListObject> stored = std::nullopt);

   private:
    friend class MyCleanersContainer;
    Items items_;
    bool complete_ = true;
  };
  // Replaces the cleaners by those read, like `load` of their dictionary.
  bool load(EntriesRead read);
  Value::Dictionary exportDictionary() const;
  // A deep copy with a fresh uuid and the library's unique form of the name; none when no cleaner
  // has the uuid.
  std::optional<String> duplicate(const String& uuid, const MyLibrary& library);

 private:
  void tellDelegate() {
    if (delegate_) delegate_->libraryContentsChanged();
  }

  Items items_;
  MyLibraryDelegate* delegate_ = nullptr;
  bool contentsChanged_ = false;
};

// The runnable form of a user cleaner: token = uuid, its name, its comment as description, a new
// runner, and the cleaner itself. nullptr without a cleaner.
CleanerPtr makeNCleaner(const CleanerRecordPtr& cleaner);

}  // namespace qv
