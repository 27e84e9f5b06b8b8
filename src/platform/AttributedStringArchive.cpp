/*
 * Converts attributed strings to keyed-archive object trees and back. Writing walks the runs,
 * stores one dictionary for each distinct attribute set, and records a text of several runs as
 * pairs of run length and set index, packed as variable-length numbers. A text with one run stores
 * its dictionary directly, without pairs, and an empty text stores only its characters. Reading
 * picks the form by whether the pairs are present, then replays them through a builder. The array
 * functions wrap a list of such texts in one root object and convert that to and from bytes.
 */
#include "platform/AttributedStringArchive.h"

#include <map>
#include <vector>

#include "platform/AttributeValueArchive.h"
#include "platform/AttributedStringBuilder.h"

namespace qv::platform {

namespace {

constexpr StringView ItemsKey = u"items";

// Writes seven bits per byte, lowest first, with the high bit set on every byte but the last. 300
// becomes 0xAC 0x02; zero still takes one byte.
void appendVarint(Data& out, uint64_t number) {
  while (number >= 0x80) {
    out.push_back(static_cast<uint8_t>(number | 0x80));
    number >>= 7;
  }
  out.push_back(static_cast<uint8_t>(number));
}

// The next number of `bytes` from `position`; nothing when it is cut short or passes 64 bits.
std::optional<uint64_t> readVarint(const Data& bytes, size_t& position) {
  uint64_t number = 0;
  for (int shift = 0; shift < 64 && position < bytes.size(); shift += 7) {
    const uint8_t byte = bytes[position++];
    // Held in 64 bits because the shift below can reach 63.
    const uint64_t group = byte & 0x7F;
    // Nine groups fill 63 bits, so a tenth may add only one more; a larger group would lose bits
    // in the shift.
    if (shift == 63 && group > 1) return std::nullopt;
    number |= group << shift;
    if ((byte & 0x80) == 0) return number;
  }
  return std::nullopt;
}

// An attribute whose value has no archived form is left out; the others are kept.
ArchivedObject::Pointer archivedAttributes(const Attributes& attributes) {
  ArchivedObject::Dictionary entries;
  for (const auto& [name, value] : attributes)
    if (ArchivedObject::Pointer archived = AttributeValueArchive::archived(value)) entries.emplace(name, archived);
  return ArchivedObject::makeDictionary(std::move(entries));
}

std::optional<Attributes> unarchivedAttributes(const ArchivedObject* object) {
  if (object == nullptr || object->dictionary() == nullptr) return std::nullopt;
  Attributes attributes;
  for (const auto& [name, archived] : *object->dictionary()) {
    // A null or unreadable value costs only its own attribute. The whole set fails only when the
    // object is not a dictionary.
    if (archived == nullptr) continue;
    if (std::optional<AttributeValue> value = AttributeValueArchive::unarchived(*archived))
      attributes.emplace(name, std::move(*value));
  }
  return attributes;
}

std::vector<StringView> arrayReadClasses() {
  std::vector<StringView> classes{AttributedStringArchive::ArrayClassName};
  for (StringView name : AttributedStringArchive::Classes) classes.push_back(name);
  for (StringView name : AttributeValueArchive::Classes) classes.push_back(name);
  return classes;
}

}  // namespace

ArchivedObject::Pointer AttributedStringArchive::archived(const AttributedString& text) {
  struct Run {
    int64_t length;
    size_t set;
  };
  std::vector<Run> runs;
  // Keyed by address, which holds because the text is not edited during the walk. Equal sets
  // stored separately get a dictionary each.
  std::map<const Attributes*, size_t> setIndex;  // runs that share one attribute set share a dictionary
  ArchivedObject::Array sets;
  for (int64_t index = 0; index < text.length();) {
    Range run;
    const Attributes& attributes = text.attributes(index, &run);
    // The size before the push is the index a new dictionary will get; a known set keeps its
    // earlier index.
    auto [found, added] = setIndex.try_emplace(&attributes, sets.size());
    if (added) sets.push_back(archivedAttributes(attributes));
    runs.push_back({run.end() - index, found->second});
    index = run.end();
  }

  ArchivedObject::Dictionary fields{{u"NSString", ArchivedObject::makeValue(Value(text.string()))}};
  if (runs.size() == 1) {
    fields[u"NSAttributes"] = sets.front();
  } else if (runs.size() > 1) {
    Data info;
    // Runs of 2, 1 and 2 characters, the first and last sharing a set, give the pairs (2,0) (1,1)
    // (2,0).
    for (const Run& run : runs) {
      appendVarint(info, static_cast<uint64_t>(run.length));
      appendVarint(info, run.set);
    }
    fields[u"NSAttributes"] = ArchivedObject::makeArray(std::move(sets));
    fields[u"NSAttributeInfo"] = ArchivedObject::makeValue(Value(std::move(info)));
  }
  return ArchivedObject::makeInstance({u"NSAttributedString", u"NSObject"}, std::move(fields));
}

std::optional<AttributedString> AttributedStringArchive::unarchived(const ArchivedObject& object) {
  if (object.className() != u"NSAttributedString" && object.className() != u"NSMutableAttributedString")
    return std::nullopt;
  const String* characters = object.stringField(u"NSString");
  if (characters == nullptr) return std::nullopt;
  const uint64_t length = characters->size();
  const ArchivedObject* attributes = object.field(u"NSAttributes");
  const ArchivedObject* info = object.field(u"NSAttributeInfo");

  if (info == nullptr) {
    // An empty text has no character to carry attributes, so any stored ones are ignored unread.
    if (attributes == nullptr || length == 0) return AttributedString(*characters);
    std::optional<Attributes> whole = unarchivedAttributes(attributes);
    if (!whole) return std::nullopt;
    return AttributedString(*characters, *whole);
  }

  const Data* runs = info->value() ? info->value()->data() : nullptr;
  const ArchivedObject::Array* sets = attributes ? attributes->array() : nullptr;
  if (runs == nullptr || sets == nullptr) return std::nullopt;
  // Each set is decoded at its first use and then reused; one that no run names is never decoded,
  // so it cannot fail the text.
  std::vector<std::optional<Attributes>> decodedSets(sets->size());
  AttributedStringBuilder builder(static_cast<int64_t>(length));
  uint64_t position = 0;
  for (size_t cursor = 0; cursor < runs->size();) {
    std::optional<uint64_t> runLength = readVarint(*runs, cursor);
    std::optional<uint64_t> set = runLength ? readVarint(*runs, cursor) : std::nullopt;
    // Since position never exceeds length, the subtraction cannot wrap, whereas adding a huge run
    // length to position could. With length 5 and position 3, a run of 3 is rejected because 3 >
    // 2.
    if (!set || *set >= sets->size() || *runLength > length - position) return std::nullopt;
    std::optional<Attributes>& decoded = decodedSets[*set];
    if (!decoded) decoded = unarchivedAttributes((*sets)[*set].get());
    if (!decoded) return std::nullopt;
    builder.append(StringView(*characters).substr(position, *runLength), *decoded);
    position += *runLength;
  }
  // The runs must cover the text exactly; a shorter total rejects it.
  if (position != length) return std::nullopt;
  return builder.finish();
}

std::string AttributedStringArchive::archivedArray(const std::vector<AttributedString>& items) {
  ArchivedObject::Array archivedItems;
  archivedItems.reserve(items.size());
  for (const AttributedString& item : items) archivedItems.push_back(archived(item));
  ArchivedObject::Pointer array = ArchivedObject::makeInstance(
      {String(ArrayClassName), u"NSObject"}, {{String(ItemsKey), ArchivedObject::makeArray(std::move(archivedItems))}});
  // Cannot fail: the tree is a few levels deep.
  return KeyedArchive::archivedData(array).value();
}

Result<std::vector<AttributedString>> AttributedStringArchive::unarchivedArray(std::string_view data) {
  static const std::vector<StringView> classes = arrayReadClasses();
  Result<ArchivedObject::Pointer> root = KeyedArchive::unarchive(data, classes);
  if (!root) return root.error();
  if (*root == nullptr || (*root)->className() != ArrayClassName)
    return Error{"the archive holds no attributed string array"};
  std::vector<AttributedString> items;
  const ArchivedObject* list = (*root)->field(ItemsKey);
  // A missing list reads as an empty one, unlike a wrong root, which is an error.
  if (list == nullptr || list->array() == nullptr) return items;
  for (const ArchivedObject::Pointer& item : *list->array()) {
    std::optional<AttributedString> text = item ? unarchived(*item) : std::nullopt;
    // One null or unreadable item discards those already read and gives an empty list, not an
    // error.
    if (!text) return std::vector<AttributedString>();
    items.push_back(std::move(*text));
  }
  return items;
}

}  // namespace qv::platform
