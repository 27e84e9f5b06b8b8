// The library window's navigation tree: an invisible root, section folders below it (library
// tools, cleaner groups, custom cleaners) and their items below those, each node with the search
// filter applied to its children. EditorNavDataSource fills the sections from the library and
// answers the lookups of the window: an item by id, the item to select after a deletion, and
// whether an item may be deleted or duplicated.
//
// The node is EditorNavNode rather than a second `EditorNavItem`: qv::EditorNavItem is the library's
// flat record of an item (type, name, uuid), which a node hands out through `record()`.
//
// What callers may rely on:
//  - `filter` keeps, in order, the children whose lower-cased name contains the (already lower-cased)
//    text, and every child folder whatever its children; an empty text keeps all. Names only, never
//    uuids, are searched.
//  - `reloadData` makes new nodes every time; references to earlier nodes stay valid (shared) but
//    are no longer in the tree.
//  - `item(withID)` finds items hidden by the filter too, and never answers a folder.
//
// Cost: a reload or a filter is linear in the number of items; names are lower-cased once, when
// their node is made. Qt-free. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "library/EditorNavItem.h"
#include "platform/String.h"

namespace qv {
class MyLibrary;
}

namespace qv::library_window {

// An EditorNavType from its raw value; nothing outside 0 to 4.
std::optional<EditorNavType> editorNavTypeFromRaw(int raw);
// "#groups", "#cleaners", "#library", "#workspace", "#contents": the uuid of the type's folder.
String editorNavTypeID(EditorNavType type);
// The localised section title ("Cleaner Groups") and singular name ("Cleaner Group").
String editorNavTypeTitle(EditorNavType type);
String editorNavTypeSingularName(EditorNavType type);

// The library tools, whose ids are the uuids of the tool items.
enum class LibraryTool { start = 0, import = 1, exportItems = 2, remove = 3 };
inline constexpr StringView LibraryStartID = u"#lib.start";
inline constexpr StringView LibraryImportID = u"#lib.import";
inline constexpr StringView LibraryExportID = u"#lib.export";
inline constexpr StringView LibraryRemoveID = u"#lib.remove";
// The tool of `id` by exact comparison; nothing for any other id.
std::optional<LibraryTool> libraryToolFromID(StringView id);
String libraryToolID(LibraryTool tool);

class EditorNavNode;
using EditorNavNodePtr = std::shared_ptr<EditorNavNode>;

class EditorNavNode {
 public:
  // An item with no children.
  EditorNavNode(EditorNavType type, String name, String uuid);
  // The folder of `type`: named after its section title, with the type's id as uuid.
  static EditorNavNodePtr folderOf(EditorNavType type);
  static EditorNavNodePtr make(EditorNavType type, String name, String uuid) {
    return std::make_shared<EditorNavNode>(type, std::move(name), std::move(uuid));
  }

  EditorNavType type() const { return type_; }
  const String& name() const { return name_; }
  const String& uuid() const { return uuid_; }
  bool isFolder() const { return isFolder_; }
  const std::vector<EditorNavNodePtr>& children() const { return children_; }
  // The children that pass the filter last applied: what the outline shows.
  const std::vector<EditorNavNodePtr>& filtered() const { return filtered_; }
  const String& lastFilterValue() const { return lastFilterValue_; }
  EditorNavItem record() const { return {type_, name_, uuid_}; }

  // Filters the children (depth first) with `lowercasedText`. A node without children keeps no
  // filter text.
  void filter(const String& lowercasedText);
  // Replaces the children and filters them again with the last filter text.
  void setChildren(std::vector<EditorNavNodePtr> children);

  bool isMyScrubItem() const;
  // False for the "#MYSCRUB" cleaner and the library tools.
  bool canRemove() const;

 private:
  EditorNavType type_;
  String name_;
  String lowercasedName_;
  String uuid_;
  std::vector<EditorNavNodePtr> children_;
  std::vector<EditorNavNodePtr> filtered_;
  String lastFilterValue_;
  bool isFolder_ = false;
};

class EditorNavDataSource {
 public:
  // The root's children are the folders of `customItems`, in that order (the contents type is
  // skipped; a type listed twice gives the same folder twice). The sections stay empty until
  // `reloadData`.
  EditorNavDataSource(const std::vector<EditorNavType>& customItems, std::weak_ptr<MyLibrary> myLibrary);

  const EditorNavNode& topItem() const { return *topItem_; }
  const String& filterValue() const { return filterValue_; }
  void setFilterValue(String value) { filterValue_ = std::move(value); }
  // Filters the tree with the lower-cased filter value.
  void applyFilter();
  // Refills the sections: groups and cleaners from the library (empty when it is gone), sorted as
  // people read numbers in names (compareNameKeysReadingNumbers, NameOrder.h), and the four tools;
  // then applies the filter.
  void reloadData();

  // The sections' nodes in tree order: each folder (when asked) followed by its children, or by
  // its filtered children.
  std::vector<EditorNavNodePtr> items(bool includeFolders, bool filtered) const;
  // The first item (never a folder, filtered or not) whose uuid is `id`; nothing for "".
  EditorNavNodePtr item(const String& id) const;
  // The id to select once the item `id` is deleted: the next item, else the one before it (never
  // the first), else "#lib.start".
  String idAfterRemoving(const String& id) const;
  // Whether the item `id` exists and may be deleted or duplicated (`forDelete` tells which; both
  // answer alike).
  bool canModifyItem(bool forDelete, const String& id) const;

 private:
  std::vector<EditorNavNodePtr> toolItems() const;

  EditorNavNodePtr topItem_;
  String filterValue_;
  std::weak_ptr<MyLibrary> myLibrary_;
};

}  // namespace qv::library_window
