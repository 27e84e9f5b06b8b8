// The old text form: { key = value; }, ( a, b ), <0fbd 77> data, "quoted" or bare strings, with
// // and /* */ comments. A top level of bare "key = value;" entries (the strings-file layout) reads
// as a dictionary.
#include "platform/PropertyListCodecs.h"
#include "platform/HexDigits.h"

namespace qv::platform {

namespace {

// The ASCII units an unquoted string may hold. '/' and ':' are among them, so a//b stays one
// string: skipSpace looks for comments between tokens only.
bool isBareUnit(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
         unit == u'_' || unit == u'$' || unit == u'/' || unit == u':' || unit == u'.' || unit == u'-';
}

// One pass over UTF-16 text, with position_ as the only cursor. Each read method starts at the
// first unit of its construct and leaves position_ just past it, or returns false with failure_
// set.
class TextReader {
 public:
  explicit TextReader(String text) : text_(std::move(text)) {}

  // Blank text gives an empty dictionary. Otherwise one value is read first, and what follows
  // decides the layout: for a = b; the value is "a" and the next unit is '=', so the text is a
  // strings file.
  codecs::ReadResult read() {
    skipSpace();
    if (atEnd()) return Value(Value::Dictionary{});
    Value top;
    if (!readValue(0, top)) return codecs::error(failure_);
    skipSpace();
    if (atEnd()) return top;
    if (top.isString() && (peek() == u'=' || peek() == u';')) {
      // Start again from the beginning, so that readEntries sees the first string as a key.
      // failure_ is still empty here, because the first pass succeeded.
      position_ = 0;
      Value entries;
      if (!readEntries(0, u'\0', entries)) return codecs::error(failure_);
      return entries;
    }
    return codecs::error("text property list has content after its end");
  }

 private:
  bool atEnd() const { return position_ >= text_.size(); }
  // Yields NUL at the end, so callers can compare without a bounds check. A NUL in the text looks
  // the same, hence the separate atEnd() tests.
  char16_t peek() const { return atEnd() ? u'\0' : text_[position_]; }

  bool fail(std::string message) {
    // The first message is kept, with the offset where it arose. The offset counts UTF-16 units,
    // not bytes of the UTF-8 input.
    if (failure_.empty()) failure_ = std::move(message) + " at offset " + std::to_string(position_);
    return false;
  }

  void skipSpace() {
    while (!atEnd()) {
      char16_t unit = text_[position_];
      if (unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f' || unit == u'\v' ||
          unit == 0x2028 || unit == 0x2029 || unit == 0xFEFF) {
        ++position_;
      } else if (unit == u'/' && position_ + 1 < text_.size() && text_[position_ + 1] == u'/') {
        while (!atEnd() && text_[position_] != u'\n' && text_[position_] != u'\r') ++position_;
      } else if (unit == u'/' && position_ + 1 < text_.size() && text_[position_ + 1] == u'*') {
        size_t end = text_.find(u"*/", position_ + 2);
        position_ = end == String::npos ? text_.size() : end + 2;
      } else {
        return;
      }
    }
  }

  bool readValue(int depth, Value& out) {
    skipSpace();
    if (atEnd()) return fail("text property list is truncated");
    char16_t unit = peek();
    if (unit == u'{') {
      // depth is the number of containers around this value, so the check bounds the recursion
      // between readValue, readEntries and readArray.
      if (depth >= MaxPropertyListDepth) return fail("property list is nested too deeply");
      ++position_;
      return readEntries(depth, u'}', out);
    }
    if (unit == u'(') {
      if (depth >= MaxPropertyListDepth) return fail("property list is nested too deeply");
      ++position_;
      return readArray(depth, out);
    }
    if (unit == u'<') return readData(out);
    String text;
    // Anything that opens no bracket is a string. Numbers get no type of their own: 42 reads as
    // the string "42".
    if (!readString(text)) return false;
    out = Value(std::move(text));
    return true;
  }

