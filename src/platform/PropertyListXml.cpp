// The XML form: <plist version="1.0"> around one value of dict, array, key/string, integer, real,
// true, false, date (ISO 8601, UTC, whole seconds) and data (base64). A UID is written, and read
// back, as the one-entry dictionary {"CF$UID": n}.
//
// Our own small parser: plist XML uses no namespaces and no entities beyond the five predefined
// ones, and a parser of our own can take back the character references we write for text that XML
// cannot hold literally (NUL and other controls, lone surrogates).
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "platform/PropertyListCodecs.h"

namespace qv::platform {

namespace {

// Seconds from 1970-01-01 to 2001-01-01: 11323 days of 86400 seconds. parseDate subtracts it and
// dateText adds it back.
constexpr int64_t UnixSecondsAt2001 = 978307200;
constexpr std::string_view UidKey = "CF$UID";
constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool isXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the caller's text and lives no longer than it does. Text of white
// space alone gives an empty view.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Appends one or two UTF-16 units. U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and
// 0xDE00. A lone surrogate goes in as it is; the caller keeps the value at or below 0x10FFFF.
void appendCodePoint(String& out, uint32_t codePoint) {
  if (codePoint <= 0xFFFF) {
    out.push_back(static_cast<char16_t>(codePoint));
  } else {
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
  }
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms).
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  year -= month <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: year -1
  // gives era -1 and yearOfEra 399.
  int64_t era = (year >= 0 ? year : year - 399) / 400;
  unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  // (153 * m + 2) / 5 is the number of days before month m, counted from March as 0: April is m =
  // 1 and gives 31.
  unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  // For 2001-01-01, era 5 and day 306 give 730485 + 306 - 719468 = 11323.
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

// The inverse of daysFromCivil, through the same March-based years and 400-year eras. Negative day
// counts work too, as the era is rounded down.
void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 gives whole years. The last day
  // of an era, 146096, becomes 145999 and so year 399, not 400.
  unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months count from March as 0, so 10 and 11 are January and February, which the last line moves
  // into the next calendar year. Day 306 gives 1532 / 153 = 10 and day 1, January 1.
  unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

locale_t cLocale() {
  // Made once and kept for the life of the process. It is null if newlocale fails, and parseReal
  // then falls back to plain strtod.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Parsing in the C locale keeps '.' as the decimal point whatever locale the process has set.
// strtod also takes the "nan", "+infinity" and "-infinity" that realText writes. The whole text
// must be used up, so "1.5x" fails.
bool parseReal(std::string_view text, double& out) {
  std::string digits(trimmed(text));
  if (digits.empty()) return false;
  char* end = nullptr;
  out = cLocale() ? strtod_l(digits.c_str(), &end, cLocale()) : std::strtod(digits.c_str(), &end);
  return end == digits.c_str() + digits.size();
}

bool parseInteger(std::string_view text, Value& out) {
  text = trimmed(text);
  bool negative = false;
  // The sign is taken off by hand because from_chars accepts none for an unsigned type. That also
  // makes a second sign, as in "--5", an error.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // Hexadecimal needs at least one character after the prefix. A bare "0x" is tried as decimal and
  // fails at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  uint64_t magnitude = 0;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // Rejects empty text, trailing characters and magnitudes that do not fit in 64 bits, which
  // from_chars reports as out of range.
  if (text.empty() || status != std::errc() || end != text.data() + text.size()) return false;
  if (!negative) {
    out = Value(magnitude);
  } else if (magnitude <= static_cast<uint64_t>(INT64_MAX) + 1) {
    out = Value(static_cast<int64_t>(0 - magnitude));
  } else {
    return false;
  }
  return true;
}

// The widest year the date form holds: every date the writer keeps (see dateText) fits, and the
// seconds of any such year fit in 64 bits.
constexpr size_t MaxYearDigits = 11;
// About 9.5e10 years, so the year has at most eleven digits. It also lies well below the int64_t
// limit of about 9.2e18, which leaves dateText room to add UnixSecondsAt2001.
constexpr double MaxWrittenSeconds = 3.0e18;

bool parseDate(std::string_view text, Date& out) {
  text = trimmed(text);
  // YYYY-MM-DDTHH:MM:SS, an optional fraction, Z. The year may have more than four digits and a
  // minus sign, as the writer gives them for dates outside the years 0 to 9999.
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  // The first '-' after the sign ends the year, so its position is the number of year digits.
  const size_t yearDigits = text.find('-');
  if (yearDigits == std::string_view::npos || yearDigits < 4 || yearDigits > MaxYearDigits) return false;
  int64_t year = 0;
  if (auto [end, status] = std::from_chars(text.data(), text.data() + yearDigits, year);
      status != std::errc() || end != text.data() + yearDigits) {
    return false;
  }
  if (negative) year = -year;
  // Drops all but the last four year digits, so the fixed offsets below hold: "12024-03-05T..."
  // loses one character and has its first '-' at index 4 again.
  text.remove_prefix(yearDigits - 4);  // the rest reads as after a four-digit year
  // Reads a field of exactly `width` digits. A sign, a space or a shorter number stops from_chars
  // early and fails the end test.
  auto number = [&](size_t at, size_t width, unsigned& value) {
    if (at + width > text.size()) return false;
    auto [end, status] = std::from_chars(text.data() + at, text.data() + at + width, value);
    return status == std::errc() && end == text.data() + at + width;
  };
  unsigned month, day, hour, minute, second;
  // The length test must come first, as it guards the indexing after it. 20 is the length of the
  // form without a fraction.
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text.back() != 'Z' || !number(5, 2, month) || !number(8, 2, day) ||
      !number(11, 2, hour) || !number(14, 2, minute) || !number(17, 2, second)) {
    return false;
  }
  // Second 60 is let through for leap seconds; the sum below carries it into the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
  double fraction = 0;
  // What stands between the seconds and the final Z. A leading zero goes in front, so ".25" is
  // parsed as "0.25".
  std::string_view rest = text.substr(19, text.size() - 20);
  if (!rest.empty()) {
    if (rest[0] != '.' || rest.size() < 2 || !parseReal(std::string("0").append(rest), fraction))
      return false;
  }
  int64_t seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  // The epochs are subtracted as integers, before the conversion to double, so that step loses no
  // precision.
  out.secondsSince2001 = static_cast<double>(seconds - UnixSecondsAt2001) + fraction;
  return true;
}

// Gathers six bits per character and emits a byte whenever eight are there. "TQ==" gives 19 and
// 16, so the buffer is 1232 with 12 bits; shifted right by 4 that is 77, 'M', and the four bits
// left over are dropped.
bool decodeBase64(std::string_view text, Data& out) {
  uint32_t buffer = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (isXmlSpace(c)) continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    size_t sextet = Base64Alphabet.find(c);
    // Once a '=' has been seen, only white space and more '=' may follow.
    if (sextet == std::string_view::npos || padding) return false;
    buffer = (buffer << 6) | static_cast<uint32_t>(sextet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
    }
  }
  return true;
}

// A recursive reader with position_ as its single cursor. Methods that return bool leave the
// reason in failure_, and callers pass false straight up, so nothing is read after an error.
class XmlReader {
 public:
  explicit XmlReader(std::string_view text) : text_(text) {}

