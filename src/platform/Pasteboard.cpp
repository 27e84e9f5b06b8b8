/*
 * Keeps typed content in items as it was given and converts between bytes, text and property lists
 * only on reading. A pasteboard reaches its items through load and store alone: an edit loads the
 * whole list, changes that copy, stores it back and then raises the change count, so a subclass
 * overriding those two gets every operation here. Reads of one type look at the first item, while
 * the conformance check and the list of strings go through them all. General and named pasteboards
 * are held by the platform services; unique ones belong to their caller.
 */
#include "platform/Pasteboard.h"

#include <algorithm>
#include <map>

#include "platform/PasteboardStore.h"
#include "platform/PlatformServices.h"
#include "platform/PropertyList.h"
#include "platform/TypeRegistry.h"

namespace qv::platform {

namespace {

Data bytesOf(const std::string& text) { return Data(text.begin(), text.end()); }

std::string_view textOf(const Data& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void PasteboardItem::setData(Data bytes, StringView type) { set(type, std::move(bytes)); }

void PasteboardItem::setString(String text, StringView type) { set(type, std::move(text)); }

void PasteboardItem::setPropertyList(Value propertyList, StringView type) {
  set(type, std::move(propertyList));
}

// Leaves a type that is already present untouched, so declaring never erases content.
void PasteboardItem::declareType(StringView type) {
  if (!content(type)) entries_.emplace_back(String(type), std::monostate());
}

// Replaces in place, so a type keeps its position: after setting A, B and then A again, the order
// is still A, B.
void PasteboardItem::set(StringView type, Content content) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const auto& entry) { return entry.first == type; });
  if (found != entries_.end()) {
    found->second = std::move(content);
  } else {
    entries_.emplace_back(String(type), std::move(content));
  }
}

// Gives nullptr for an absent type but a pointer to monostate for a declared one, so readers must
// test for both. The pointer leads into entries_ and may dangle once an entry is added.
const PasteboardItem::Content* PasteboardItem::content(StringView type) const {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const auto& entry) { return entry.first == type; });
  return found == entries_.end() ? nullptr : &found->second;
}

std::optional<Data> PasteboardItem::data(StringView type) const {
  const Content* stored = content(type);
  if (!stored || std::holds_alternative<std::monostate>(*stored)) return std::nullopt;
  if (const Data* bytes = std::get_if<Data>(stored)) return *bytes;
  if (const String* text = std::get_if<String>(stored)) return bytesOf(toUtf8(*text));
  // Only Value remains of the alternatives here, so std::get cannot throw.
  return bytesOf(writeBinaryPropertyList(std::get<Value>(*stored)));
}

std::optional<String> PasteboardItem::string(StringView type) const {
  const Content* stored = content(type);
  if (!stored || std::holds_alternative<std::monostate>(*stored)) return std::nullopt;
  if (const String* text = std::get_if<String>(stored)) return *text;
  if (const Data* bytes = std::get_if<Data>(stored)) {
    // Checked before converting, so malformed bytes read as none and never reach fromUtf8.
    if (!isValidUtf8(textOf(*bytes))) return std::nullopt;
    return fromUtf8(textOf(*bytes));
  }
  // A property list reads as text only when its root is itself a string; an array or dictionary
  // gives none.
  const String* text = std::get<Value>(*stored).string();
  if (!text) return std::nullopt;
  return *text;
}

std::optional<Value> PasteboardItem::propertyList(StringView type) const {
  const Content* stored = content(type);
  if (!stored || std::holds_alternative<std::monostate>(*stored)) return std::nullopt;
  if (const Value* value = std::get_if<Value>(stored)) return *value;
  // Stored text is wrapped, not parsed: a string holding property-list markup comes back as that
  // string, whereas the same characters stored as bytes go through the reader.
  if (const String* text = std::get_if<String>(stored)) return Value(*text);
  auto read = readPropertyList(textOf(std::get<Data>(*stored)));
  if (!read) return std::nullopt;
  return std::move(read).value();
}

std::vector<String> PasteboardItem::types() const {
  std::vector<String> types;
  for (const auto& entry : entries_) types.push_back(entry.first);
  return types;
}

bool PasteboardItem::hasType(StringView type) const {
  const Content* stored = content(type);
  return stored && !std::holds_alternative<std::monostate>(*stored);
}

// The stored type must conform to the wanted one, not the other way round, so a specific type
// answers a request for a more general one. Types merely declared do not count.
bool PasteboardItem::conformsToOneOf(const std::vector<String>& types) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
    return !std::holds_alternative<std::monostate>(entry.second) &&
           std::any_of(types.begin(), types.end(),
                       [&](const String& type) { return TypeRegistry::conformsTo(entry.first, type); });
  });
}

// Each entry is {"type": type} and, for content, one of "data", "string" or "plist".
Value PasteboardItem::storedForm() const {
  // An array rather than a dictionary keyed by type, so that the order of the types survives the
  // round trip.
  Value::Array entries;
  for (const auto& [type, stored] : entries_) {
    Value::Dictionary entry{{u"type", Value(type)}};
    if (const Data* bytes = std::get_if<Data>(&stored)) entry.emplace(u"data", Value(*bytes));
    if (const String* text = std::get_if<String>(&stored)) entry.emplace(u"string", Value(*text));
    if (const Value* value = std::get_if<Value>(&stored)) entry.emplace(u"plist", *value);
    entries.emplace_back(std::move(entry));
  }
  return Value(std::move(entries));
}

