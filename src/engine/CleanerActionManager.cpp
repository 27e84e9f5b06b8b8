/*
 * Supplies the editor's source rows from two origins: a fixed action list built once by the
 * constructor, and rows translated from a library group on each request. `items` returns either
 * one or joins both behind a header.
 */
#include "engine/CleanerActionManager.h"

#include "platform/StringTable.h"

namespace qv {

namespace {

// The name is looked up when the row is made, so the fixed headers keep the wording they had when
// the shared instance was first used.
ActionInfo header(const char16_t* name) { return ActionInfo::groupHeader(platform::localizedString(name)); }
// A separator is an ordinary group header told apart only by its name "-", which is not localized.
ActionInfo separator() { return ActionInfo::groupHeader(u"-"); }

}  // namespace

CleanerActionManager& CleanerActionManager::shared() {
  static CleanerActionManager manager;
  return manager;
}

CleanerActionManager::CleanerActionManager() {
  auto add = [&](std::initializer_list<const char16_t*> identifiers) {
    for (const char16_t* identifier : identifiers) list_.push_back(ActionInfo::make(identifier));
  };
  // The order of these calls is the order of the rows in the list.
  list_.push_back(header(u"Text"));
  add({u"find", u"find.regex", u"find.assignlinks"});
  list_.push_back(separator());
  add({u"text.titlecase", u"text.wrap", u"text.quote", u"text.insert", u"text.tag", u"text.extract",
       u"text.substring", u"text.performservice", u"text.hyperlinks2text"});
  list_.push_back(separator());
  add({u"line.sort", u"line.addto", u"line.removefrom"});
  list_.push_back(separator());
  add({u"if.match.text", u"if.match.text.processlines"});
  list_.push_back(header(u"Style"));
  add({u"style.text.font", u"style.text.exactfont", u"style.text.adjustsize", u"style.text.color",
       u"style.text.backcolor", u"style.text.underline", u"style.text.strikethru", u"style.text.superscript",
       u"style.attribute.remove"});
  list_.push_back(separator());
  add({u"if.match.font", u"if.match.attribute"});
  list_.push_back(header(u"General"));
  add({u"runtime.group", u"runtime.definelist", u"runtime.processlist", u"runtime.usernote", u"runtime.repeat"});
  list_.push_back(header(u"Core"));
  add({u"text.delete"});
  list_.push_back(header(u"Macros"));
  add({u"runtime.macro", u"runtime.applymacro"});
  list_.push_back(header(u"Advanced"));
  add({u"runtime.workflow"});
}

std::vector<ActionInfo> CleanerActionManager::cleanerRows(const IGroup& libraryGroup) {
  std::vector<ActionInfo> rows;
  rows.reserve(libraryGroup.items().size());
  for (const GroupItem& item : libraryGroup.items()) {
    ActionInfo row;
    row.type = ActionInfo::DataType::cleaner;
    row.value = u"applycleaner.static";
    // Only token items carry a real cleaner token. Labels and separators get a marker in the same
    // field, while a label's visible text still travels in `name`.
    switch (item.type) {
      case GroupItem::ItemType::token: row.cleanerToken = item.value; break;
      case GroupItem::ItemType::label: row.cleanerToken = u"#LABEL:"; break;
      case GroupItem::ItemType::separator: row.cleanerToken = u"#SPACER"; break;
    }
    row.isGroup = item.type != GroupItem::ItemType::token;
    row.name = item.name;
    row.description = item.desc;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<ActionInfo> CleanerActionManager::items(ActionInfo::DataType type, const IGroup& libraryGroup) const {
  switch (type) {
    case ActionInfo::DataType::action: return list_;
    case ActionInfo::DataType::cleaner: return cleanerRows(libraryGroup);
    case ActionInfo::DataType::all: break;
  }
  // Works on a copy, so the shared list never gains the library rows. A library of 3 items gives
  // 47 + 1 + 3 = 51 rows.
  std::vector<ActionInfo> rows = list_;
  rows.push_back(ActionInfo::groupHeader(platform::localizedString(u"Cleaners")));
  // The temporary vector lives until the loop ends, which is what allows its rows to be moved out.
  for (ActionInfo& row : cleanerRows(libraryGroup)) rows.push_back(std::move(row));
  return rows;
}

}  // namespace qv