  // Takes a value inside <plist> or one standing alone as the root element. With <plist>, exactly
  // one value must come before the end tag.
  codecs::ReadResult read() {
    skipMisc();
    Value result;
    std::string name;
    bool empty = false;
    if (!readStartTag(name, empty)) return codecs::error(failure());
    if (name == "plist") {
      if (empty) return codecs::error("XML property list is empty");
      skipMisc();
      if (!readStartTag(name, empty) || !readValue(name, empty, 0, result)) return codecs::error(failure());
      skipMisc();
      if (!readEndTag("plist")) return codecs::error(failure());
    } else if (!readValue(name, empty, 0, result)) {
      return codecs::error(failure());
    }
    skipMisc();
    if (position_ != text_.size()) return codecs::error("XML property list has content after its end");
    return result;
  }

 private:
  std::string failure() const { return failure_.empty() ? "XML property list is malformed" : failure_; }

  bool fail(std::string message) {
    // The first message stays, so the innermost cause is reported rather than that of an outer
    // caller.
    if (failure_.empty()) failure_ = std::move(message);
    return false;
  }

  // position_ must not pass the end of text_, or substr throws. At the end itself it gives an
  // empty view, which matches no prefix used here.
  bool startsWith(std::string_view prefix) const { return text_.substr(position_, prefix.size()) == prefix; }

