// Test doubles for the engine: libraries that hold cleaners built as atom trees, a few small
// actions to put in them, and a harness that installs fresh services with an engine over them for
// the life of a test.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/CommandMap.h"
#include "engine/CustomCleanerAction.h"
#include "engine/EngineLibrary.h"
#include "engine/LineFormatConverter.h"
#include "engine/NCleaner.h"
#include "engine/QVActionAtom.h"
#include "platform/AttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/ScopedServices.h"

namespace qv::test {

inline Value::Dictionary params(std::initializer_list<std::pair<const String, Value>> entries) {
  return Value::Dictionary(entries);
}

// An atom with children.
inline ActionAtomPtr atom(StringView identifier, Value::Dictionary parameters = {},
                          std::vector<ActionAtomPtr> children = {}) {
  ActionAtomPtr made = QVActionAtom::make(identifier, std::move(parameters));
  for (ActionAtomPtr& child : children) made->addChild(std::move(child));
  return made;
}

inline ActionAtomPtr disabled(ActionAtomPtr atom) {
  atom->setEnabled(false);
  return atom;
}

// Test actions, registered in the command map under "test.*":
//  "test.append" appends parameter "text"; "test.record" appends the text it sees to recorded();
//  "test.throw" throws; "test.crlf" asks for CR LF line endings;
//  "test.find" replaces all with the handler of its find parameters.
inline std::vector<String>& recorded() {
  static std::vector<String> texts;
  return texts;
}

template <typename Perform>
class LambdaAction : public UserBaseAction {
 public:
  LambdaAction(Parameters params, Perform perform)
      : UserBaseAction(std::move(params)), perform_(std::move(perform)) {}
  void performAction(AttributedString& text) override { perform_(*this, text); }

 private:
  Perform perform_;
};

template <typename Perform>
void registerTestAction(StringView identifier, Perform perform) {
  CommandMap::shared().add(identifier, [perform](UserBaseAction::Parameters p) -> UserActionPtr {
    return std::make_shared<LambdaAction<Perform>>(std::move(p), perform);
  });
}


inline void registerTestActions() {
  registerTestAction(u"test.append", [](UserBaseAction& self, AttributedString& text) {
    text.replaceCharacters({text.length(), 0}, self.stringParam(u"text"));
  });
  registerTestAction(u"test.record", [](UserBaseAction&, AttributedString& text) {
    recorded().push_back(text.string());
  });
  registerTestAction(u"test.throw", [](UserBaseAction&, AttributedString&) {
    throw std::runtime_error("action failed");
  });
  registerTestAction(u"test.crlf", [](UserBaseAction&, AttributedString&) {
    LineFormatConverter::changeLineFormat(LineFormat::CRLF);
  });
}

inline ActionAtomPtr append(StringView text) { return atom(u"test.append", params({{u"text", Value(text)}})); }
inline ActionAtomPtr record() { return atom(u"test.record"); }
inline ActionAtomPtr applyAtom(StringView name) {
  return atom(u"applycleaner", params({{u"cleaner_name", Value(name)}}));
}

class TestGroup : public IGroup {
 public:
  TestGroup(String uuid, std::vector<GroupItem> items) : uuid_(std::move(uuid)), items_(std::move(items)) {}
  const String& uuid() const override { return uuid_; }
  const String& name() const override { return uuid_; }
  const std::vector<GroupItem>& items() const override { return items_; }

 private:
  String uuid_;
  std::vector<GroupItem> items_;
};

inline GroupItem tokenItem(String token, String name) {
  GroupItem item;
  item.value = std::move(token);
  item.name = std::move(name);
  return item;
}

class TestCleaner : public UserCleanerRecord {
 public:
  TestCleaner(String uuid, String name, ActionAtomPtr root)
      : uuid_(std::move(uuid)), name_(std::move(name)), root_(std::move(root)) {}
  String uuid() const override { return uuid_; }
  ActionAtomPtr coreAction() const override { return root_; }
  const String& name() const { return name_; }

