// QuorvaneEngine turns a token into a runnable cleaner and runs it on a text.
//
// A token names a built-in cleaner ("#" and an upper-case name), a user cleaner (its uuid) or,
// failing both, a cleaner by its display name in any letter case. Resolution goes through a
// per-run cache, the user library, the built-in library (with its alias table) and the name match.
//
// What callers may rely on:
//  - Within one outermost application the same cleaner resolves to the same runnable object,
//    however it is named (token or name): one runner per user cleaner per clean. The cache holds
//    only while an application is in progress and is emptied when the outermost one ends and by
//    `libraryDidChange`, so a lookup outside a clean never keeps a cleaner, and a library change
//    shows at the next resolution.
//  - A cleaner already being applied is refused with a line on standard output; the outer run goes
//    on. The stacks are restored even when an action throws.
//  - Applications nest at most MaxApplicationDepth deep (the bound of nested containers): a deeper
//    one is refused with a line to the system log, and the outer run goes on. Each level costs the
//    same whatever the depth.
//  - A token that names nothing writes "Action not defined: " and the token, and changes nothing.
//
// Main thread only; nested applications happen on the same thread within one call.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/EngineLibrary.h"
#include "engine/NCleaner.h"
#include "engine/QVActionAtom.h"
#include "platform/NotificationCenter.h"

namespace qv {

class AttributedString;

// The local notice, on the default centre, that the group data changed.
inline constexpr StringView GroupsChangedLocalNotification = u"com.quorvane.groupsChanged.local";

// Writes the shared group data for other processes and tells them (the client facade provides
// it); the engine itself posts the local notice.
class GroupDataPublisher {
 public:
  virtual ~GroupDataPublisher() = default;
  // The built-in groups in their order and the built-in library group; once, at start.
  virtual void writeBuiltinGroupFile(const std::vector<GroupPtr>& groups, const IGroup& library) = 0;
  // The user groups sorted by name and the group of all user cleaners. Answers false, having
  // written nothing, when they equal what was last published; true when they differ (also when
  // writing them failed), and the engine then posts the change.
  virtual bool writeUserGroupFile(const std::vector<GroupPtr>& groups, const IGroup& allCleaners) = 0;
  virtual void postGroupsChanged() = 0;
};

class QuorvaneEngine {
 public:
  static constexpr size_t MaxApplicationDepth = QVActionAtom::MaxChildDepth;

  // Hands the built-in groups other than "##Library" to the user library as its templates and
  // observes its LibraryDidChangeNotification on the default centre. Both groups start absent, so
  // no name matches until `start`.
  QuorvaneEngine(std::shared_ptr<UserLibrary> myLibrary, std::shared_ptr<BuiltinLibrary> baseLibrary);
  ~QuorvaneEngine();
  QuorvaneEngine(const QuorvaneEngine&) = delete;
  QuorvaneEngine& operator=(const QuorvaneEngine&) = delete;

  // When the user library is read: at start, or on the first lookup that may need it (the
  // command-line tool, where a clean with a built-in token never reads the user's file).
  enum class UserLibraryLoading { atStart, onFirstUse };

  // Loads the user library, publishes the built-in group data, takes the built-in cleaner list
  // and publishes the user group data. Run once, at launch. With `onFirstUse` the user library is
  // loaded (and its group data published) only when `myLibrary` or a lookup first needs it.
  void start(UserLibraryLoading loading = UserLibraryLoading::atStart);
  // Empties the per-run cache, then publishes the user group data.
  void libraryDidChange();

  // Applies the cleaner named by `token` to the whole text, in place.
  void applyToken(const String& token, AttributedString& text);

  // The runnable cleaner for `token`: from the per-run cache, else `libraryLookup`, else the name
  // match, whose token is looked for in the cache before the libraries. During an application,
  // what the libraries find is cached under the token that found it. nullptr when nothing matches.
  std::shared_ptr<const ICleaner> cachedLookup(const String& token);
  // The user cleaner whose uuid is `token`, else the built-in cleaner for it (an older name, a
  // token or a display name). A user cleaner's token is its uuid, so a "#" token the built-in
  // library knows is built-in without asking the user library.
  std::shared_ptr<const ICleaner> libraryLookup(const String& token);
  // The token of the first item, user cleaners first, whose name equals `text` ignoring case.
  std::optional<String> nameMatch(const String& text) const;

  // Takes the user cleaners' group for the name match, then publishes the user group data and
  // posts the change, unless the publisher found it unchanged.
  void writeUserGroupFile();
  void writeBuiltinGroupFile();
  // Posts GroupsChangedLocalNotification (no object) to every local listener, then tells other
  // processes through the publisher.
  void postGroupsChanged();
  // nullptr publishes nothing (the default).
  void setGroupDataPublisher(std::shared_ptr<GroupDataPublisher> publisher) {
    publisher_ = std::move(publisher);
  }

  const std::vector<String>& actionTokenStack() const { return actionTokenStack_; }
  // The user library, loaded first when its loading was deferred.
  UserLibrary& myLibrary();
  BuiltinLibrary& baseLibrary() { return *baseLibrary_; }
  const GroupPtr& libraryGroup() const { return libraryGroup_; }
  // Absent until the user library is loaded.
  const GroupPtr& ccleanerGroup() const { return ccleanerGroup_; }

 private:
  class ApplicationScope;

  void remember(const String& token, const CleanerPtr& cleaner);

  std::vector<String> actionTokenStack_;
  std::unordered_set<String> runningTokens_;  // the stack's tokens, for the recursion check
  std::vector<CleanerPtr> actionObjectStack_;
  std::shared_ptr<BuiltinLibrary> baseLibrary_;
  std::shared_ptr<UserLibrary> myLibrary_;
  std::map<String, CleanerPtr, std::less<>> actionCache_;
  int applicationDepth_ = 0;  // applyToken calls in progress
  GroupPtr libraryGroup_;
  GroupPtr ccleanerGroup_;
  std::shared_ptr<GroupDataPublisher> publisher_;
  bool userLibraryPending_ = false;
  platform::NotificationCenter::Observation libraryObservation_;
};

}  // namespace qv