  bool skipPast(std::string_view terminator) {
    size_t found = text_.find(terminator, position_);
    if (found == std::string_view::npos) {
      // skipMisc returns nothing, so it cannot pass the failure on. With the cursor at the end, a
      // following readStartTag or readEndTag fails too, and the truncation message recorded here
      // is the one kept.
      position_ = text_.size();
      return fail("XML property list is truncated");
    }
    position_ = found + terminator.size();
    return true;
  }

  void skipSpace() {
    while (position_ < text_.size() && isXmlSpace(text_[position_])) ++position_;
  }

  // White space, comments, processing instructions and the document type between elements.
  void skipMisc() {
    for (;;) {
      skipSpace();
      if (startsWith("<?")) {
        if (!skipPast("?>")) return;
      } else if (startsWith("<!--")) {
        if (!skipPast("-->")) return;
      } else if (startsWith("<!DOCTYPE")) {
        if (!skipDoctype()) return;
      } else {
        return;
      }
    }
  }

  // A '>' ends the declaration only outside quotes and outside the [ ] subset, whose own
  // declarations contain '>'. The subset is skipped, so entities declared there stay unknown to
  // readReference.
  bool skipDoctype() {
    bool inSubset = false;
    char quote = 0;
    for (; position_ < text_.size(); ++position_) {
      char c = text_[position_];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        inSubset = true;
      } else if (c == ']') {
        inSubset = false;
      } else if (c == '>' && !inSubset) {
        ++position_;
        return true;
      }
    }
    return fail("XML property list is truncated");
  }

  // Stopping at '/' lets <true/> give the name "true". Attributes and the closing '>' are left to
  // the caller.
  bool readName(std::string& name) {
    size_t start = position_;
    while (position_ < text_.size() && !isXmlSpace(text_[position_]) && text_[position_] != '>' &&
           text_[position_] != '/' && text_[position_] != '<') {
      ++position_;
    }
    name = text_.substr(start, position_ - start);
    return !name.empty() || fail("XML property list has an element without a name");
  }

