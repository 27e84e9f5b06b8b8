/*
 * Converts shortcuts and lists of them to and from keyed dictionary values. Decoding does all its
 * reads first and checks the decoder for failure afterwards. A list decodes element by element, so
 * one bad shortcut fails the whole list.
 */
#include "library/Shortcut.h"

namespace qv {

Value Shortcut::encode() const {
  return Value(Value::Dictionary{
      {u"uuid", Value(uuid)},
      {u"keycode", Value(keycode)},
      {u"modifiersRaw", Value(modifiersRaw)},
      {u"group", Value(group)},
      {u"cleaner", Value(cleaner)},
      {u"type", Value(static_cast<int64_t>(type))},
  });
}

Result<Shortcut> Shortcut::decode(const Value& encoded) {
  KeyedDecoder decoder(encoded, "Shortcut");
  Shortcut shortcut;
  shortcut.uuid = decoder.decodeString(u"uuid");
  shortcut.keycode = decoder.decodeUnsigned(u"keycode");
  shortcut.modifiersRaw = decoder.decodeUnsigned(u"modifiersRaw");
  shortcut.group = decoder.decodeString(u"group");
  shortcut.cleaner = decoder.decodeString(u"cleaner");
  const int64_t type = decoder.decodeInteger(u"type");
  // The range is tested only while nothing has failed, which keeps an earlier error from being
  // followed by one about the type. It must come before the cast below, as 3 or -1 matches no
  // ActionType.
  if (!decoder.failed() && (type < 0 || type > 2)) decoder.dataCorrupted(u"type", "no such action type");
  if (decoder.failed()) return decoder.error();
  shortcut.type = static_cast<ActionType>(type);
  return shortcut;
}

// Entries held only in `original` are not written.
Value ShortcutList::encode() const {
  Value::Array encoded;
  for (const auto& shortcut : list) encoded.push_back(shortcut.encode());
  return Value(Value::Dictionary{{u"list", Value(std::move(encoded))}});
}

Result<ShortcutList> ShortcutList::decode(const Value& encoded) {
  KeyedDecoder decoder(encoded, "ShortcutList");
  const Value::Array& items = decoder.decodeArray(u"list");
  if (decoder.failed()) return decoder.error();
  ShortcutList result;
  for (const auto& item : items) {
    auto shortcut = Shortcut::decode(item);
    if (!shortcut) return shortcut.error();
    result.list.push_back(std::move(shortcut).value());
  }
  return result;
}

}  // namespace qv