 private:
  String uuid_;
  String name_;
  ActionAtomPtr root_;
};

class TestUserLibrary : public UserLibrary {
 public:
  // A cleaner whose root "cleaner.actions" holds `actions`; answers its uuid.
  String add(String name, std::vector<ActionAtomPtr> actions) {
    String uuid = u"UUID-" + name;
    cleaners_[uuid] =
        std::make_shared<TestCleaner>(uuid, name, atom(u"cleaner.actions", {}, std::move(actions)));
    return uuid;
  }

  // Posts the library's change notice, as the real library does after an edit.
  void changed() {
    const UserLibrary* sender = this;
    platform::NotificationCenter::defaultCenter().post(String(LibraryDidChangeNotification), sender);
  }

  void load() override { events.push_back("load"); }
  void setGroupTemplates(std::vector<GroupPtr> groups) override { templates = std::move(groups); }
  CleanerPtr engineCleaner(const String& token) override {
    const auto found = cleaners_.find(token);
    if (found == cleaners_.end()) return nullptr;
    ++lookups[token];
    return std::make_shared<NCleaner>(found->second->uuid(), found->second->name(), String(),
                                      std::make_shared<CustomCleanerAction>(found->second));
  }
  GroupPtr allCleanersGroup() override {
    std::vector<GroupItem> items;
    for (const auto& [uuid, cleaner] : cleaners_) items.push_back(tokenItem(uuid, cleaner->name()));
    return std::make_shared<TestGroup>(u"ccleaners", std::move(items));
  }
  std::vector<GroupPtr> sortedGroups() const override { return groups; }

  std::map<String, int> lookups;  // engineCleaner calls that found a cleaner, per uuid
  std::vector<std::string> events;
  std::vector<GroupPtr> templates;
  std::vector<GroupPtr> groups;  // the user groups, as sortedGroups gives them

 private:
  std::map<String, std::shared_ptr<TestCleaner>> cleaners_;
};

class TestBuiltinLibrary : public BuiltinLibrary {
 public:
  void add(String token, String name, ActionPtr action) {
    items_.push_back(tokenItem(token, name));
    cleaners_[token] = std::make_shared<NCleaner>(token, name, String(), std::move(action));
  }
  GroupPtr builtinCleanerList() override { return std::make_shared<TestGroup>(u"##Library", items_); }
  std::vector<GroupPtr> builtinGroupsExceptLibrary() override { return groups; }

  std::vector<GroupPtr> groups;  // the built-in groups other than "##Library"

 protected:
  CleanerPtr cleanerForToken(const String& token) override {
    const auto found = cleaners_.find(token);
    return found != cleaners_.end() ? found->second : nullptr;
  }

 private:
  std::vector<GroupItem> items_;
  std::map<String, CleanerPtr> cleaners_;
};

// Fresh services with in-memory standard user defaults and the test actions, installed for the
// life of the harness; `start` adds an engine over the two test libraries.
class EngineHarness {
 public:
  EngineHarness()
      : user(std::make_shared<TestUserLibrary>()),
        builtins(std::make_shared<TestBuiltinLibrary>()),
        defaults(platform::UserDefaults::inMemory()) {
    services->standardDefaults = defaults;
    registerTestActions();
    recorded().clear();
  }

  // Makes the engine and runs its start, after the cleaners are in place.
  QuorvaneEngine& start(QuorvaneEngine::UserLibraryLoading loading = QuorvaneEngine::UserLibraryLoading::atStart) {
    services->engine = std::make_shared<QuorvaneEngine>(user, builtins);
    services->engine->start(loading);
    return *services->engine;
  }

  ScopedServices services;  // first: the rest lives inside this set
  std::shared_ptr<TestUserLibrary> user;
  std::shared_ptr<TestBuiltinLibrary> builtins;
  std::shared_ptr<platform::UserDefaults> defaults;
};

}  // namespace qv::test
