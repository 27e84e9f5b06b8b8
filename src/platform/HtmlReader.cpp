#include "platform/HtmlReader.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CssStyle.h"
#include "platform/FontManager.h"
#include "platform/Log.h"

namespace qv::platform {
namespace {

struct Style {
  bool bold = false;
  bool italic = false;
  bool fixedPitch = false;
  bool preformatted = false;
  double size = FontManager::kDefaultSize;
  String family;  // an installed family the markup names; empty: the user's font
  int64_t underline = 0;
  int64_t strikethrough = 0;
  int64_t superscript = 0;
  String link;
  std::optional<Color> color;
  std::optional<Color> background;
};

// The text of attribute `name` of `node`, when it has one.
std::optional<std::string> attributeOf(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

String asciiLowercase(StringView text) {
  String lower(text);
  for (char16_t& unit : lower) {
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  }
  return lower;
}

bool named(const xmlNode* node, std::initializer_list<const char*> names) {
  const char* name = reinterpret_cast<const char*>(node->name);
  for (const char* candidate : names) {
    if (std::strcmp(name, candidate) == 0) return true;
  }
  return false;
}

bool isSpace(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f'; }

class Renderer {
 public:
  Renderer() : fonts_(FontManager::shared()) {}

  AttributedString take() {
    trimTrailingSpace();
    return std::move(result_);
  }

  // Walks the tree with a stack of its own, so that any depth the parser accepts is rendered whole
  // without deep recursion.
  void render(const xmlNode* root) {
    struct Level {
      const xmlNode* next;  // the next node of this level to visit
      Style style;          // the style its nodes inherit
      bool endsBlock;       // leaving the level ends the block of its parent element
    };
    std::vector<Level> levels;
    levels.push_back({root, Style{}, false});
    while (!levels.empty()) {
      Level& level = levels.back();
      const xmlNode* node = level.next;
      if (node == nullptr) {
        const bool endsBlock = level.endsBlock;
        levels.pop_back();
        if (endsBlock) breakLine(levels.back().style);
        continue;
      }
      level.next = node->next;
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        appendText(fromUtf8(reinterpret_cast<const char*>(node->content)), level.style);
      } else if (node->type == XML_ELEMENT_NODE) {
        const Style parent = level.style;  // `level` dies with the push below
        if (std::optional<Style> style = open(node, parent)) {
          levels.push_back({node->children, std::move(*style), isBlock(node)});
        }
      }
    }
  }

 private:
  static bool isBlock(const xmlNode* node) {
    return named(node, {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "tr", "blockquote", "pre", "ul", "ol",
                        "dl", "dt", "dd", "table", "section", "article", "header", "footer", "nav", "aside",
                        "address", "hr", "figure", "form"});
  }

  // Writes what comes before the element's children and answers the style they inherit; nullopt for
  // an element whose children are not rendered.
  std::optional<Style> open(const xmlNode* node, const Style& parent) {
    if (named(node, {"script", "style", "head", "title", "noscript", "template"})) return std::nullopt;
    if (named(node, {"br"})) {
      appendRaw(u"\n", parent);
      return std::nullopt;
    }
    Style style = parent;
    if (named(node, {"b", "strong", "th"})) style.bold = true;
    if (named(node, {"i", "em", "cite", "var", "dfn"})) style.italic = true;
    if (named(node, {"u", "ins"})) style.underline = 1;
    if (named(node, {"s", "strike", "del"})) style.strikethrough = 1;
    if (named(node, {"sup"})) style.superscript = 1;
    if (named(node, {"sub"})) style.superscript = -1;
    if (named(node, {"code", "tt", "kbd", "samp", "pre"})) {
      style.fixedPitch = true;
      style.family.clear();
    }
    if (named(node, {"pre"})) style.preformatted = true;
    static const char* const headings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
    static const double headingSizes[] = {24, 18, 14, 12, 10, 9};
    for (int level = 0; level < 6; ++level) {
      if (std::strcmp(reinterpret_cast<const char*>(node->name), headings[level]) == 0) {
        style.bold = true;
        style.size = headingSizes[level];
      }
    }
    if (named(node, {"a"})) {
      if (std::optional<std::string> href = attributeOf(node, "href")) style.link = fromUtf8(*href);
    }
    if (named(node, {"font"})) applyFontElement(node, style);
    // Inline CSS wins over what the element and its presentational attributes say.
    if (std::optional<std::string> css = attributeOf(node, "style")) applyCss(CssStyle(*css), style);
    if (isBlock(node)) breakLine(parent);
    if (named(node, {"td", "th"}) && !atLineStart()) appendRaw(u"\t", parent);
    if (named(node, {"li"})) appendRaw(u"\u2022\t", parent);
    return style;
  }

  // <font color face size>, as browsers read them ("ff0000" without its "#" too).
  void applyFontElement(const xmlNode* node, Style& style) {
    if (std::optional<std::string> color = attributeOf(node, "color")) {
      std::optional<Color> read = CssStyle::color(*color);
      if (!read && color->size() == 6) read = CssStyle::color("#" + *color);
      if (read && read->alpha > 0) style.color = read;
    }
    if (std::optional<std::string> face = attributeOf(node, "face")) applyFamilies(CssStyle::families(*face), style);
    if (std::optional<std::string> size = attributeOf(node, "size")) {
      if (std::optional<double> points = CssStyle::fontElementSize(*size)) style.size = *points;
    }
  }

  // The properties that map onto attributed text. A transparent colour leaves what shows through.
  void applyCss(const CssStyle& css, Style& style) {
    if (css.empty()) return;
    if (auto value = css.value("color")) {
      if (std::optional<Color> color = CssStyle::color(*value); color && color->alpha > 0) style.color = color;
    }
    std::optional<Color> background;
    if (auto value = css.value("background")) background = CssStyle::backgroundColor(*value);
    if (auto value = css.value("background-color")) background = CssStyle::color(*value);
    if (background && background->alpha > 0) style.background = background;
    if (auto value = css.value("font-weight")) style.bold = CssStyle::isBold(*value).value_or(style.bold);
    if (auto value = css.value("font-style")) style.italic = CssStyle::isItalic(*value).value_or(style.italic);
    if (auto value = css.value("font-size")) style.size = CssStyle::fontSize(*value, style.size).value_or(style.size);
    if (auto value = css.value("font-family")) applyFamilies(CssStyle::families(*value), style);
    for (const char* property : {"text-decoration", "text-decoration-line"}) {
      if (auto value = css.value(property)) {
        const CssStyle::Decorations lines = CssStyle::decorations(*value);
        if (lines.underline) style.underline = 1;
        if (lines.lineThrough) style.strikethrough = 1;
      }
    }
  }

  // The first family of the list that is installed, or a generic one: "monospace" is the user's
  // fixed-pitch font, the others the user's font. A list of none of them changes nothing.
  void applyFamilies(const std::vector<std::string>& families, Style& style) {
    for (const std::string& name : families) {
      const String family = fromUtf8(name);
      const String lower = asciiLowercase(family);
      if (lower == u"monospace") {
        style.fixedPitch = true;
        style.family.clear();
        return;
      }
      for (StringView generic : {u"serif", u"sans-serif", u"system-ui", u"cursive", u"fantasy", u"ui-sans-serif"}) {
        if (lower == generic) {
          style.fixedPitch = false;
          style.family.clear();
          return;
        }
      }
      if (const String* installed = installedFamily(family)) {
        style.family = *installed;
        return;
      }
    }
  }

  // The installed family of that name, ignoring ASCII case; null when none is.
  const String* installedFamily(const String& name) {
    if (!installedFamilies_) {
      installedFamilies_.emplace();
      for (String& family : fonts_->availableFontFamilies()) {
        String key = asciiLowercase(family);
        installedFamilies_->emplace(std::move(key), std::move(family));
      }
    }
    const auto found = installedFamilies_->find(asciiLowercase(name));
    return found == installedFamilies_->end() ? nullptr : &found->second;
  }

  // The face of the style's family with its traits; when the family has no such face, its face
  // closest to them; when it has none at all, the user's font with the traits.
  Font fontOf(const Style& style) const {
    const Font base =
        style.fixedPitch ? fonts_->userFixedPitchFontOfSize(style.size) : fonts_->userFontOfSize(style.size);
    auto withTraits = [&](const Font& font) {
      return style.bold || style.italic ? fonts_->convertFontToHaveTrait(font, {style.bold, style.italic}) : font;
    };
    const Font styled = withTraits(base);
    if (style.family.empty()) return styled;
    Font inFamily = fonts_->convertFontToFamily(styled, style.family);
    if (inFamily.familyName == style.family) return inFamily;
    const Font plainInFamily = fonts_->convertFontToFamily(base, style.family);
    return plainInFamily.familyName == style.family ? withTraits(plainInFamily) : styled;
  }

  Attributes attributesOf(const Style& style) {
    Attributes attributes = {{AttributeName::Font, fontOf(style)}};
    if (style.color) attributes.emplace(AttributeName::Color, *style.color);
    if (style.background) attributes.emplace(AttributeName::BackgroundColor, *style.background);
    if (style.underline) attributes.emplace(AttributeName::Underline, style.underline);
    if (style.strikethrough) attributes.emplace(AttributeName::Strikethrough, style.strikethrough);
    if (style.superscript) attributes.emplace(AttributeName::SuperScript, style.superscript);
    if (!style.link.empty()) attributes.emplace(AttributeName::Link, Url{style.link});
    return attributes;
  }

  // The last character so far, 0 for none. Read without string(), which would close the text's
  // gap and make the next append move the whole text.
  char16_t last() const { return result_.characterAt(result_.length() - 1); }
  bool atLineStart() const { return result_.empty() || last() == u'\n'; }

  void trimTrailingSpace() {
    if (last() == u' ') result_.deleteCharacters({result_.length() - 1, 1});
  }

  // A block's line break is written only when more text follows, so the text never ends in one.
  void breakLine(const Style& style) {
    trimTrailingSpace();
    if (!atLineStart() && !pendingBreak_) pendingBreak_ = attributesOf(style);
  }

  void flushBreak() {
    if (!pendingBreak_) return;
    result_.append(u"\n", *pendingBreak_);
    pendingBreak_.reset();
  }

  void appendRaw(StringView text, const Style& style) {
    flushBreak();
    if (text == u"\n") trimTrailingSpace();
    result_.append(text, attributesOf(style));
  }

  void appendText(const String& text, const Style& style) {
    if (style.preformatted) {
      if (text.empty()) return;
      flushBreak();
      result_.append(text, attributesOf(style));
      return;
    }
    // White space between blocks writes nothing, not even the pending line break.
    if (std::all_of(text.begin(), text.end(), isSpace)) {
      if (!pendingBreak_ && !atLineStart() && !isSpace(last())) result_.append(u" ", attributesOf(style));
      return;
    }
    flushBreak();
    String collapsed;
    bool space = atLineStart() || last() == u' ' || last() == u'\t';
    for (char16_t unit : text) {
      if (isSpace(unit)) {
        if (!space) collapsed += u' ';
        space = true;
      } else {
        collapsed += unit;
        space = false;
      }
    }
    if (!collapsed.empty()) result_.append(collapsed, attributesOf(style));
  }

  std::shared_ptr<FontManager> fonts_;
  std::optional<std::unordered_map<String, String>> installedFamilies_;  // by their names in lower case
  AttributedString result_;
  std::optional<Attributes> pendingBreak_;
};

// The first element named "title" in document order, found without recursion.
const xmlNode* firstTitle(const xmlNode* root) {
  const xmlNode* node = root;
  while (node != nullptr) {
    if (node->type == XML_ELEMENT_NODE && named(node, {"title"})) return node;
    if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
      node = node->children;
      continue;
    }
    while (node != nullptr && node != root && node->next == nullptr) node = node->parent;
    node = (node == nullptr || node == root) ? nullptr : node->next;
  }
  return nullptr;
}

String titleOf(const xmlNode* root) {
  const xmlNode* title = firstTitle(root);
  if (title == nullptr) return {};
  String collapsed;
  for (const xmlNode* child = title->children; child != nullptr; child = child->next) {
    if (child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE) continue;
    for (char16_t unit : fromUtf8(reinterpret_cast<const char*>(child->content))) {
      if (!isSpace(unit)) {
        collapsed += unit;
      } else if (!collapsed.empty() && collapsed.back() != u' ') {
        collapsed += u' ';
      }
    }
  }
  if (!collapsed.empty() && collapsed.back() == u' ') collapsed.pop_back();
  return collapsed;
}

}  // namespace

std::optional<AttributedString> HtmlReader::read(std::string_view utf8, String* title) {
  if (utf8.empty() || utf8.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  std::unique_ptr<htmlParserCtxt, decltype(&htmlFreeParserCtxt)> parser(htmlNewParserCtxt(), htmlFreeParserCtxt);
  if (!parser) return std::nullopt;
  // Without XML_PARSE_HUGE the parser gives up at 256 levels of nesting and at text nodes of 10 MB,
  // and drops the rest of the source.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      htmlCtxtReadMemory(parser.get(), utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                         HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                             XML_PARSE_HUGE),
      xmlFreeDoc);
  if (!document) return std::nullopt;
  // A parser that halted (out of memory, a limit) has left out the rest of the source; it never
  // does so for bad markup, which it repairs.
  if (parser->disableSAX != 0) {
    const xmlError* error = xmlCtxtGetLastError(parser.get());
    std::string line = "HTML reader stopped before the end of the source";
    if (error != nullptr && error->message != nullptr) line += std::string(": ") + error->message;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    Log::system(line);
    return std::nullopt;
  }
  const xmlNode* root = xmlDocGetRootElement(document.get());
  if (title != nullptr) *title = titleOf(root);
  Renderer renderer;
  renderer.render(root);
  return renderer.take();
}

}  // namespace qv::platform