// An entry that is no dictionary or lacks a string "type" rejects the whole item. A content field
// of the wrong kind is only passed over: an entry whose "data" holds a string, with no other
// content field, ends as a bare declaration of its type.
std::optional<PasteboardItem> PasteboardItem::fromStoredForm(const Value& form) {
  const Value::Array* entries = form.array();
  if (!entries) return std::nullopt;
  PasteboardItem item;
  for (const Value& entry : *entries) {
    const Value::Dictionary* fields = entry.dictionary();
    if (!fields) return std::nullopt;
    auto type = fields->find(u"type");
    if (type == fields->end() || !type->second.isString()) return std::nullopt;
    const String& name = *type->second.string();
    if (auto bytes = fields->find(u"data"); bytes != fields->end() && bytes->second.isData()) {
      item.setData(*bytes->second.data(), name);
    } else if (auto text = fields->find(u"string"); text != fields->end() && text->second.isString()) {
      item.setString(*text->second.string(), name);
    } else if (auto value = fields->find(u"plist"); value != fields->end()) {
      item.setPropertyList(value->second, name);
    } else {
      item.declareType(name);
    }
  }
  return item;
}

Pasteboard::Pasteboard(String name) : name_(std::move(name)) {}

Pasteboard& Pasteboard::general() {
  return *platformServices().made(&PlatformServices::generalPasteboard,
                                  [] { return std::make_shared<Pasteboard>(u"general"); });
}

void Pasteboard::setGeneral(std::shared_ptr<Pasteboard> pasteboard) {
  platformServices().generalPasteboard = std::move(pasteboard);
}

// Whether a name is backed by the store is decided when it is first opened; the map then returns
// that same object, even if the store's availability changes later.
std::shared_ptr<Pasteboard> Pasteboard::named(StringView name) {
  auto& pasteboards = platformServices().namedPasteboards;
  auto found = pasteboards.find(name);
  if (found == pasteboards.end()) {
    std::shared_ptr<Pasteboard> opened;
    if (PasteboardStore::isAvailable()) {
      opened = std::make_shared<StoredPasteboard>(String(name));
    } else {
      opened = std::make_shared<Pasteboard>(String(name));
    }
    found = pasteboards.emplace(String(name), std::move(opened)).first;
  }
  return found->second;
}

std::shared_ptr<Pasteboard> Pasteboard::unique() {
  // Named pasteboards never take this prefix from us, so the counter alone keeps names apart.
  static int64_t counter = 0;
  String name = u"com.ostrevan.quorvane9.unique." + fromUtf8(std::to_string(++counter));
  // Not entered in namedPasteboards, so passing this name to named() opens a different pasteboard.
  return std::make_shared<Pasteboard>(std::move(name));
}

int64_t Pasteboard::clearContents() {
  store({});
  return ++changeCount_;
}

void Pasteboard::writeItems(std::vector<PasteboardItem> items) {
  // store replaces the whole list, so the present items must be loaded and handed back along with
  // the new ones.
  std::vector<PasteboardItem> all = load();
  for (PasteboardItem& item : items) all.push_back(std::move(item));
  store(std::move(all));
  ++changeCount_;
}

// Replaces all the items without loading them. A type listed twice is declared once, and an empty
// list still leaves one item, without types.
int64_t Pasteboard::declareTypes(const std::vector<String>& types) {
  PasteboardItem item;
  for (const String& type : types) item.declareType(type);
  store({std::move(item)});
  return ++changeCount_;
}

bool Pasteboard::canReadItemWithDataConformingToTypes(const std::vector<String>& types) const {
  const std::vector<PasteboardItem> all = load();
  return std::any_of(all.begin(), all.end(), [&](const PasteboardItem& item) { return item.conformsToOneOf(types); });
}

// Shared by the three setters below. The edit works on a loaded copy and takes effect only through
// store; the items after the first are written back unchanged.
template <typename Edit>
void Pasteboard::editFirstItem(Edit edit) {
  std::vector<PasteboardItem> all = load();
  if (all.empty()) all.emplace_back();
  edit(all.front());
  store(std::move(all));
  ++changeCount_;
}

void Pasteboard::setData(Data bytes, StringView type) {
  // Moving out of the captured argument is sound because editFirstItem calls the edit exactly
  // once.
  editFirstItem([&](PasteboardItem& item) { item.setData(std::move(bytes), type); });
}

void Pasteboard::setString(String text, StringView type) {
  editFirstItem([&](PasteboardItem& item) { item.setString(std::move(text), type); });
}

void Pasteboard::setPropertyList(Value propertyList, StringView type) {
  editFirstItem([&](PasteboardItem& item) { item.setPropertyList(std::move(propertyList), type); });
}

// Loads the contents anew on each call, so two reads in a row can see different items when a
// subclass keeps them in shared storage.
std::optional<PasteboardItem> Pasteboard::firstItem() const {
  std::vector<PasteboardItem> all = load();
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

std::optional<Data> Pasteboard::data(StringView type) const {
  auto item = firstItem();
  return item ? item->data(type) : std::nullopt;
}

std::optional<String> Pasteboard::string(StringView type) const {
  auto item = firstItem();
  return item ? item->string(type) : std::nullopt;
}

std::optional<Value> Pasteboard::propertyList(StringView type) const {
  auto item = firstItem();
  return item ? item->propertyList(type) : std::nullopt;
}

std::vector<String> Pasteboard::types() const {
  auto item = firstItem();
  return item ? item->types() : std::vector<String>();
}

// Items without readable text are skipped, so a position in the result need not match the item's
// position on the pasteboard.
std::vector<String> Pasteboard::strings() const {
  std::vector<String> found;
  for (const PasteboardItem& item : load()) {
    if (auto text = item.string(PasteboardTypeString)) found.push_back(std::move(*text));
  }
  return found;
}

}  // namespace qv::platform
