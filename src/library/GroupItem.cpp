/*
 * Makes, compares and converts group entries. Three outside forms meet here: plain list tokens,
 * rich entries whose numbers are decimal strings, and keyed entries whose numbers are integers.
 * The rich reader replaces unusable numbers with defaults, while the keyed decoder rejects the
 * whole item. Both check raw numbers through groupItemType and groupItemColor, so those two
 * functions decide which values may become enumeration cases.
 */
#include "library/GroupItem.h"

#include "library/NameOrder.h"
#include "platform/StringTable.h"

namespace qv {

namespace {

// Bounds the raw colour values and sizes both tables below. A new colour needs this count, a
// colour and a name key changed together, at the same index.
constexpr int64_t ColorCount = 8;

// Returns a pointer into the dictionary, valid only while the entry exists there unchanged, or
// null when the key is missing or holds no string.
const String* stringEntry(const Value::Dictionary& entry, StringView key) {
  auto found = entry.find(key);
  return found == entry.end() ? nullptr : found->second.string();
}

}  // namespace

// Skips one sign, then builds the number digit by digit: "-12" goes 1, 12, then -12. "007" gives
// 7, while " 7" and "1.5" give none.
std::optional<int64_t> strictDecimal(StringView text) {
  size_t start = !text.empty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
  // Rejects the empty string and a lone sign, where no digit remains. Eighteen digits stay below
  // 10^18, which fits in int64_t, so the loop can't overflow.
  if (start == text.size() || text.size() - start > 18) return std::nullopt;
  int64_t number = 0;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    number = number * 10 + (text[i] - u'0');
  }
  return text[0] == u'-' ? -number : number;
}

std::optional<GroupItem::ItemType> groupItemType(int64_t raw) {
  if (raw < 0 || raw > 2) return std::nullopt;
  return static_cast<GroupItem::ItemType>(raw);
}

std::optional<GroupItem::ItemColor> groupItemColor(int64_t raw) {
  if (raw < 0 || raw >= ColorCount) return std::nullopt;
  return static_cast<GroupItem::ItemColor>(raw);
}

Color colorOf(GroupItem::ItemColor tag) {
  // The system colours of the light appearance; automatic is the label (text) colour.
  static const Color colors[ColorCount] = {
      Color::rgb(0, 0, 0, 0.85),        Color::rgb(1.0, 0.231, 0.188),
      Color::rgb(0.157, 0.804, 0.255),  Color::rgb(0.0, 0.478, 1.0),
      Color::rgb(1.0, 0.584, 0.0),      Color::rgb(1.0, 0.8, 0.0),
      Color::rgb(0.635, 0.518, 0.369),  Color::rgb(0.686, 0.322, 0.871),
  };
  const auto raw = static_cast<int64_t>(tag);
  // The tag is checked again because an enumeration can hold a value without a case; such a tag
  // gets the automatic colour instead of an index outside the array.
  return raw >= 0 && raw < ColorCount ? colors[raw] : colors[0];
}

String localizedName(GroupItem::ItemColor tag) {
  // Indexed by the raw tag in step with the colours above: 3 is "Blue" here and the blue entry
  // there.
  static const StringView keys[ColorCount] = {u"Automatic", u"Red",    u"Green", u"Blue",
                                              u"Orange",    u"Yellow", u"Brown", u"Purple"};
  const auto raw = static_cast<int64_t>(tag);
  return platform::localizedString(String(keys[raw >= 0 && raw < ColorCount ? raw : 0]));
}

GroupItem makeTokenItem(String token, String name, String desc) {
  GroupItem item;
  item.type = GroupItem::ItemType::token;
  item.value = std::move(token);
  item.name = std::move(name);
  item.desc = std::move(desc);
  return item;
}

// The visible text goes into name; value holds just the bare prefix, the same for every label.
GroupItem makeLabelItem(String text) {
  GroupItem item;
  item.type = GroupItem::ItemType::label;
  item.value = String(LabelToken);
  item.name = std::move(text);
  return item;
}

// The item carries "-" as value and name, not "#SPACER"; listToken goes by the type to get the
// list form back.
GroupItem makeSeparatorItem() {
  GroupItem item;
  item.type = GroupItem::ItemType::separator;
  item.value = String(SeparatorValue);
  item.name = String(SeparatorValue);
  return item;
}

