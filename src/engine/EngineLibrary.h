// What the engine needs of the library, declared here so that the library (a higher layer) can
// provide it: the user library, the built-in library and the groups whose item names the engine
// matches a cleaner name against.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/NCleaner.h"
#include "platform/String.h"

namespace qv {

// One entry of a group list.
struct GroupItem {
  enum class ItemType { token = 0, label = 1, separator = 2 };
  enum class ItemColor { automatic = 0, red, green, blue, orange, yellow, brown, purple };

  ItemType type = ItemType::token;
  String value;  // the token; "#LABEL:" for a label row
  String name;
  String desc;
  bool starred = false;
  ItemColor colorTag = ItemColor::automatic;
};

// A group of cleaners as the engine reads it.
class IGroup {
 public:
  virtual ~IGroup() = default;
  virtual const String& uuid() const = 0;
  virtual const String& name() const = 0;
  virtual const std::vector<GroupItem>& items() const = 0;
};

using GroupPtr = std::shared_ptr<const IGroup>;

// Posted on the default notification centre, with the user library (its `const UserLibrary*`) as
// object, after the library's cleaners or groups changed.
inline constexpr StringView LibraryDidChangeNotification = u"QVLibraryDidChangeNotification";

// The process-wide user library.
class UserLibrary {
 public:
  virtual ~UserLibrary() = default;
  // Reads the library file; called once by the engine's start.
  virtual void load() = 0;
  // The built-in groups other than "##Library", handed over as templates for new groups.
  virtual void setGroupTemplates(std::vector<GroupPtr> groups) = 0;
  // The runnable form of the user cleaner whose uuid is `token`, with a new runner on every call;
  // nullptr when no user cleaner has that uuid.
  virtual CleanerPtr engineCleaner(const String& token) = 0;
  // Every user cleaner as a token item, sorted by name.
  virtual GroupPtr allCleanersGroup() = 0;
  // The user's groups, ascending by name in code-point order.
  virtual std::vector<GroupPtr> sortedGroups() const = 0;
};

// The built-in library: the built-in cleaner table and its groups.
class BuiltinLibrary {
 public:
  virtual ~BuiltinLibrary() = default;

  // The built-in cleaner for `token` after the alias table has mapped older names to tokens;
  // the table also accepts a built-in cleaner's display name. nullptr when nothing matches.
  CleanerPtr cleaner(const String& token);
  // Older cleaner names to current tokens; keys are lower-cased unless they begin with "#".
  const std::map<String, String, std::less<>>& aliasTable() const;

  // The "##Library" group: every built-in cleaner in the table's order.
  virtual GroupPtr builtinCleanerList() = 0;
  // All built-in groups except "##Library".
  virtual std::vector<GroupPtr> builtinGroupsExceptLibrary() = 0;

 protected:
  // The table's own lookup, by token or display name.
  virtual CleanerPtr cleanerForToken(const String& token) = 0;
};

}  // namespace qv
