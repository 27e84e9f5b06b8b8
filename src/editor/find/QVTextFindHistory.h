// QVTextFindHistory keeps the last 25 searches, one per find text, as find-parameters dictionaries
// (QVTextFindParams) under the user default "AppSearchHistory", oldest first.
//
// What callers may rely on:
//  - After every addition the stored array holds at most 25 entries and no two with the same find
//    text (compared exactly: "Foo" and "foo" are two entries); the newest is last. An entry without
//    a "find" text counts as having the empty one.
//  - The store is read again before each addition, so several histories over one store agree.
//  - A missing or mistyped "AppSearchHistory" reads as an empty history.
// Main thread only.
#pragma once

#include <memory>

#include "editor/find/QVTextFindParams.h"
#include "platform/String.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"

namespace qv::editor {

class QVTextFindHistory {
 public:
  static constexpr size_t MaximumCount = 25;

  // Over `defaults`; null means the application's standard store at the time of each use. Reads
  // the stored list.
  explicit QVTextFindHistory(std::shared_ptr<platform::UserDefaults> defaults = nullptr);

  // The application's history (ui_platform/SharedObject.h), over the standard store.
  static QVTextFindHistory& shared();

  static StringView preferencesKey() { return u"AppSearchHistory"; }

  // Removes the key from the store; list() keeps its entries until the next read.
  void clearAll();
  void readFromPreferences();
  void writeToPreferences();
  void addFindHistoryItem(const QVTextFindParams& item);

  // Oldest first, as stored.
  const Value::Array& list() const { return list_; }
  // Newest first; no re-read.
  Value::Array itemsArray() const;

 private:
  platform::UserDefaults& defaults() const;

  std::shared_ptr<platform::UserDefaults> defaults_;
  Value::Array list_;
};

}  // namespace qv::editor