GroupItem itemFromListToken(StringView token) {
  if (token.starts_with(LabelToken)) {
    String text;
    // Drops the prefix wherever it occurs, not just at the start: "#LABEL:Quotes#LABEL: more"
    // gives "Quotes more". Each pass advances by the prefix or by one character, so the loop ends.
    for (size_t at = 0; at < token.size();) {
      if (token.substr(at).starts_with(LabelToken)) {
        at += LabelToken.size();
      } else {
        text += token[at++];
      }
    }
    return makeLabelItem(std::move(text));
  }
  if (token == SpacerToken) return makeSeparatorItem();
  return makeTokenItem(String(token), {}, {});
}

// A label's text is not in the result, so a label read back from its list token has an empty name.
String listToken(const GroupItem& item) {
  switch (item.type) {
    case GroupItem::ItemType::label: return String(LabelToken);
    case GroupItem::ItemType::separator: return String(SpacerToken);
    case GroupItem::ItemType::token: break;
  }
  return item.value;
}

bool operator==(const GroupItem& a, const GroupItem& b) {
  return a.type == b.type && a.value == b.value && a.name == b.name && a.desc == b.desc &&
         a.starred == b.starred && a.colorTag == b.colorTag;
}

// Not consistent with ==: two items with the same name but different tokens are equivalent in a
// sort and still unequal.
bool operator<(const GroupItem& a, const GroupItem& b) { return nameLess(a.name, b.name); }

Value::Dictionary richEntry(const GroupItem& item) {
  // Writes an enumeration's raw number as text, which is what strictDecimal reads back; colour tag
  // 3 becomes "3".
  auto decimal = [](auto raw) { return fromUtf8(std::to_string(static_cast<int64_t>(raw))); };
  return Value::Dictionary{
      {u"type", Value(decimal(item.type))},
      {u"value", Value(item.value)},
      {u"name", Value(item.name)},
      {u"desc", Value(item.desc)},
      {u"color_tag", Value(decimal(item.colorTag))},
  };
}

GroupItem itemFromRichEntry(const Value::Dictionary& entry) {
  GroupItem item;
  auto text = [&](StringView key) {
    const String* found = stringEntry(entry, key);
    return found ? *found : String();
  };
  auto number = [&](StringView key) -> std::optional<int64_t> {
    const String* found = stringEntry(entry, key);
    return found ? strictDecimal(*found) : std::nullopt;
  };
  auto type = number(u"type");
  // Two fallbacks for two cases: a missing or non-decimal type becomes 0, and a number outside the
  // range, such as "7", becomes token. The colour tag below works the same way.
  item.type = groupItemType(type.value_or(0)).value_or(GroupItem::ItemType::token);
  item.value = text(u"value");
  item.name = text(u"name");
  item.desc = text(u"desc");
  auto color = number(u"color_tag");
  item.colorTag = groupItemColor(color.value_or(0)).value_or(GroupItem::ItemColor::automatic);
  return item;
}

// Uses the same keys as richEntry but integers for the two numbers, so the forms aren't
// interchangeable: decodeGroupItem fails on a rich entry's string "type".
Value encodeGroupItem(const GroupItem& item) {
  return Value(Value::Dictionary{
      {u"type", Value(static_cast<int64_t>(item.type))},
      {u"value", Value(item.value)},
      {u"name", Value(item.name)},
      {u"desc", Value(item.desc)},
      {u"color_tag", Value(static_cast<int64_t>(item.colorTag))},
  });
}

Result<GroupItem> decodeGroupItem(const Value& encoded) {
  KeyedDecoder decoder(encoded, "GroupItem");
  GroupItem item;
  const int64_t type = decoder.decodeInteger(u"type");
  item.value = decoder.decodeString(u"value");
  item.name = decoder.decodeString(u"name");
  item.desc = decoder.decodeString(u"desc");
  const int64_t color = decoder.decodeInteger(u"color_tag");
  // The range checks run only while nothing has failed, so an earlier error is kept and a number
  // from a failed read is never judged.
  if (!decoder.failed() && !groupItemType(type)) decoder.dataCorrupted(u"type", "no such item type");
  if (!decoder.failed() && !groupItemColor(color)) decoder.dataCorrupted(u"color_tag", "no such colour tag");
  if (decoder.failed()) return decoder.error();
  // Dereferencing is valid only because the checks above have returned for every raw value without
  // a case.
  item.type = *groupItemType(type);
  item.colorTag = *groupItemColor(color);
  return item;
}

}  // namespace qv
