// BaseCleaners is the table of built-in cleaners: each "#" token with its ready-made action, its
// display name and its description, in the fixed building order, with category labels between
// the later categories.
//
// What callers may rely on:
//  - The table is built once, by the constructor, and never changes afterwards. Every action is
//    made then and shared by every run of its token (compiled expressions included).
//  - `cleaner` takes a display name first, then a token; both compare exactly (case and every
//    character). When two entries share a display name, the name belongs to the one built first.
//  - Names and descriptions come from the string tables "Tokens", then "BBTokens"; an entry with no
//    row is named by its token and described by its token followed by "_DESCRIPTION". Label texts,
//    "Library" and the deprecated names come from the default table and fall back to their keys.
//  - A label entry ("#LABEL:" and the label text) changes nothing when run.
//
// Cost: about 190 small objects at construction; every lookup is a map lookup.
// Main thread only, like the engine.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/BaseAction.h"
#include "engine/NCleaner.h"
#include "library/BuiltinCleanerTable.h"
#include "platform/String.h"

namespace qv {

class BaseCleaners final : public BuiltinCleanerTable {
 public:
  // Builds the whole table (reads the string tables).
  BaseCleaners();

  // The entry named by `tokenOrName` (a display name, else a token); nullptr for none.
  CleanerPtr cleaner(const String& tokenOrName) const override;
  // Every token, labels included, in building order.
  const std::vector<String>& order() const override { return order_; }
  size_t count() const { return cleaners_.size(); }

  // The "##Library" group: a label row for each label, a token row for each cleaner, in order.
  Group listItems() const { return libraryGroup(*this); }

  // The localised "Library", computed once.
  static const String& libraryTitle();
  // The key's row in "Tokens", else in "BBTokens", else the key itself.
  static String localizedName(const String& key);

 private:
  // Looks up the token's name and description, then stores the entry.
  void add(ActionPtr action, const String& token);
  void store(ActionPtr action, const String& token, const String& name, const String& description);
  // A "#LABEL:" entry named by the default table's text of `key`.
  void addLabel(const String& key);

  // The category builders, each in its own file, each adding its rows in its table's order.
  void addGeneralCleaners();
  void addCaseCleaners();
  void addTransformCleaners();
  void addLineCleaners();
  void addStyleCleaners();
  void addDateCleaners();
  void addMiscCleaners();
  void addMarkdownCleaners();
  void addHTMLCleaners();
  void addHTMLTagCleaners();
  void addPlistCleaners();
  void addBBCodeCleaners();
  void addDeprecatedCleaners();

  std::map<String, CleanerPtr, std::less<>> cleaners_;
  std::map<String, String, std::less<>> nameLookup_;
  std::vector<String> order_;
};

}  // namespace qv
