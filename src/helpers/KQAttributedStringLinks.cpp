#include "helpers/KQAttributedStringLinks.h"

#include <variant>

#include "platform/Regex.h"

namespace qv {
namespace {

// Group 1: an address with a scheme; group 2: one starting with "www."; group 3: a mail address.
// A mail address's local part has at most 64 characters, as mail allows; the bound also keeps the
// search linear, as every word start in a long run of such characters would otherwise scan the
// rest of the run for an "@".
constexpr StringView kAddressPattern =
    uR"(\b((?:https?|ftp|file)://[^\s<>"]+|mailto:[^\s<>"]+)|\b(www\.[^\s<>"]+)|)"
    uR"(\b([A-Za-z0-9._%+\-]{1,64}@[A-Za-z0-9\-]+(?:\.[A-Za-z0-9\-]+)*\.[A-Za-z]{2,}))";

const platform::Regex& addressRegex() {
  static const platform::Regex compiled = platform::Regex::make(kAddressPattern).value();
  thread_local const platform::Regex regex = compiled;  // searching changes a matcher: one per thread
  return regex;
}

bool isTrailingPunctuation(char16_t unit) {
  switch (unit) {
    case u'.': case u',': case u';': case u':': case u'!': case u'?': case u'\'': case u'"': return true;
    default: return false;
  }
}

// The end of an address without the punctuation that closes the sentence around it.
int64_t trimmedEnd(StringView text, Range address) {
  int64_t end = address.location + address.length;
  while (end > address.location) {
    const char16_t last = text[static_cast<size_t>(end - 1)];
    if (isTrailingPunctuation(last)) {
      --end;
      continue;
    }
    const char16_t opening = last == u')' ? u'(' : last == u']' ? u'[' : last == u'}' ? u'{' : 0;
    if (opening == 0) break;
    int64_t balance = 0;
    for (int64_t index = address.location; index < end; ++index) {
      const char16_t unit = text[static_cast<size_t>(index)];
      balance += unit == opening ? 1 : unit == last ? -1 : 0;
    }
    if (balance >= 0) break;
    --end;
  }
  return end;
}

}  // namespace

std::vector<DetectedLink> kq_detectedLinks(StringView text) {
  std::vector<DetectedLink> found;
  addressRegex().forEachMatch(text, {0, static_cast<int64_t>(text.size())}, [&](const platform::RegexMatch& match) {
    const Range whole = match.range();
    const int64_t end = trimmedEnd(text, whole);
    Range range{whole.location, end - whole.location};
    String written(text.substr(static_cast<size_t>(range.location), static_cast<size_t>(range.length)));
    if (match.group(2).location != NotFound) {
      if (written.size() <= 4) return true;  // "www." alone
      written = u"http://" + written;
    } else if (match.group(3).location != NotFound) {
      written = u"mailto:" + written;
    } else if (written.ends_with(u"://") || written.ends_with(u":")) {
      return true;  // a scheme without an address
    }
    found.push_back({range, std::move(written)});
    return true;
  });
  return found;
}

std::vector<AttributeValue> kq_extractedURLs(const AttributedString& text) {
  std::vector<AttributeValue> links;
  for (int64_t index = 0; index < text.length();) {
    Range run;
    const Attributes& attributes = text.attributes(index, &run);
    index = run.location + std::max<int64_t>(run.length, 1);
    const auto link = attributes.find(AttributeName::Link);
    if (link != attributes.end()) links.push_back(link->second);
  }
  return links;
}

std::vector<Range> kq_rangesOfURLs(const AttributedString& text) {
  std::vector<Range> ranges;
  const Range whole{0, text.length()};
  for (int64_t index = 0; index < text.length();) {
    Range run;
    const AttributeValue* link = text.attribute(AttributeName::Link, index, &run, whole);
    index = run.location + std::max<int64_t>(run.length, 1);
    if (link != nullptr) ranges.push_back(run);
  }
  return ranges;
}

void kq_createHyperlinks(AttributedString& text) {
  const std::vector<DetectedLink> found = kq_detectedLinks(text.string());
  for (auto address = found.rbegin(); address != found.rend(); ++address) {
    text.addAttribute(AttributeName::Link, Url{address->address}, address->range);
  }
}

void kq_removeHyperlinks(AttributedString& text) { text.removeAttribute(AttributeName::Link, {0, text.length()}); }

std::optional<String> kq_linkAddress(const AttributeValue& link) {
  if (const auto* url = std::get_if<Url>(&link)) return url->absoluteString;
  if (const auto* text = std::get_if<String>(&link)) return *text;
  return std::nullopt;
}

}  // namespace qv
