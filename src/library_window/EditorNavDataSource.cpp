/*
 * Keeps a tree of navigation entries: a root, section folders below it, and the library's groups,
 * cleaners and fixed tools inside those. The sections are chosen at construction, and reloadData
 * fills them, sorted, and reapplies the current filter. Each node holds its full children beside a
 * filtered selection of them, so changing the filter needs no reload. Lookups by id and the choice
 * of a successor after a removal use the full children.
 */
#include "library_window/EditorNavDataSource.h"

#include <algorithm>

#include "library/MyLibrary.h"
#include "library/NameOrder.h"
#include "platform/CaseMapping.h"
#include "platform/StringTable.h"

namespace qv::library_window {

namespace {

// The title and singular are keys for the string table; the id is used as it stands.
struct TypeTexts {
  const char16_t* id;
  const char16_t* title;
  const char16_t* singular;
};

// The enum value is the index, so the rows must stay in the order of the enum's values. A type
// added without its row would read the wrong texts or run past the end.
const TypeTexts& texts(EditorNavType type) {
  static const TypeTexts table[] = {
      {u"#groups", u"Cleaner Groups", u"Cleaner Group"},
      {u"#cleaners", u"Custom Cleaners", u"Custom Cleaner"},
      {u"#library", u"Library", u"Library"},
      {u"#workspace", u"Text", u"Text"},
      {u"#contents", u"Contents", u"Contents"},
  };
  return table[static_cast<int>(type)];
}

constexpr StringView MyScrubID = u"#MYSCRUB";

}  // namespace

// Accepts 0 up to `content`, which therefore has to remain the highest value.
std::optional<EditorNavType> editorNavTypeFromRaw(int raw) {
  if (raw < 0 || raw > static_cast<int>(EditorNavType::content)) return std::nullopt;
  return static_cast<EditorNavType>(raw);
}

String editorNavTypeID(EditorNavType type) { return texts(type).id; }
String editorNavTypeTitle(EditorNavType type) { return platform::localizedString(texts(type).title); }
String editorNavTypeSingularName(EditorNavType type) { return platform::localizedString(texts(type).singular); }

// Searches by way of libraryToolID, so both directions share one mapping. A tool missing from this
// list can't be found by its id.
std::optional<LibraryTool> libraryToolFromID(StringView id) {
  for (LibraryTool tool : {LibraryTool::start, LibraryTool::import, LibraryTool::exportItems, LibraryTool::remove})
    if (libraryToolID(tool) == id) return tool;
  return std::nullopt;
}

String libraryToolID(LibraryTool tool) {
  switch (tool) {
    case LibraryTool::start: return String(LibraryStartID);
    case LibraryTool::import: return String(LibraryImportID);
    case LibraryTool::exportItems: return String(LibraryExportID);
    case LibraryTool::remove: break;
  }
  return String(LibraryRemoveID);
}

// The lower-case name is made from the member name_, since the parameter has already been moved
// from. This relies on name_ being declared before lowercasedName_, as members are initialised in
// declaration order.
EditorNavNode::EditorNavNode(EditorNavType type, String name, String uuid)
    : type_(type), name_(std::move(name)), lowercasedName_(platform::lowercase(name_)), uuid_(std::move(uuid)) {}

EditorNavNodePtr EditorNavNode::folderOf(EditorNavType type) {
  auto folder = make(type, editorNavTypeTitle(type), editorNavTypeID(type));
  folder->isFolder_ = true;
  return folder;
}

// Expects text already in lower case and matches it anywhere in a child's name: "ri" keeps "Trim"
// and drops "Tidy". Child folders stay even when nothing inside them matches. The children are
// filtered first, so each folder's own selection is up to date as well.
void EditorNavNode::filter(const String& lowercasedText) {
  // A node without children also forgets the filter text, so children it gets later appear
  // unfiltered until the filter is applied again.
  if (children_.empty()) {
    filtered_.clear();
    lastFilterValue_.clear();
    return;
  }
  lastFilterValue_ = lowercasedText;
  for (const EditorNavNodePtr& child : children_) child->filter(lowercasedText);
  if (lowercasedText.empty()) {
    filtered_ = children_;
    return;
  }
  filtered_.clear();
  for (const EditorNavNodePtr& child : children_)
    if (child->isFolder_ || child->lowercasedName_.find(lowercasedText) != String::npos) filtered_.push_back(child);
}

void EditorNavNode::setChildren(std::vector<EditorNavNodePtr> children) {
  children_ = std::move(children);
  // A copy is passed because filter takes a reference and itself writes to lastFilterValue_.
  filter(String(lastFilterValue_));
}

bool EditorNavNode::isMyScrubItem() const { return type_ == EditorNavType::cleaner && uuid_ == MyScrubID; }

// Rules out the tools and their folder, which have type library, as well as the one cleaner with
// the reserved id.
bool EditorNavNode::canRemove() const { return !isMyScrubItem() && type_ != EditorNavType::library; }

EditorNavDataSource::EditorNavDataSource(const std::vector<EditorNavType>& customItems, std::weak_ptr<MyLibrary> myLibrary)
    : topItem_(EditorNavNode::folderOf(EditorNavType::content)), myLibrary_(std::move(myLibrary)) {
  std::vector<EditorNavNodePtr> folders;
  for (EditorNavType type : {EditorNavType::workspace, EditorNavType::library, EditorNavType::groups, EditorNavType::cleaner})
    folders.push_back(EditorNavNode::folderOf(type));
  std::vector<EditorNavNodePtr> sections;
  for (EditorNavType type : customItems) {
    // The root itself has type content and no folder is made for it, so without this skip the
    // search below would find nothing and its end iterator would be dereferenced. The sections
    // follow the order of customItems.
    if (type == EditorNavType::content) continue;
    auto folder = std::find_if(folders.begin(), folders.end(), [type](const EditorNavNodePtr& node) { return node->type() == type; });
    sections.push_back(*folder);
  }
  topItem_->setChildren(std::move(sections));
}

void EditorNavDataSource::applyFilter() { topItem_->filter(platform::lowercase(filterValue_)); }

// The names are localised at each call, so only the untranslated keys are kept in the static
// table.
std::vector<EditorNavNodePtr> EditorNavDataSource::toolItems() const {
  static const struct {
    const char16_t* name;
    LibraryTool tool;
  } tools[] = {{u"Start", LibraryTool::start},
               {u"Import", LibraryTool::import},
               {u"Export", LibraryTool::exportItems},
               {u"Remove", LibraryTool::remove}};
  std::vector<EditorNavNodePtr> items;
  for (const auto& tool : tools)
    items.push_back(EditorNavNode::make(EditorNavType::library, platform::localizedString(tool.name), libraryToolID(tool.tool)));
  return items;
}

void EditorNavDataSource::reloadData() {
  // The lock keeps the library alive during the reload. If it is already gone, the groups and
  // cleaners become empty while the tools are still listed.
  const std::shared_ptr<MyLibrary> library = myLibrary_.lock();
  auto fromLibrary = [&library](LibraryItemType type) {
    std::vector<EditorNavNodePtr> nodes;
    if (!library) return nodes;
    std::vector<std::pair<String, EditorNavNodePtr>> sorted;
    for (EditorNavItem& item : library->navItems(type)) {
      // The key is computed before the name is moved into the node, and once per item instead of
      // in each comparison.
      String key = nameKey(item.name);
      sorted.emplace_back(std::move(key), EditorNavNode::make(item.type, std::move(item.name), std::move(item.uuid)));
    }
    // The sort is stable, so items whose keys compare equal keep the order the library gave them.
    std::ranges::stable_sort(sorted, [](const auto& a, const auto& b) { return compareNameKeysReadingNumbers(a.first, b.first) < 0; });
    for (auto& entry : sorted) nodes.push_back(std::move(entry.second));
    return nodes;
  };
  for (const EditorNavNodePtr& folder : topItem_->children()) {
    switch (folder->type()) {
      case EditorNavType::groups: folder->setChildren(fromLibrary(LibraryItemType::group)); break;
      case EditorNavType::cleaner: folder->setChildren(fromLibrary(LibraryItemType::cleaner)); break;
      case EditorNavType::library: folder->setChildren(toolItems()); break;
      case EditorNavType::workspace:
      case EditorNavType::content: break;
    }
  }
  // Needed although setChildren filters too: a folder that was empty has lost its filter text and
  // would show all its new items.
  applyFilter();
}

// `filtered` applies to both levels, the folders and their children. With `includeFolders`, each
// folder comes directly before its own items.
std::vector<EditorNavNodePtr> EditorNavDataSource::items(bool includeFolders, bool filtered) const {
  std::vector<EditorNavNodePtr> result;
  for (const EditorNavNodePtr& folder : filtered ? topItem_->filtered() : topItem_->children()) {
    if (includeFolders) result.push_back(folder);
    const auto& children = filtered ? folder->filtered() : folder->children();
    result.insert(result.end(), children.begin(), children.end());
  }
  return result;
}

// Finds items the filter currently hides, but not folders, whose ids are never compared. An empty
// id gives null.
EditorNavNodePtr EditorNavDataSource::item(const String& id) const {
  if (id.empty()) return nullptr;
  for (const EditorNavNodePtr& folder : topItem_->children())
    for (const EditorNavNodePtr& child : folder->children())
      if (child->uuid() == id) return child;
  return nullptr;
}

// Must be called while the item is still listed, as an unknown id leads to the start page. The
// next item is preferred, then the previous one: in a, b, c, removing a gives b and removing c
// (index 2) gives b. In a list of only a and b, removing b (index 1) gives the start page, not a.
String EditorNavDataSource::idAfterRemoving(const String& id) const {
  const std::vector<EditorNavNodePtr> list = items(false, false);
  auto found = std::find_if(list.begin(), list.end(), [&id](const EditorNavNodePtr& node) { return node->uuid() == id; });
  if (id.empty() || found == list.end()) return String(LibraryStartID);
  const size_t index = static_cast<size_t>(found - list.begin());
  if (index + 1 < list.size()) return list[index + 1]->uuid();
  if (index >= 2) return list[index - 1]->uuid();
  return String(LibraryStartID);
}

// The first argument has no effect; the item must exist and be removable.
bool EditorNavDataSource::canModifyItem(bool, const String& id) const {
  const EditorNavNodePtr node = item(id);
  return node && node->canRemove();
}

}  // namespace qv::library_window