  // "<name attributes>" or "<name attributes/>"; attributes are skipped.
  bool readStartTag(std::string& name, bool& empty) {
    if (!startsWith("<") || startsWith("</")) return fail("XML property list is missing an element");
    ++position_;
    if (!readName(name)) return false;
    // Quotes are tracked so that a '>' inside an attribute value does not end the tag.
    char quote = 0;
    for (; position_ < text_.size(); ++position_) {
      char c = text_[position_];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        // A '/' right before the '>' marks an element without content. No end tag follows it, so
        // callers must not look for one.
        empty = position_ > 0 && text_[position_ - 1] == '/';
        ++position_;
        return true;
      }
    }
    return fail("XML property list is truncated");
  }

  bool readEndTag(std::string_view name) {
    if (!startsWith("</")) return fail("XML property list is missing </" + std::string(name) + ">");
    position_ += 2;
    std::string found;
    if (!readName(found)) return false;
    skipSpace();
    if (found != name || !startsWith(">")) return fail("XML property list has a mismatched </" + found + ">");
    ++position_;
    return true;
  }

  // Character data up to the end tag of `name`, with references, CDATA and comments resolved.
  bool readText(std::string_view name, String& out) {
    std::string raw;
    // Collects a whole run of UTF-8 bytes before converting, so a multi-byte character is never
    // split. It must run before a reference appends to `out`, or the text would come out of order.
    auto flush = [&] {
      out += fromUtf8(raw);
      raw.clear();
    };
    while (position_ < text_.size()) {
      char c = text_[position_];
      if (c == '<') {
        if (startsWith("<![CDATA[")) {
          size_t start = position_ + 9;
          if (!skipPast("]]>")) return false;
          // position_ now stands past "]]>", hence the 3 taken off. The section is copied as it
          // is, so '&' and '<' in it stay literal.
          raw.append(text_.substr(start, position_ - 3 - start));
          continue;
        }
        if (startsWith("<!--")) {
          if (!skipPast("-->")) return false;
          continue;
        }
        flush();
        // Any other '<' has to begin the end tag; a child element inside text is an error.
        return readEndTag(name);
      }
      if (c == '&') {
        flush();
        if (!readReference(out)) return false;
        continue;
      }
      if (c == '\r') {
        // XML line-end normalisation: CR LF and a lone CR both read as LF.
        raw.push_back('\n');
        position_ += startsWith("\r\n") ? 2 : 1;
        continue;
      }
      raw.push_back(c);
      ++position_;
    }
    return fail("XML property list is truncated");
  }

  bool readReference(String& out) {
    size_t end = text_.find(';', position_);
    // Keeps a stray '&' from pairing with a ';' far away. The longest plain hexadecimal form,
    // "&#x10FFFF;", has its ';' 9 places after the '&'.
    if (end == std::string_view::npos || end - position_ > 12)
      return fail("XML property list has a bad reference");
    std::string_view entity = text_.substr(position_ + 1, end - position_ - 1);
    position_ = end + 1;
    static constexpr std::pair<std::string_view, char16_t> predefined[] = {
        {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}};
    for (auto [spelling, unit] : predefined) {
      if (entity == spelling) {
        out.push_back(unit);
        return true;
      }
    }
    if (entity.size() < 2 || entity[0] != '#') return fail("XML property list has an unknown entity");
    int base = 10;
    entity.remove_prefix(1);
    if (entity[0] == 'x' || entity[0] == 'X') {
      base = 16;
      entity.remove_prefix(1);
    }
    uint32_t codePoint = 0;
    auto [stop, status] = std::from_chars(entity.data(), entity.data() + entity.size(), codePoint, base);
    // The empty test catches "&#x;", which has nothing left once the prefix is gone.
    if (entity.empty() || status != std::errc() || stop != entity.data() + entity.size() ||
        codePoint > 0x10FFFF) {
      return fail("XML property list has a bad character reference");
    }
    appendCodePoint(out, codePoint);
    return true;
  }

  // An empty element leaves `out` untouched, so callers pass an empty string. <data/> then gives
  // no bytes, while <integer/>, <real/> and <date/> fail in their parsers.
  bool readScalarText(std::string_view name, bool empty, std::string& out) {
    if (empty) return true;
    String text;
    if (!readText(name, text)) return false;
    out = toUtf8(text);
    return true;
  }

  // Called with the start tag already consumed and its name and empty flag passed in. On success
  // the cursor is past the matching end tag.
  bool readValue(const std::string& name, bool empty, int depth, Value& out) {
    if (name == "dict") return readDictionary(empty, depth, out);
    if (name == "array") return readArray(empty, depth, out);
    if (name == "string") {
      String text;
      if (!empty && !readText(name, text)) return false;
      out = Value(std::move(text));
      return true;
    }
    if (name == "true" || name == "false") {
      if (!empty) {
        skipSpace();
        if (!readEndTag(name)) return false;
      }
      out = Value(name == "true");
      return true;
    }
    std::string text;
    if (!readScalarText(name, empty, text)) return false;
    if (name == "integer") return parseInteger(text, out) || fail("XML property list has a bad integer");
    if (name == "real") {
      double number;
      if (!parseReal(text, number)) return fail("XML property list has a bad real");
      out = Value(number);
      return true;
    }
    if (name == "date") {
      Date date;
      if (!parseDate(text, date)) return fail("XML property list has a bad date");
      out = Value(date);
      return true;
    }
    if (name == "data") {
      Data bytes;
      if (!decodeBase64(text, bytes)) return fail("XML property list has bad data");
      out = Value(std::move(bytes));
      return true;
    }
    return fail("XML property list has an unknown element <" + name + ">");
  }

  // The one step shared by both containers: either the container's end tag is consumed and `done`
  // set, or the next child's start tag is consumed and described.
  bool nextChild(std::string_view container, bool& done, std::string& name, bool& empty) {
    skipMisc();
    if (startsWith("</")) {
      done = true;
      return readEndTag(container);
    }
    done = false;
    return readStartTag(name, empty);
  }

  bool readArray(bool empty, int depth, Value& out) {
    if (depth >= MaxPropertyListDepth) return fail("property list is nested too deeply");
    Value::Array items;
    // Starting from `empty` skips the loop for <array/>, which has no end tag to read.
    for (bool done = empty; !done;) {
      std::string name;
      bool childEmpty = false;
      if (!nextChild("array", done, name, childEmpty)) return false;
      if (done) break;
      if (!readValue(name, childEmpty, depth + 1, items.emplace_back())) return false;
    }
    out = Value(std::move(items));
    return true;
  }

  bool readDictionary(bool empty, int depth, Value& out) {
    if (depth >= MaxPropertyListDepth) return fail("property list is nested too deeply");
    Value::Dictionary entries;
    for (bool done = empty; !done;) {
      std::string name;
      bool childEmpty = false;
      if (!nextChild("dict", done, name, childEmpty)) return false;
      if (done) break;
      if (name != "key") return fail("XML property list has a dictionary value without a key");
      String key;
      // <key/> is accepted and stands for the empty string as key.
      if (!childEmpty && !readText("key", key)) return false;
      skipMisc();
      if (!readStartTag(name, childEmpty)) return false;
      Value item;
      if (!readValue(name, childEmpty, depth + 1, item)) return false;
      // A repeated key keeps its last value, as in the text form.
      entries.insert_or_assign(std::move(key), std::move(item));
    }
    // Runs only once all entries are read, since a second key makes it an ordinary dictionary. A
    // negative number or a value of another type under this key also leaves the dictionary as it
    // is.
    if (entries.size() == 1) {
      auto only = entries.begin();
      if (toUtf8(only->first) == UidKey && only->second.isInteger() && only->second.integerOr(-1) >= 0) {
        out = Value(Uid{only->second.unsignedOr()});
        return true;
      }
    }
    out = Value(std::move(entries));
    return true;
  }

  // A view, so the caller's buffer must outlive the reader.
  std::string_view text_;
  size_t position_ = 0;
  std::string failure_;
};

