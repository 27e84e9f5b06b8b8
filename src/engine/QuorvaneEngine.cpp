/*
 * Finds the cleaner for a token or a name, runs its action on a text, and keeps the published
 * group files in step with the two libraries. A run goes from applyToken to cachedLookup, which
 * tries the cache, then the libraries by token, then the cleaner names. Nested runs share the
 * cache, the set of running tokens and the stacks. Call start first, because matching by name
 * needs the group it stores.
 */
#include "engine/QuorvaneEngine.h"

#include <string>

#include "platform/CaseMapping.h"
#include "platform/Log.h"

namespace qv {

// Marks one cleaner as being applied for as long as it runs; when the outermost application
// ends, the per-run cache goes with it.
class QuorvaneEngine::ApplicationScope {
 public:
  ApplicationScope(QuorvaneEngine& engine, CleanerPtr cleaner) : engine_(engine) {
    engine_.runningTokens_.insert(cleaner->token());
    engine_.actionTokenStack_.push_back(cleaner->token());
    // Comes last because the move empties the pointer that the two lines above read.
    engine_.actionObjectStack_.push_back(std::move(cleaner));
  }
  ~ApplicationScope() {
    // Reads the token from the top of the stack, so it must run before the pop. Scopes end in
    // reverse order, which makes the top entry this scope's own.
    engine_.runningTokens_.erase(engine_.actionTokenStack_.back());
    engine_.actionTokenStack_.pop_back();
    engine_.actionObjectStack_.pop_back();
  }
  ApplicationScope(const ApplicationScope&) = delete;
  ApplicationScope& operator=(const ApplicationScope&) = delete;

 private:
  QuorvaneEngine& engine_;
};

QuorvaneEngine::QuorvaneEngine(std::shared_ptr<UserLibrary> myLibrary,
                               std::shared_ptr<BuiltinLibrary> baseLibrary)
    : baseLibrary_(std::move(baseLibrary)), myLibrary_(std::move(myLibrary)) {
  myLibrary_->setGroupTemplates(baseLibrary_->builtinGroupsExceptLibrary());
  libraryObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
      String(LibraryDidChangeNotification),
      [this](const platform::Notification&) { libraryDidChange(); }, myLibrary_.get());
}

QuorvaneEngine::~QuorvaneEngine() = default;

void QuorvaneEngine::start(UserLibraryLoading loading) {
  userLibraryPending_ = loading == UserLibraryLoading::onFirstUse;
  if (!userLibraryPending_) myLibrary_->load();
  // Must be set before the built-in group file is written, which dereferences it.
  libraryGroup_ = baseLibrary_->builtinCleanerList();
  writeBuiltinGroupFile();
  if (!userLibraryPending_) writeUserGroupFile();
}

UserLibrary& QuorvaneEngine::myLibrary() {
  if (userLibraryPending_) {
    // Cleared before loading, so that a call arriving here during the load does not start a second
    // one.
    userLibraryPending_ = false;
    myLibrary_->load();
    writeUserGroupFile();
  }
  return *myLibrary_;
}

void QuorvaneEngine::applyToken(const String& token, AttributedString& text) {
  // The cache lives while an application is in progress; the outermost one empties it however
  // it ends.
  struct CacheScope {
    QuorvaneEngine& engine;
    explicit CacheScope(QuorvaneEngine& owner) : engine(owner) { ++engine.applicationDepth_; }
    ~CacheScope() {
      // When one cleaner applies another, the depth goes 1, 2, 1, 0, and the cache is emptied only
      // at the final 0.
      if (--engine.applicationDepth_ == 0) engine.actionCache_.clear();
    }
  } cacheScope(*this);

  const CleanerPtr cleaner = cachedLookup(token);
  if (!cleaner) {
    platform::Log::out(u"Action not defined: " + token);
    return;
  }
  // Compares the cleaner's own token, not the argument, which may be a name. A cleaner that calls
  // itself by name is caught as well.
  if (runningTokens_.count(cleaner->token()) != 0) {
    platform::Log::out(u"Action: " + cleaner->name() + u" (" + cleaner->token() +
                       u") was called recursively. Action ignored.");
    return;
  }
  // The check above stops loops; this one stops long chains of different cleaners.
  if (actionTokenStack_.size() >= MaxApplicationDepth) {
    platform::Log::system("QuorvaneEngine: cleans nested deeper than " + std::to_string(MaxApplicationDepth) +
                          " levels were refused");
    return;
  }
  ApplicationScope scope(*this, cleaner);
  if (const ActionPtr& action = cleaner->action()) action->performAction(text);
}

