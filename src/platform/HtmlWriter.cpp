#include "platform/HtmlWriter.h"

#include <vector>

namespace qv::platform {
namespace {

String escaped(StringView text) {
  String result;
  result.reserve(text.size());
  for (char16_t unit : text) {
    switch (unit) {
      case u'&': result += u"&amp;"; break;
      case u'<': result += u"&lt;"; break;
      case u'>': result += u"&gt;"; break;
      case u'"': result += u"&quot;"; break;
      default: result += unit;
    }
  }
  return result;
}

int64_t integerOf(const Attributes& attributes, const String& name) {
  const auto found = attributes.find(name);
  if (found == attributes.end()) return 0;
  if (const int64_t* value = std::get_if<int64_t>(&found->second)) return *value;
  return 0;
}

String linkOf(const Attributes& attributes) {
  const auto found = attributes.find(AttributeName::Link);
  if (found == attributes.end()) return {};
  if (const Url* url = std::get_if<Url>(&found->second)) return url->absoluteString;
  if (const String* address = std::get_if<String>(&found->second)) return *address;
  return {};
}

// The opening and closing tags of one run, outermost first.
std::pair<String, String> tagsOf(const Attributes& attributes) {
  std::vector<std::pair<String, String>> tags;
  const String link = linkOf(attributes);
  if (!link.empty()) tags.emplace_back(u"<a href=\"" + escaped(link) + u"\">", u"</a>");
  const auto font = attributes.find(AttributeName::Font);
  if (font != attributes.end()) {
    if (const Font* value = std::get_if<Font>(&font->second)) {
      if (value->traits.bold) tags.emplace_back(u"<b>", u"</b>");
      if (value->traits.italic) tags.emplace_back(u"<i>", u"</i>");
    }
  }
  if (integerOf(attributes, AttributeName::Underline) != 0) tags.emplace_back(u"<u>", u"</u>");
  if (integerOf(attributes, AttributeName::Strikethrough) != 0) tags.emplace_back(u"<s>", u"</s>");
  const int64_t superscript = integerOf(attributes, AttributeName::SuperScript);
  if (superscript > 0) tags.emplace_back(u"<sup>", u"</sup>");
  if (superscript < 0) tags.emplace_back(u"<sub>", u"</sub>");
  std::pair<String, String> result;
  for (auto tag = tags.begin(); tag != tags.end(); ++tag) result.first += tag->first;
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) result.second += tag->second;
  return result;
}

}  // namespace

std::string HtmlWriter::write(const AttributedString& text) {
  String body;
  const String& units = text.string();
  int64_t start = 0;
  while (start <= text.length()) {
    int64_t end = start;
    while (end < text.length() && units[end] != u'\n') ++end;
    body += u"<p>";
    if (end == start) body += u"<br>";
    for (int64_t at = start; at < end;) {
      Range run;
      const Attributes& attributes = text.attributes(at, &run, {start, end - start});
      const auto [open, close] = tagsOf(attributes);
      body += open + escaped(StringView(units).substr(at, run.location + run.length - at)) + close;
      at = run.location + run.length;
    }
    body += u"</p>\n";
    if (end == text.length()) break;
    start = end + 1;
  }
  return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n" + toUtf8(body) +
         "</body>\n</html>\n";
}

}  // namespace qv::platform
