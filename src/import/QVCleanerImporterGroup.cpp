// The conversion of group records into groups.
#include "import/BridgedValue.h"
#include "import/ColorLookup.h"
#include "import/QVCleanerImporter.h"
#include "library/GroupItem.h"

#include <algorithm>

namespace qv {

namespace {

// Null stands both for a key that is absent and for a value that is not text. The pointer refers
// to the entry's own value, so it must not be used once that entry is changed or gone.
const String* textEntry(const Value::Dictionary& entry, StringView key) {
  const auto found = entry.find(key);
  return found == entry.end() ? nullptr : found->second.string();
}

// A number stored as a number or, as the current writer stores it, as decimal text.
std::optional<int64_t> numberEntry(const Value::Dictionary& entry, StringView key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return std::nullopt;
  // Text is settled by strictDecimal alone: what it refuses is not tried again as a bridged
  // number.
  if (const String* text = found->second.string()) return strictDecimal(*text);
  return bridgedInteger(&found->second);
}

// A full entry: a type and colour tag (numbers), and a value, name and description (text).
bool isFullEntry(const Value::Dictionary& entry) {
  // Only presence and kind are tested, not content. A type of 0 or an empty description still
  // counts, because the optionals and pointers are checked, not what they hold.
  return numberEntry(entry, u"type") && numberEntry(entry, u"color_tag") && textEntry(entry, u"value") &&
         textEntry(entry, u"name") && textEntry(entry, u"desc");
}

// The item of a full entry; none when its type or colour tag names no case.
// REQUIRES: isFullEntry(entry).
std::optional<GroupItem> fullEntryItem(const Value::Dictionary& entry) {
  const auto type = groupItemType(*numberEntry(entry, u"type"));
  const auto color = groupItemColor(*numberEntry(entry, u"color_tag"));
  // An unknown type or colour makes richItems drop the entry. It does not fall back to tokenEntry,
  // since the entry already passed as a full one.
  if (!type || !color) return std::nullopt;
  GroupItem item;
  item.type = *type;
  item.value = *textEntry(entry, u"value");
  item.name = *textEntry(entry, u"name");
  item.desc = *textEntry(entry, u"desc");
  item.colorTag = *color;
  return item;
}

// Holds references only, so both lookups must outlive the reader. makeGroup builds one on its
// stack for a single record.
class GroupEntryReader {
 public:
  GroupEntryReader(const QVCleanerImporter::CleanerNameLookup& lookup, const TokenNameLookup& names)
      : lookup_(lookup), names_(names) {}

  // The lookup from the import run is keyed by cleaner uuid and is asked first, so a token that is
  // the uuid of a cleaner imported in the same run gets that cleaner's name. Other tokens go to
  // the general name source.
  String nameFor(const String& token) const {
    const auto found = lookup_.find(token);
    return found != lookup_.end() ? found->second : names_.nameFor(token);
  }

  static GroupItem classified(const String& token, String name) {
    // Labels are known by a prefix, the spacer by the whole token. For both the item comes from
    // the token alone and the name passed in is dropped.
    if (token.starts_with(LabelToken) || token == SpacerToken) return itemFromListToken(token);
    return makeTokenItem(token, std::move(name), {});
  }

  // An older entry: token, name and a hex colour.
  GroupItem tokenEntry(const Value::Dictionary& entry) const {
    const String* token = textEntry(entry, u"token");
    const String* name = textEntry(entry, u"name");
    const String* hexColor = textEntry(entry, u"hexcolor");
    // The second spelling is tried only when the first is absent or not text. An empty "hexcolor"
    // is still text, so it is used and "hexColor" is not looked at.
    if (hexColor == nullptr) hexColor = textEntry(entry, u"hexColor");
    String tokenText = token != nullptr ? *token : String();
    String nameText = name != nullptr ? *name : String();
    // A stored name wins over the lookup. With no token there is nothing to look up, and the name
    // stays empty.
    if (nameText.empty() && !tokenText.empty()) nameText = nameFor(tokenText);
    GroupItem item = classified(tokenText, std::move(nameText));
    // Set after classified, so it replaces whatever colour the item had by then, for labels and
    // the spacer too. Black applies only when neither key holds text.
    item.colorTag = ColorLookup::shared().color(hexColor != nullptr ? StringView(*hexColor) : StringView(u"#000000"));
    return item;
  }

  // Each element must be a dictionary, which makeGroup checks first. Order is kept, but the result
  // can be shorter: of three full entries, one with an unknown type leaves two items.
  std::vector<GroupItem> richItems(const Value::Array& richList) const {
    std::vector<GroupItem> items;
    for (const Value& element : richList) {
      const Value::Dictionary& entry = *element.dictionary();
      if (!isFullEntry(entry)) {
        items.push_back(tokenEntry(entry));
      } else if (auto item = fullEntryItem(entry)) {
        items.push_back(std::move(*item));
      }
    }
    return items;
  }

  std::vector<GroupItem> listItems(const Value::Array& list) const {
    std::vector<GroupItem> items;
    for (const Value& element : list) items.push_back(classified(*element.string(), nameFor(*element.string())));
    return items;
  }

 private:
  const QVCleanerImporter::CleanerNameLookup& lookup_;
  const TokenNameLookup& names_;
};

// True for an empty array. In makeGroup an empty "richlist" is therefore chosen over a filled
// "list" and gives a group without items.
bool allOf(const Value::Array& array, Value::Kind kind) {
  return std::all_of(array.begin(), array.end(), [kind](const Value& element) { return element.kind() == kind; });
}

}  // namespace

MyGroupPtr QVCleanerImporter::makeGroup(const Value::Dictionary* record, const CleanerNameLookup& lookup,
                                       const TokenNameLookup& names) {
  if (record == nullptr || record->empty()) return nullptr;
  const String* uuid = textEntry(*record, u"uuid");
  const String* name = textEntry(*record, u"name");
  // Both must be text, though empty text passes here. makeRecordRow has already put a uuid and a
  // name into each non-empty converted record.
  if (uuid == nullptr || name == nullptr) return nullptr;
  const GroupEntryReader reader(lookup, names);
  std::vector<GroupItem> items;
  const auto richList = record->find(u"richlist");
  const auto list = record->find(u"list");
  // One element of another kind rules out the whole "richlist", and "list" is tried in its place.
  // When neither qualifies the group is still made, with no items.
  if (richList != record->end() && richList->second.isArray() &&
      allOf(*richList->second.array(), Value::Kind::Dictionary)) {
    items = reader.richItems(*richList->second.array());
  } else if (list != record->end() && list->second.isArray() && allOf(*list->second.array(), Value::Kind::String)) {
    items = reader.listItems(*list->second.array());
  }
  return std::make_shared<MyGroup>(*name, *uuid, std::move(items));
}

}  // namespace qv