  // Entries up to `close` ('}' inside braces; the end of the text for the strings-file layout).
  bool readEntries(int depth, char16_t close, Value& out) {
    Value::Dictionary entries;
    for (;;) {
      skipSpace();
      // With a closing unit, the end of the text is not a match and falls to the truncation check
      // below. With NUL as close, it is the normal way out.
      if (close ? peek() == close : atEnd()) break;
      if (atEnd()) return fail("text property list is truncated");
      String key;
      if (!readString(key)) return false;
      skipSpace();
      Value item;
      if (peek() == u'=') {
        ++position_;
        if (!readValue(depth + 1, item)) return false;
        skipSpace();
      } else if (close) {
        return fail("text property list is missing '='");
      } else {
        item = Value(key);  // a strings file may list a bare key that stands for itself
      }
      // The last entry inside braces may leave out its ';', as in {a = 1}. In the strings-file
      // layout every entry needs one.
      if (peek() == u';') {
        ++position_;
      } else if (!(close && peek() == close)) {
        return fail("text property list is missing ';'");
      }
      // A repeated key keeps its last value.
      entries.insert_or_assign(std::move(key), std::move(item));
    }
    if (close) ++position_;
    out = Value(std::move(entries));
    return true;
  }

  bool readArray(int depth, Value& out) {
    Value::Array items;
    for (;;) {
      skipSpace();
      // Testing for ')' before each item admits both () and a trailing comma, as in (a, ).
      if (peek() == u')') break;
      if (!readValue(depth + 1, items.emplace_back())) return false;
      skipSpace();
      if (peek() == u',') {
        ++position_;
      } else if (peek() != u')') {
        return fail("text property list is missing ',' or ')'");
      }
    }
    ++position_;
    out = Value(std::move(items));
    return true;
  }

  bool readData(Value& out) {
    ++position_;
    Data bytes;
    // The pending first digit of a byte, or -1 when there is none. In <0fbd>, 0 waits until f
    // makes 0 * 16 + 15 = 15. White space may fall between the two digits.
    int high = -1;
    for (;;) {
      skipSpace();
      if (atEnd()) return fail("text property list is truncated");
      char16_t unit = text_[position_++];
      if (unit == u'>') break;
      int digit = hexDigitValue(unit);
      if (digit < 0) return fail("text property list has bad data");
      if (high < 0) {
        high = digit;
      } else {
        bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
        high = -1;
      }
    }
    if (high >= 0) return fail("text property list has an odd number of hex digits");
    out = Value(std::move(bytes));
    return true;
  }

  bool readString(String& out) {
    char16_t quote = peek();
    if (quote != u'"' && quote != u'\'') {
      size_t start = position_;
      while (!atEnd() && isBareUnit(text_[position_])) ++position_;
      // A bare string needs at least one unit. This is also where a stray ')' or ';' in place of a
      // value ends up.
      if (position_ == start) return fail("text property list has an unexpected character");
      out.assign(text_, start, position_ - start);
      return true;
    }
    ++position_;
    while (!atEnd()) {
      char16_t unit = text_[position_++];
      if (unit == quote) return true;
      if (unit != u'\\') {
        out.push_back(unit);
        continue;
      }
      // readEscape takes its first unit without a bounds check, so a backslash at the very end
      // must leave the loop here.
      if (atEnd()) break;
      out.push_back(readEscape());
    }
    return fail("text property list has an unterminated string");
  }

  // After a backslash: \a \b \f \n \r \t \v, \Uxxxx (up to four hex digits), \ooo (up to three
  // octal digits), or any other character standing for itself.
  char16_t readEscape() {
    char16_t unit = text_[position_++];
    switch (unit) {
      case u'a': return u'\a';
      case u'b': return u'\b';
      case u'f': return u'\f';
      case u'n': return u'\n';
      case u'r': return u'\r';
      case u't': return u'\t';
      case u'v': return u'\v';
      case u'U':
      case u'u': {
        // Each escape gives one UTF-16 unit, so a character above U+FFFF takes two of them, one
        // per surrogate. With no hex digit after it, the result is NUL.
        unsigned code = 0;
        for (int i = 0; i < 4 && !atEnd() && hexDigitValue(peek()) >= 0; ++i)
          code = code * 16 + hexDigitValue(text_[position_++]);
        return static_cast<char16_t>(code);
      }
      default:
        // The first digit is already taken, so at most two more follow: \101 gives (1 * 8 + 0) * 8
        // + 1 = 65, 'A'. \777 gives 511, which the mask cuts to 255.
        if (unit >= u'0' && unit <= u'7') {
          unsigned code = unit - u'0';
          for (int i = 1; i < 3 && !atEnd() && peek() >= u'0' && peek() <= u'7'; ++i) {
            code = code * 8 + (text_[position_++] - u'0');
          }
          return static_cast<char16_t>(code & 0xFF);
        }
        return unit;
    }
  }

  String text_;
  size_t position_ = 0;
  std::string failure_;
};

}  // namespace

namespace codecs {
ReadResult readText(std::string_view utf8) {
  return TextReader(fromUtf8(utf8)).read();
}
}  // namespace codecs

}  // namespace qv::platform
