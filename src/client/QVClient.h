// QVClient is the single entry through which everything outside the editor windows reads the
// library and asks for cleaning: names for tokens, tokens for names and group lists, answered from
// the client data it builds from the shared group data (SharedQuorvaneData2.h); clean requests and
// the pick palette go to its delegate (QVClientDelegate.h).
//
// What callers may rely on:
//  - `shared()` is one facade per process, made on first use; `setShared` replaces it (the
//    desktop's owner, tests) and answers the one before (nullptr when none was made).
//  - Tokens and names the tables do not hold come back unchanged; a label row's token is "#LABEL:"
//    followed by its text, and its name that text (QVClientData.h).
//  - `update` rebuilds the tables and posts ClientInfoUpdatedNotification (no object) on the
//    default centre; `loadSharedData` does so only when both shared files were read, and leaves
//    the tables as they were otherwise.
//  - Without a delegate, clean requests change nothing and `showPickList` answers "#CANCEL".
//
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "client/QVClientData.h"
#include "client/QVClientDelegate.h"
#include "client/PasteboardCleaningClient.h"
#include "client/QVClientGroupsContainer.h"
#include "library/NameTokenTransformer.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace qv {

class QVClient final : public TokenNameLookup, public PasteboardCleaningClient {
 public:
  // The answer that no cleaner was chosen.
  static constexpr StringView cancelToken = u"#CANCEL";

  static std::shared_ptr<QVClient> shared();
  static std::shared_ptr<QVClient> setShared(std::shared_ptr<QVClient> client);

  // No delegate, empty client data, and the application group's defaults as settings.
  QVClient();
  QVClient(const QVClient&) = delete;
  QVClient& operator=(const QVClient&) = delete;

  const std::shared_ptr<QVClientDelegate>& delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<QVClientDelegate> delegate) { delegate_ = std::move(delegate); }
  const QVClientData& clientData() const { return *clientData_; }
  QVClientGroupsContainer& groups() { return container_; }
  const std::shared_ptr<platform::UserDefaults>& settings() const { return settings_; }
  void setSettings(std::shared_ptr<platform::UserDefaults> settings) { settings_ = std::move(settings); }

  void loadSharedData();
  void update(const SharedQuorvaneData2& data);
  // Reloads the shared data (loadSharedData) after every GroupsChangedLocalNotification on the
  // default centre, for as long as this facade lives.
  void followGroupChanges();

  String nameFor(const String& token) const override { return clientData_->name(token); }
  String tokenFor(const String& name) const override { return clientData_->token(name); }

  // One entry per row of the library group: a token row's token, a label row's "#LABEL:" and
  // text, "#SPACER" for a separator.
  std::vector<String> libraryTokenList() const;
  // The group names of limit 0 (all), 1 (built-in), 2 (built-in without the library group) or 3
  // (user); none for any other limit.
  std::vector<String> grouplist(int64_t limit) const;

  // The names of the available text encodings, and whether a name finds one (TextEncodingNames.h).
  std::vector<String> textEncodingList() const;
  bool validateEncodingName(StringView name) const;

  void cleanClipboardWith(const String& cleaner);
  // The named pasteboard is opened only when there is a delegate to clean it.
  void cleanPasteboardWithName(const String& name, const String& cleaner) override;
  void cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner);
  void cleanWithUrl(const std::filesystem::path& file, const Value::Dictionary& options);
  String showPickListWithStart(const std::optional<String>& startGroup);

 private:
  std::shared_ptr<QVClientDelegate> delegate_;
  std::shared_ptr<QVClientData> clientData_ = std::make_shared<QVClientData>();
  QVClientGroupsContainer container_{clientData_};
  std::shared_ptr<platform::UserDefaults> settings_;
  platform::NotificationCenter::Observation groupChanges_;
};

}  // namespace qv
