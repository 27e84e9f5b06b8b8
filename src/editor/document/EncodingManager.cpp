/*
 * Keeps one cached list of encoding numbers and derives the rows of a pop-up from it.
 * `enabledEncodings` fills the cache on first use, from the preferences or else from the defaults.
 * Each edit changes the cache first and then calls `noteEncodingListChange`, because observers of
 * the notice read the list back through the manager. The static functions touch no state of the
 * manager.
 */
#include "editor/document/EncodingManager.h"

#include <algorithm>
#include <cstdio>

#include "helpers/QVPreferences.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "platform/TextEncodings.h"
#include "ui_platform/SharedObject.h"

namespace qv::editor {

using platform::TextEncodings;

namespace {

bool contains(const std::vector<uint32_t>& list, uint32_t encoding) {
  return std::find(list.begin(), list.end(), encoding) != list.end();
}

// The stored list; nothing while the key holds no array.
std::optional<std::vector<uint32_t>> storedEncodings() {
  // An empty array, or one without a usable entry, still counts as stored and gives an empty list.
  // A list the user cleared therefore does not turn back into the defaults.
  auto stored = QVPreferences::arrayForKey(kEncodingsDefaultsKey);
  if (!stored) return std::nullopt;
  std::vector<uint32_t> encodings;
  for (const Value& item : *stored) {
    if (!item.isInteger()) continue;
    const uint64_t number = item.unsignedOr(TextEncodings::NoEncoding);
    // The range is tested in 64 bits before the cast: 0x100000001 would otherwise narrow to 1 and
    // pass for another encoding.
    if (number < TextEncodings::NoEncoding && TextEncodings::withNumber(static_cast<uint32_t>(number)))
      encodings.push_back(static_cast<uint32_t>(number));
  }
  return encodings;
}

}  // namespace

EncodingManager& EncodingManager::sharedInstance() { return ui::SharedObject<EncodingManager>::current("encoding list"); }

std::vector<uint32_t> EncodingManager::allAvailableStringEncodings() {
  std::vector<uint32_t> numbers;
  for (const auto* encoding : TextEncodings::available()) numbers.push_back(encoding->number);
  return numbers;
}

std::vector<uint32_t> EncodingManager::defaultEncodings() {
  static constexpr uint32_t kDefaultCoreNumbers[] = {0x100, 0x8000100, 0x0, 0x500, 0x1,
                                                     0xA01, 0x2,       0x3, 0x19,  0x632};
  std::vector<uint32_t> numbers;
  for (uint32_t core : kDefaultCoreNumbers) {
    // The list is written in core numbers but returned in the table's own; a core number the table
    // lacks is dropped.
    if (const auto* encoding = TextEncodings::withCoreNumber(core)) numbers.push_back(encoding->number);
  }
  const uint32_t cString = TextEncodings::defaultCStringEncoding().number;
  if (!contains(numbers, cString)) numbers.push_back(cString);
  return numbers;
}

String EncodingManager::nameOfEncoding(uint32_t encoding) {
  if (const auto* entry = TextEncodings::withNumber(encoding)) return fromUtf8(entry->name);
  char hex[16];
  // "0x", at most eight digits and the terminator take 11 bytes, so the buffer cannot be too
  // short.
  std::snprintf(hex, sizeof hex, "0x%X", encoding);
  return fromUtf8(hex);
}

EncodingPopUpContents EncodingManager::popUpContents(const std::vector<uint32_t>& list, uint32_t encoding,
                                                     bool withDefaultEntry) {
  EncodingPopUpContents contents;
  auto& items = contents.items;
  if (withDefaultEntry) {
    items.push_back({EncodingPopUpItem::Kind::Automatic, platform::localizedString(u"Automatic"),
                     TextEncodings::NoEncoding, -1});
  }
  // A copy, so that the row added for `encoding` stays out of the caller's list.
  std::vector<uint32_t> shown = list;
  if (!withDefaultEntry && encoding != TextEncodings::NoEncoding && !contains(shown, encoding))
    shown.push_back(encoding);
  for (uint32_t number : shown) {
    // The size before the push is the index the row is about to get. With "Automatic" first and
    // the list {4, 10}, encoding 10 is met at size 2 and selects row 2. Without a match the index
    // stays 0.
    if (number == encoding) contents.selectedIndex = static_cast<int>(items.size());
    items.push_back({EncodingPopUpItem::Kind::Encoding, nameOfEncoding(number), number, 0});
  }
  if (!items.empty()) items.push_back({EncodingPopUpItem::Kind::Separator, {}, 0, 0});
  items.push_back({EncodingPopUpItem::Kind::Customize, platform::localizedString(u"Customize Encodings List\u2026"), 0, 0});
  return contents;
}

const std::vector<uint32_t>& EncodingManager::enabledEncodings() {
  // The reference returned below points into the cache, so a caller that needs the list across an
  // edit must copy it.
  if (!encodings_) encodings_ = storedEncodings().value_or(defaultEncodings());
  return *encodings_;
}

void EncodingManager::setEnabledEncodings(std::vector<uint32_t> encodings) {
  std::erase(encodings, TextEncodings::NoEncoding);
  encodings_ = std::move(encodings);
  noteEncodingListChange(true, true);
}

void EncodingManager::clearAll() { setEnabledEncodings({}); }

void EncodingManager::selectAll() { setEnabledEncodings(allAvailableStringEncodings()); }

void EncodingManager::revertToDefault() {
  // Both the cache and the key must go before the reload: a filled cache would not be read again,
  // and a remaining key would bring the old list back.
  encodings_.reset();
  QVPreferences::removeObjectForKey(kEncodingsDefaultsKey);
  enabledEncodings();
  // Nothing is written, as that would store the defaults under the key just removed.
  noteEncodingListChange(false, true);
}

void EncodingManager::noteEncodingListChange(bool write, bool post) {
  if (write) {
    Value::Array stored;
    // Written before the notice is posted, so an observer that reads the preferences finds the new
    // list.
    for (uint32_t number : enabledEncodings()) stored.emplace_back(uint64_t{number});
    QVPreferences::setObject(Value(std::move(stored)), kEncodingsDefaultsKey);
  }
  if (post) platform::NotificationCenter::defaultCenter().post(String(kEncodingsListChangedNotification));
}

}  // namespace qv::editor
