/*
 * Builds the map of built-in cleaners once and answers lookups in it by display name or token. The
 * constructor runs the category builders in a fixed sequence; their rows go through add, which
 * fetches the texts, to store, which fills the map and records the position, while the deprecated
 * rows call store directly with texts of their own. The name index is made last, from that order,
 * so a row stored after it would be found by token but not by name.
 */
#include "library/BaseCleaners.h"

#include "actions/PerformAction.h"
#include "library/GroupItem.h"
#include "platform/StringTable.h"

namespace qv {

BaseCleaners::BaseCleaners() {
  addGeneralCleaners();
  addLineCleaners();
  addStyleCleaners();
  addDateCleaners();
  addMiscCleaners();
  addLabel(u"Markdown Cleaners");
  addMarkdownCleaners();
  addLabel(u"HTML Cleaners");
  addHTMLCleaners();
  addHTMLTagCleaners();
  addLabel(u"Plist Cleaners");
  addPlistCleaners();
  addLabel(u"BBCode Cleaners");
  addBBCodeCleaners();
  addLabel(u"Deprecated");
  addDeprecatedCleaners();

  // In building order, so that a shared name stays with the entry built first.
  for (const String& token : order_) nameLookup_.try_emplace(cleaners_.at(token)->name(), token);
}

CleanerPtr BaseCleaners::cleaner(const String& tokenOrName) const {
  const auto named = nameLookup_.find(tokenOrName);
  const String& token = named != nameLookup_.end() ? named->second : tokenOrName;
  const auto found = cleaners_.find(token);
  return found != cleaners_.end() ? found->second : nullptr;
}

const String& BaseCleaners::libraryTitle() {
  static const String title = platform::localizedString(u"Library");
  return title;
}

// A row whose text equals its key counts as missing, so the search goes on to the second table.
String BaseCleaners::localizedName(const String& key) {
  const String& name = platform::StringTable::named("Tokens").lookup(key, key);
  if (name != key) return name;
  return platform::StringTable::named("BBTokens").lookup(key, key);
}

void BaseCleaners::add(ActionPtr action, const String& token) {
  store(std::move(action), token, localizedName(token), localizedName(token + u"_DESCRIPTION"));
}

void BaseCleaners::store(ActionPtr action, const String& token, const String& name,
                         const String& description) {
  // A token stored twice gets the newer cleaner but keeps its first position, so order_ lists each
  // token once.
  const auto [entry, added] =
      cleaners_.insert_or_assign(token, std::make_shared<NCleaner>(token, name, description, std::move(action)));
  if (added) order_.push_back(token);
}

void BaseCleaners::addLabel(const String& key) {
  add(std::make_shared<BaseAction>(), String(LabelToken) + platform::localizedString(key));
}

void BaseCleaners::addDeprecatedCleaners() {
  store(std::make_shared<PerformAction>(u"#UPPERCASE"), u"#CONVERT_TO_UPPERCASE",
        platform::localizedString(u"Convert to Uppercase"), u"Deprecated - Use 'Uppercase' cleaner");
  store(std::make_shared<PerformAction>(u"#LOWERCASE"), u"#CONVERT_TO_LOWERCASE",
        platform::localizedString(u"Convert to Lowercase"), u"Deprecated - Use 'Lowercase' cleaner");
}

}  // namespace qv
