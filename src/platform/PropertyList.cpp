/*
 * Picks the form of a property list from its first bytes and passes it to the matching reader in
 * codecs. Binary input goes on as it is; other input first becomes UTF-8, so the XML and text
 * readers see one encoding. The streamed overload leaves binary input to its reader, which hands
 * entries over while reading; for the other forms it reads the whole tree, then empties the chosen
 * dictionary.
 */
#include "platform/PropertyList.h"

#include <algorithm>

#include "platform/PropertyListCodecs.h"

namespace qv::platform {

namespace {

// UTF-16 input (with its byte-order mark) becomes the same text in UTF-8; a UTF-8 mark is dropped.
std::string asUtf8(std::string_view bytes) {
  bool bigEndian = bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFE && uint8_t(bytes[1]) == 0xFF;
  bool littleEndian = bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE;
  if (!bigEndian && !littleEndian) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return std::string(bytes);
  }
  String text;
  text.reserve(bytes.size() / 2);
  // Starts past the two mark bytes; an odd last byte has no partner and is dropped. Little-endian
  // 41 00 gives the unit 0x0041.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    auto first = uint8_t(bytes[i]), second = uint8_t(bytes[i + 1]);
    text.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  return toUtf8(text);
}

bool looksLikeXml(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  return text.starts_with("<?xml") || text.starts_with("<!") || text.starts_with("<plist");
}

}  // namespace

Result<Value> readPropertyList(std::string_view bytes, PropertyListFormat* format) {
  if (bytes.empty()) return codecs::error("property list is empty");
  // Six characters, not all eight, so a binary list of another version gets readBinary's error
  // instead of being parsed as text.
  if (bytes.starts_with("bplist")) {
    if (format) *format = PropertyListFormat::Binary;
    return codecs::readBinary(bytes);
  }
  std::string text = asUtf8(bytes);
  if (looksLikeXml(text)) {
    if (format) *format = PropertyListFormat::Xml;
    return codecs::readXml(text);
  }
  if (format) *format = PropertyListFormat::Text;
  return codecs::readText(text);
}

namespace {

// The dictionary at `path` below `top`, or nullptr when a step is missing or not a dictionary.
Value::Dictionary* dictionaryAt(Value& top, const std::vector<StringView>& path) {
  Value::Dictionary* dictionary = top.dictionary();
  for (StringView key : path) {
    if (!dictionary) return nullptr;
    auto found = dictionary->find(key);
    dictionary = found == dictionary->end() ? nullptr : found->second.dictionary();
  }
  return dictionary;
}

}  // namespace

Result<Value> readPropertyList(std::shared_ptr<const std::string> bytes, const StreamedDictionary& streamed) {
  if (bytes->starts_with("bplist")) return codecs::readBinary(bytes, streamed);
  auto read = readPropertyList(*bytes);
  Value::Dictionary* entries = read ? dictionaryAt(read.value(), streamed.path) : nullptr;
  // A failed read leaves here too, with its error, as does a path that leads nowhere.
  if (!entries ||
      !std::all_of(entries->begin(), entries->end(), [](const auto& entry) { return entry.second.isDictionary(); })) {
    return read;
  }
  Value::Dictionary handedOver;
  // The swap empties the dictionary inside the result. Each extract then frees the entry's node
  // once the callback is done with it.
  handedOver.swap(*entries);
  while (!handedOver.empty()) {
    auto entry = handedOver.extract(handedOver.begin());
    streamed.entry(std::move(entry.key()), std::move(entry.mapped()), std::nullopt);
  }
  return read;
}

}  // namespace qv::platform
