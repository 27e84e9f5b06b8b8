/*
 * Builds the text in one recursive walk: append switches on the kind, writes scalars directly and
 * calls itself for the items of arrays and dictionaries, with every step adding to the end of one
 * shared output string. Dictionary keys pass through the same quoting as string values. The
 * recursion goes as deep as the value is nested.
 */
#include "platform/ValueDescription.h"

#include <string>


namespace qv::platform {
namespace {

constexpr char16_t HexDigits[] = u"0123456789abcdef";

void appendHex(uint8_t byte, String& out) {
  out += HexDigits[byte >> 4];
  out += HexDigits[byte & 0xF];
}

bool isBareCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' ||
         c == u'$' || c == u'/' || c == u'-';
}

void appendString(const String& text, String& out) {
  // Starting from false for empty text makes an empty string show as a pair of quotes instead of
  // vanishing. A single character outside the bare set quotes the whole string.
  bool bare = !text.empty();
  for (char16_t c : text) bare = bare && isBareCharacter(c);
  if (bare) {
    out += text;
    return;
  }
  out += u'"';
  for (char16_t c : text) {
    switch (c) {
      case u'"': out += u"\\\""; break;
      case u'\\': out += u"\\\\"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\t': out += u"\\t"; break;
      default:
        // Control characters without a short escape become \U00 and two hex digits, so 0x1B gives
        // \U001b. The cast to a byte loses nothing below 0x20.
        if (c < 0x20) {
          out += u"\\U00";
          appendHex(static_cast<uint8_t>(c), out);
        } else {
          out += c;
        }
    }
  }
  out += u'"';
}

void append(const Value& value, String& out) {
  switch (value.kind()) {
    case Value::Kind::String: appendString(*value.string(), out); return;
    case Value::Kind::Array: {
      out += u'(';
      bool first = true;
      for (const Value& item : *value.array()) {
        if (!first) out += u", ";
        first = false;
        append(item, out);
      }
      out += u')';
      return;
    }
    case Value::Kind::Dictionary:
      out += u'{';
      for (const auto& [key, item] : *value.dictionary()) {
        appendString(key, out);
        out += u" = ";
        append(item, out);
        // The separator follows each entry, the last one included, as in {a = 1; b = 2; }, whereas
        // arrays put theirs only between items.
        out += u"; ";
      }
      out += u'}';
      return;
    case Value::Kind::Data:
      out += u'<';
      for (uint8_t byte : *value.data()) appendHex(byte, out);
      out += u'>';
      return;
    case Value::Kind::Date: appendString(Value(value.date()->secondsSince2001).stringValue(), out); return;
    case Value::Kind::Uid:
      out += u"{CF$UID = ";
      for (char c : std::to_string(value.uid()->value)) out += static_cast<char16_t>(c);
      out += u"; }";
      return;
    case Value::Kind::None: out += u"\"\""; return;
    default: out += value.stringValue(); return;  // the numbers and Booleans
  }
}

}  // namespace

String describeValue(const Value& value) {
  String out;
  append(value, out);
  return out;
}

}  // namespace qv::platform