class XmlWriter {
 public:
  // The top value is written at level 0, so it is not indented under <plist>.
  std::string write(const Value& top) {
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(top, 0);
    out_ += "</plist>\n";
    return std::move(out_);
  }

 private:
  void indent(int level) { out_.append(static_cast<size_t>(level), '\t'); }

  // `content` goes in verbatim, so text from a value has to pass through escaped() first.
  void element(int level, std::string_view name, std::string_view content) {
    indent(level);
    out_.append("<").append(name).append(">").append(content).append("</").append(name).append(">\n");
  }

  static std::string escaped(StringView text) {
    std::string out;
    out.reserve(text.size());
    auto reference = [&](uint32_t unit) {
      char buffer[16];
      auto end = std::to_chars(buffer, buffer + sizeof buffer, unit, 16).ptr;
      out.append("&#x").append(buffer, end).append(";");
    };
    for (size_t i = 0; i < text.size(); ++i) {
      char16_t unit = text[i];
      bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
      // A valid pair is converted as a unit, giving one four-byte UTF-8 character, and the low
      // half is then skipped. Surrogates without a partner fall through to the numeric reference
      // below.
      if (highSurrogate && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        out += toUtf8(text.substr(i, 2));
        ++i;
      } else if (unit == u'&') {
        out += "&amp;";
      } else if (unit == u'<') {
        out += "&lt;";
      } else if (unit == u'>') {
        out += "&gt;";
      } else if ((unit < 0x20 && unit != u'\t' && unit != u'\n') || (unit >= 0xD800 && unit <= 0xDFFF) ||
                 unit == 0xFFFE || unit == 0xFFFF) {
        reference(unit);
      } else {
        out += toUtf8(StringView(&unit, 1));
      }
    }
    return out;
  }

  static std::string realText(double number) {
    if (std::isnan(number)) return "nan";
    if (std::isinf(number)) return number > 0 ? "+infinity" : "-infinity";
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // and it ignores the locale.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
  }

