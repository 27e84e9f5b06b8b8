/*
 * Keeps the search list in memory and copies it to and from user defaults as a whole. An addition
 * is a full cycle of read, change and write, so entries stored meanwhile by another history are
 * kept.
 */
#include "editor/find/QVTextFindHistory.h"

#include <algorithm>
#include <utility>

#include "ui_platform/SharedObject.h"

namespace qv::editor {

QVTextFindHistory::QVTextFindHistory(std::shared_ptr<platform::UserDefaults> defaults)
    : defaults_(std::move(defaults)) {
  readFromPreferences();
}

QVTextFindHistory& QVTextFindHistory::shared() { return ui::SharedObject<QVTextFindHistory>::current("find history"); }

platform::UserDefaults& QVTextFindHistory::defaults() const {
  return defaults_ ? *defaults_ : *platform::UserDefaults::standard();
}

void QVTextFindHistory::clearAll() { defaults().remove(preferencesKey()); }

void QVTextFindHistory::readFromPreferences() { list_ = defaults().array(preferencesKey()); }

void QVTextFindHistory::writeToPreferences() { defaults().set(preferencesKey(), Value(list_)); }

void QVTextFindHistory::addFindHistoryItem(const QVTextFindParams& item) {
  readFromPreferences();
  // Dropping the older entry before appending moves a repeated search to the newest place instead
  // of storing it twice.
  std::erase_if(list_, [&](const Value& entry) {
    return QVTextFindParams::findValueFromDictionary(entry) == item.findValue;
  });
  list_.push_back(item.dictionary());
  // Trims from the front, where the oldest are: 26 entries lose one, and a longer stored list is
  // cut to 25 too.
  if (list_.size() > MaximumCount)
    list_.erase(list_.begin(), list_.begin() + static_cast<std::ptrdiff_t>(list_.size() - MaximumCount));
  writeToPreferences();
}

Value::Array QVTextFindHistory::itemsArray() const { return Value::Array(list_.rbegin(), list_.rend()); }

}  // namespace qv::editor
