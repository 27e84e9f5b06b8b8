// The library's operations on group entries (GroupItem, declared with the engine's view of the
// library): the colour tags, the list tokens, ordering, the rich-list entry of a stored group, and
// the strict keyed form that the shared group data writes.
//
// Keyed form: "type" (integer), "value", "name", "desc" (strings), "color_tag" (integer). Every key
// is required; a missing key, a value of the wrong kind, or an integer that names no case fails
// the whole decode. `starred` is never written and decodes as false.
#pragma once

#include <optional>

#include "engine/EngineLibrary.h"
#include "library/KeyedCoder.h"
#include "platform/Color.h"
#include "platform/Value.h"

namespace qv {

inline constexpr StringView LabelToken = u"#LABEL:";
inline constexpr StringView SpacerToken = u"#SPACER";
inline constexpr StringView SeparatorValue = u"-";

// The integer written in `text` as decimal digits with an optional sign, nothing else around them
// (at most 18 digits); none otherwise. Rich-list entries store their numbers this way.
std::optional<int64_t> strictDecimal(StringView text);

// The enumeration cases of raw values; none for a value outside the table (0-2, 0-7).
std::optional<GroupItem::ItemType> groupItemType(int64_t raw);
std::optional<GroupItem::ItemColor> groupItemColor(int64_t raw);

// The system colour of a tag (the label colour for automatic), and its localised name ("Automatic",
// "Red", "Green", "Blue", "Orange", "Yellow", "Brown", "Purple").
Color colorOf(GroupItem::ItemColor tag);
String localizedName(GroupItem::ItemColor tag);

GroupItem makeTokenItem(String token, String name, String desc);
GroupItem makeLabelItem(String text);
GroupItem makeSeparatorItem();
// An entry of a plain token list: "#LABEL:..." is a label named by the string without every
// "#LABEL:", "#SPACER" a separator, anything else a token entry with empty name and description.
GroupItem itemFromListToken(StringView listToken);
// The value of a token entry, "#LABEL:" for a label, "#SPACER" for a separator.
String listToken(const GroupItem& item);

// All six fields, `starred` included.
bool operator==(const GroupItem& a, const GroupItem& b);
// By name alone (see NameOrder.h); equal names are neither less nor greater.
bool operator<(const GroupItem& a, const GroupItem& b);

// A rich-list entry (all values decimal or plain strings) and its reader: a missing or unusable
// "type" gives a token entry, a missing or unusable "color_tag" automatic, other missing keys "".
Value::Dictionary richEntry(const GroupItem& item);
GroupItem itemFromRichEntry(const Value::Dictionary& entry);

Value encodeGroupItem(const GroupItem& item);
Result<GroupItem> decodeGroupItem(const Value& encoded);

}  // namespace qv