CleanerPtr QuorvaneEngine::cachedLookup(const String& token) {
  if (const auto cached = actionCache_.find(token); cached != actionCache_.end()) {
    return cached->second;
  }
  if (CleanerPtr found = libraryLookup(token)) {
    remember(token, found);
    return found;
  }
  // Names come after tokens, so a token that exists always wins over an equal name. The result is
  // cached under the matched token, and a name is therefore matched again on each lookup.
  const std::optional<String> matched = nameMatch(token);
  if (!matched) return nullptr;
  // The matched token may already be cached from a lookup by token: reuse that runner.
  if (const auto cached = actionCache_.find(*matched); cached != actionCache_.end()) {
    return cached->second;
  }
  CleanerPtr found = libraryLookup(*matched);
  if (found) remember(*matched, found);
  return found;
}

void QuorvaneEngine::remember(const String& token, const CleanerPtr& cleaner) {
  // Outside an application nothing would empty the cache again, so a later clean would run what
  // the library held at this lookup.
  if (applicationDepth_ > 0) actionCache_.insert_or_assign(token, cleaner);
}

void QuorvaneEngine::libraryDidChange() {
  // A change in the middle of a run also drops the cache, so later nested lookups see the changed
  // library.
  actionCache_.clear();
  writeUserGroupFile();
}

CleanerPtr QuorvaneEngine::libraryLookup(const String& token) {
  // A token with a leading # goes to the built-in library first; for other tokens a user's cleaner
  // hides a built-in one with the same token.
  if (token.starts_with(u'#')) {
    if (CleanerPtr builtin = baseLibrary_->cleaner(token)) return builtin;
  }
  // Goes through the accessor, which loads a library whose loading was put off.
  if (CleanerPtr user = myLibrary().engineCleaner(token)) return user;
  return baseLibrary_->cleaner(token);
}

std::optional<String> QuorvaneEngine::nameMatch(const String& text) const {
  if (!ccleanerGroup_ || !libraryGroup_) return std::nullopt;
  const String wanted = platform::lowercase(text);
  // The user's group comes first, so its cleaner wins when both groups have the name. Whole names
  // are compared without regard to case.
  for (const GroupPtr& group : {ccleanerGroup_, libraryGroup_}) {
    for (const GroupItem& item : group->items()) {
      if (platform::lowercase(item.name) == wanted) return item.value;
    }
  }
  return std::nullopt;
}

void QuorvaneEngine::writeUserGroupFile() {
  // Refreshed before any publishing, so name matching is current even if the write fails.
  ccleanerGroup_ = myLibrary_->allCleanersGroup();
  // A failed write ends here without a notice. Without a publisher the local notice is still
  // posted.
  if (publisher_ && !publisher_->writeUserGroupFile(myLibrary_->sortedGroups(), *ccleanerGroup_)) return;
  postGroupsChanged();
}

void QuorvaneEngine::writeBuiltinGroupFile() {
  if (publisher_) publisher_->writeBuiltinGroupFile(baseLibrary_->builtinGroupsExceptLibrary(), *libraryGroup_);
}

void QuorvaneEngine::postGroupsChanged() {
  platform::NotificationCenter::defaultCenter().post(String(GroupsChangedLocalNotification));
  if (publisher_) publisher_->postGroupsChanged();
}

}  // namespace qv
