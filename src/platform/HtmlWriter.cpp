#include "platform/HtmlWriter.h"

#include <vector>

#include "platform/MarkupEscaping.h"

namespace qv::platform {
namespace {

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
  if (!link.empty()) tags.emplace_back(u"<a href=\"" + escapedMarkup(link, Apostrophe::kept) + u"\">", u"</a>");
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

std::string HtmlWriter::write(const AttributedString& text, StringView title) {
  String body;
  const String& units = text.string();
  for (int64_t start = 0; start < text.length();) {
    int64_t end = start;
    while (end < text.length() && units[end] != u'\n') ++end;
    body += u"<p>";
    if (end == start) body += u"<br>";
    for (int64_t at = start; at < end;) {
      Range run;
      const Attributes& attributes = text.attributes(at, &run, {start, end - start});
      const auto [open, close] = tagsOf(attributes);
      body += open + escapedMarkup(StringView(units).substr(at, run.location + run.length - at), Apostrophe::kept) +
              close;
      at = run.location + run.length;
    }
    // The empty paragraph after the text's last line break gets no <p> of its own: a <br> ending
    // the paragraph before it stands for the break (an empty paragraph has one already), so that a
    // reader gives the break back once instead of adding a line.
    if (end + 1 == text.length() && end > start) body += u"<br>";
    body += u"</p>\n";
    start = end + 1;
  }
  std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n";
  if (!title.empty()) html += "<title>" + toUtf8(escapedMarkup(title, Apostrophe::kept)) + "</title>\n";
  html += "</head>\n<body>\n";
  html += toUtf8(body);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace qv::platform
