#include "helpers/LiteralCharacters.h"

#include <cstdint>
#include <optional>

#include "platform/HexDigits.h"

namespace qv {
namespace {

constexpr int64_t kLargestCodePoint = 0x10FFFF;

bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// A number scanned from text[start, limit): its value (saturated just above the largest code
// point) and the index after the last character read.
struct Scan {
  int64_t value;
  size_t end;
};

std::optional<Scan> scanDigits(StringView text, size_t at, size_t limit, int base, bool negative) {
  int64_t value = 0;
  size_t i = at;
  for (; i < limit; ++i) {
    int digit = base == 16 ? hexDigitValue(text[i]) : (text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1);
    if (digit < 0) break;
    if (value <= kLargestCodePoint) value = value * base + digit;  // stays small: no overflow
  }
  if (i == at) return std::nullopt;
  return Scan{negative ? -value : value, i};
}

std::optional<Scan> scanDecimal(StringView text, size_t at, size_t limit) {
  while (at < limit && isBlank(text[at])) ++at;
  bool negative = false;
  if (at < limit && (text[at] == u'+' || text[at] == u'-')) {
    negative = text[at] == u'-';
    ++at;
  }
  return scanDigits(text, at, limit, 10, negative);
}

bool appendCodePoint(String& out, int64_t value) {
  if (value < 0 || value > kLargestCodePoint) return false;
  if (value <= 0xFFFF) {
    out.push_back(static_cast<char16_t>(value));
  } else {
    value -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
  }
  return true;
}

// The braced escapes "\d{...}" and "\x{...}" starting at the backslash `at`. Answers the index after
// the escape, or nothing when it stays as typed.
std::optional<size_t> bracedEscape(StringView text, size_t at, int base, String& out) {
  size_t open = at + 2;
  if (open >= text.size() || text[open] != u'{') return std::nullopt;
  size_t close = text.find(u'}', open + 1);
  size_t limit = close == StringView::npos ? text.size() : close;
  auto scan = base == 10 ? scanDecimal(text, open + 1, limit) : scanDigits(text, open + 1, limit, 16, false);
  if (!scan || !appendCodePoint(out, scan->value)) return std::nullopt;
  return close == StringView::npos ? scan->end : close + 1;
}

std::optional<size_t> unicodeEscape(StringView text, size_t at, String& out) {
  if (text.size() - at < 6) return std::nullopt;
  auto scan = scanDigits(text, at + 2, at + 6, 16, false);
  if (!scan) return std::nullopt;
  out.push_back(static_cast<char16_t>(scan->value));
  return at + 6;
}

std::optional<char16_t> simpleEscape(char16_t c) {
  switch (c) {
    case u't': return u'\t';
    case u'n': return u'\n';
    case u'r': return u'\r';
    case u'f': return u'\f';
    case u'v': return u'\v';
    case u's': return u' ';
    case u'd':
    case u'x':
    case u'u': return std::nullopt;
    default: return c;  // "\\" and every other character stand for themselves
  }
}

}  // namespace

String kq_stringByProcessingLiteralCharacters(StringView text) {
  String out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'\\' || i + 1 == text.size()) {
      out.push_back(text[i++]);
      continue;
    }
    char16_t kind = text[i + 1];
    if (auto simple = simpleEscape(kind)) {
      out.push_back(*simple);
      i += 2;
      continue;
    }
    std::optional<size_t> next = kind == u'u' ? unicodeEscape(text, i, out)
                                              : bracedEscape(text, i, kind == u'd' ? 10 : 16, out);
    if (next) {
      i = *next;
    } else {
      out.push_back(text[i++]);  // the escape stays; its letter is read as plain text next
    }
  }
  return out;
}

}  // namespace qv