  static std::string dateText(Date date) {
    // Rounds down, not toward zero, so half a second before 2001 is written as
    // 2000-12-31T23:59:59Z.
    double seconds = std::floor(date.secondsSince2001);
    // Dates beyond about ±9.5e10 years are clamped, so the year never outgrows what parseDate reads.
    seconds = std::fmax(-MaxWrittenSeconds, std::fmin(MaxWrittenSeconds, seconds));
    // The clamp above keeps this cast in range. A NaN ends up as the upper limit, because fmin
    // returns its other argument.
    int64_t unixSeconds = static_cast<int64_t>(seconds) + UnixSecondsAt2001;
    int64_t days = unixSeconds / 86400, rest = unixSeconds % 86400;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 gives day 0 and rest
    // -1, corrected to day -1 and 86399, which is 23:59:59.
    if (rest < 0) {
      rest += 86400;
      --days;
    }
    int64_t year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    char buffer[64];
    // The sign is printed apart from the digits because %04lld counts it in the width: -5 would
    // give "-005", with one digit fewer than parseDate requires.
    std::snprintf(buffer, sizeof buffer, "%s%04lld-%02u-%02uT%02d:%02d:%02dZ", year < 0 ? "-" : "",
                  static_cast<long long>(year < 0 ? -year : year), month, day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return buffer;
  }

  void writeData(const Data& bytes, int level) {
    indent(level);
    out_ += "<data>\n";
    std::string line;
    for (size_t i = 0; i < bytes.size(); i += 3) {
      // Up to three bytes fill the group from the top, with missing ones left as zero bits. A lone
      // byte 77 gives sextets 19 and 16, "TQ", and two '=' fill the rest.
      uint32_t group = uint32_t(bytes[i]) << 16;
      if (i + 1 < bytes.size()) group |= uint32_t(bytes[i + 1]) << 8;
      if (i + 2 < bytes.size()) group |= bytes[i + 2];
      line.push_back(Base64Alphabet[(group >> 18) & 63]);
      line.push_back(Base64Alphabet[(group >> 12) & 63]);
      line.push_back(i + 1 < bytes.size() ? Base64Alphabet[(group >> 6) & 63] : '=');
      line.push_back(i + 2 < bytes.size() ? Base64Alphabet[group & 63] : '=');
      // A full line is 76 characters, 19 groups or 57 bytes; the last group flushes whatever is
      // left. The line breaks and tabs do no harm, as decodeBase64 skips them.
      if (line.size() >= 76 || i + 3 >= bytes.size()) {
        indent(level);
        out_.append(line).append("\n");
        line.clear();
      }
    }
    indent(level);
    out_ += "</data>\n";
  }

  void writeValue(const Value& value, int level) {
    switch (value.kind()) {
      case Value::Kind::String: element(level, "string", escaped(*value.string())); return;
      case Value::Kind::Integer: element(level, "integer", std::to_string(value.integerOr())); return;
      case Value::Kind::Unsigned: element(level, "integer", std::to_string(value.unsignedOr())); return;
      case Value::Kind::Real: element(level, "real", realText(value.realOr())); return;
      case Value::Kind::Decimal: element(level, "real", value.decimal()->text()); return;  // every digit
      case Value::Kind::Bool:
        indent(level);
        out_ += value.boolOr() ? "<true/>\n" : "<false/>\n";
        return;
      case Value::Kind::Date: element(level, "date", dateText(*value.date())); return;
      case Value::Kind::Data: writeData(*value.data(), level); return;
      // The form readDictionary turns back into a Uid.
      case Value::Kind::Uid:
        indent(level);
        out_ += "<dict>\n";
        element(level + 1, "key", UidKey);
        element(level + 1, "integer", std::to_string(value.uid()->value));
        indent(level);
        out_ += "</dict>\n";
        return;
      case Value::Kind::Array: {
        const auto& items = *value.array();
        indent(level);
        if (items.empty()) {
          out_ += "<array/>\n";
          return;
        }
        out_ += "<array>\n";
        for (const Value& item : items) writeValue(item, level + 1);
        indent(level);
        out_ += "</array>\n";
        return;
      }
      case Value::Kind::Dictionary: {
        const auto& entries = *value.dictionary();
        indent(level);
        if (entries.empty()) {
          out_ += "<dict/>\n";
          return;
        }
        out_ += "<dict>\n";
        for (const auto& [key, item] : entries) {
          element(level + 1, "key", escaped(key));
          writeValue(item, level + 1);
        }
        indent(level);
        out_ += "</dict>\n";
        return;
      }
      // Written as an empty string, so it reads back as a string and not as None.
      case Value::Kind::None: element(level, "string", ""); return;
    }
  }

  std::string out_;
};

}  // namespace

namespace codecs {
ReadResult readXml(std::string_view text) {
  return XmlReader(text).read();
}
}  // namespace codecs

std::string writeXmlPropertyList(const Value& value) {
  return XmlWriter().write(value);
}

}  // namespace qv::platform
