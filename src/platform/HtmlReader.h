// HtmlReader turns HTML source into an attributed string: the reader behind the HTML-to-rich-text
// action. It uses libxml2's forgiving HTML parser with network access off; it fetches nothing
// (no images, style sheets or frames) and runs nothing (script and style contents are dropped).
//
// What it renders:
//  - text, with entities decoded and white space collapsed as a browser does (kept inside <pre>);
//  - b/strong bold, i/em/cite/var italic, h1-h6 bold at 24, 18, 14, 12, 10 and 9 points, u/ins
//    underline, s/strike/del strikethrough, sup/sub the superscript level 1/-1, code/pre/tt/kbd/samp
//    the user's fixed-pitch font, a[href] a link to the address as written;
//  - the CSS of `style` attributes that maps onto attributed text (CssStyle.h): color,
//    background-color (and the colour of background), font-weight, font-style, font-size,
//    font-family and the lines of text-decoration; and <font color face size>. Inline CSS wins over
//    the element's own meaning (<b style="font-weight: normal"> is not bold); a font family counts
//    when it is installed ("monospace" is the user's fixed-pitch font), and a transparent colour
//    leaves the colour it covers;
//  - br as a line break; blocks (p, div, headings, li, tr, blockquote, pre, ul, ol, table...) on
//    their own lines; list items start with a bullet and a tab; table cells are separated by tabs.
// Everything else (style sheets, alignment, images, forms) is left out. Plain text is in the
// user's font at 12 points. The text never ends with the line break of a block.
// Nesting has no depth limit: the tree is walked without recursion.
//
// Cost: linear in the source. Thread-safe for distinct calls.
#pragma once

#include <optional>
#include <string_view>

#include "platform/AttributedString.h"

namespace qv::platform {

class HtmlReader {
 public:
  // nullopt when the parser gives no document (empty input), and when it stopped before the end of
  // the source (then a line saying why goes to the system log): a reading never leaves text out.
  // When `title` is given, it receives the text of the first <title> element with its white space
  // collapsed and trimmed, or the empty string; the rendered text never holds it.
  static std::optional<AttributedString> read(std::string_view utf8, String* title = nullptr);
};

}  // namespace qv::platform
