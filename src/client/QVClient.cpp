/*
 * Holds the process's shared client and passes each request on: lookups to the client data,
 * cleaning and the pick list to the delegate. A load fills the client data first and then
 * announces the change, and a group change can trigger that load once following has been switched
 * on.
 */
#include "client/QVClient.h"

#include <utility>

#include "client/TextEncodingNames.h"
#include "engine/QuorvaneEngine.h"
#include "platform/Pasteboard.h"

namespace qv {

namespace {

std::shared_ptr<QVClient>& sharedClient() {
  static std::shared_ptr<QVClient> client;
  return client;
}

}  // namespace

std::shared_ptr<QVClient> QVClient::shared() {
  std::shared_ptr<QVClient>& client = sharedClient();
  if (!client) client = std::make_shared<QVClient>();
  return client;
}

// Setting nullptr drops the current client, and the next shared() call makes a new one. Callers
// that hold the old pointer keep the old client.
std::shared_ptr<QVClient> QVClient::setShared(std::shared_ptr<QVClient> client) {
  return std::exchange(sharedClient(), std::move(client));
}

QVClient::QVClient() : settings_(platform::UserDefaults::shared()) {}

void QVClient::loadSharedData() {
  if (const std::optional<SharedQuorvaneData2> data = SharedQuorvaneData2::load()) update(*data);
}

void QVClient::update(const SharedQuorvaneData2& data) {
  clientData_->update(data);
  // Posted after the tables are rebuilt, so an observer that looks up a name from its handler gets
  // the new data.
  platform::NotificationCenter::defaultCenter().post(String(ClientInfoUpdatedNotification));
}

void QVClient::followGroupChanges() {
  // The handler captures a bare this. Keeping the observation in a member ties it to this object's
  // life.
  groupChanges_ = platform::NotificationCenter::defaultCenter().addObserver(
      String(GroupsChangedLocalNotification), [this](const platform::Notification&) { loadSharedData(); });
}

std::vector<String> QVClient::libraryTokenList() const {
  std::vector<String> tokens;
  const Group library = container_.libraryGroup();
  for (const GroupItem& item : library.items()) tokens.push_back(clientToken(item));
  return tokens;
}

std::vector<String> QVClient::grouplist(int64_t limit) const {
  // The range is checked before the cast, so -1 or 4 gives an empty list and never becomes an enum
  // value without a name.
  if (limit < 0 || limit > static_cast<int64_t>(QVGroupType::user)) return {};
  return clientData_->grouplist(static_cast<QVGroupType>(limit));
}

std::vector<String> QVClient::textEncodingList() const { return availableTextEncodingNames(); }

bool QVClient::validateEncodingName(StringView name) const { return qv::validateEncodingName(name); }

void QVClient::cleanClipboardWith(const String& cleaner) {
  if (delegate_) cleanPasteboard(platform::Pasteboard::general(), cleaner);
}

void QVClient::cleanPasteboardWithName(const String& name, const String& cleaner) {
  if (delegate_) cleanPasteboard(*platform::Pasteboard::named(name), cleaner);
}

void QVClient::cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) {
  if (delegate_) delegate_->cleanPasteboard(pasteboard, cleaner);
}

void QVClient::cleanWithUrl(const std::filesystem::path& file, const Value::Dictionary& options) {
  if (delegate_) delegate_->cleanFileURL(file, options);
}

String QVClient::showPickListWithStart(const std::optional<String>& startGroup) {
  return delegate_ ? delegate_->showPickList(startGroup) : String(cancelToken);
}

}  // namespace qv
