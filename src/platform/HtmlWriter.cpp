#include "platform/HtmlWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/FontManager.h"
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

const Font* fontOf(const Attributes& attributes) {
  const auto found = attributes.find(AttributeName::Font);
  return found == attributes.end() ? nullptr : std::get_if<Font>(&found->second);
}

// A CSS colour: "#rrggbb", or "rgba(...)" when not opaque; empty for a pattern.
std::string cssColor(const Color& color) {
  const std::optional<Color> srgb = color.converted(ColorSpace::SRGB);
  if (!srgb) return {};
  auto component = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
  char written[64];
  if (srgb->alpha >= 1) {
    std::snprintf(written, sizeof written, "#%02x%02x%02x", component(srgb->red), component(srgb->green),
                  component(srgb->blue));
  } else {
    std::snprintf(written, sizeof written, "rgba(%d, %d, %d, %.3g)", component(srgb->red), component(srgb->green),
                  component(srgb->blue), std::clamp(srgb->alpha, 0.0, 1.0));
  }
  return written;
}

std::string cssColorOf(const Attributes& attributes, const String& name) {
  const auto found = attributes.find(name);
  if (found == attributes.end()) return {};
  const Color* color = std::get_if<Color>(&found->second);
  return color ? cssColor(*color) : std::string();
}

// The inline CSS of a run: its colours, and its font's family and size where they are not the
// user's font at 12 points (what HtmlReader gives text without them).
String cssOf(const Attributes& attributes) {
  std::string css;
  auto declare = [&](const char* property, const std::string& value) {
    if (value.empty()) return;
    if (!css.empty()) css += "; ";
    css += std::string(property) + ": " + value;
  };
  declare("color", cssColorOf(attributes, AttributeName::Color));
  declare("background-color", cssColorOf(attributes, AttributeName::BackgroundColor));
  if (const Font* font = fontOf(attributes)) {
    const std::shared_ptr<FontManager> fonts = FontManager::shared();
    if (!font->familyName.empty() && font->familyName != fonts->userFontOfSize(font->pointSize).familyName) {
      // Quotes and backslashes would end the name early; no family name needs them.
      String family;
      for (char16_t unit : font->familyName) {
        if (unit != u'\'' && unit != u'"' && unit != u'\\') family += unit;
      }
      const bool fixedPitch = font->familyName == fonts->userFixedPitchFontOfSize(font->pointSize).familyName;
      declare("font-family", "'" + toUtf8(family) + "'" + (fixedPitch ? ", monospace" : ""));
    }
    if (font->pointSize > 0 && std::abs(font->pointSize - FontManager::kDefaultSize) > 0.005) {
      char size[32];
      std::snprintf(size, sizeof size, "%.4gpt", font->pointSize);
      declare("font-size", size);
    }
  }
  return fromUtf8(css);
}

// The opening and closing tags of one run, outermost first.
std::pair<String, String> tagsOf(const Attributes& attributes) {
  std::vector<std::pair<String, String>> tags;
  const String link = linkOf(attributes);
  if (!link.empty()) tags.emplace_back(u"<a href=\"" + escapedMarkup(link, Apostrophe::kept) + u"\">", u"</a>");
  if (const String css = cssOf(attributes); !css.empty()) {
    tags.emplace_back(u"<span style=\"" + escapedMarkup(css, Apostrophe::kept) + u"\">", u"</span>");
  }
  if (const Font* font = fontOf(attributes)) {
    if (font->traits.bold) tags.emplace_back(u"<b>", u"</b>");
    if (font->traits.italic) tags.emplace_back(u"<i>", u"</i>");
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
