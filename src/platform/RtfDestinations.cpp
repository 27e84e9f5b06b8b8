/*
 * Decides what a group becomes when a destination word opens it, and interprets the text such
 * groups collect. destinationOf is a pure mapping from the word and the enclosing destination to
 * the new one, plus a flag for whether text is to be gathered. The remaining functions turn
 * gathered text into values, and all of them trim it first or piece by piece. Input that does not
 * parse gives an empty result or nullopt.
 */
#include "platform/RtfDestinations.h"

#include <cstdlib>
#include <string>

namespace qv::platform::rtf {

DestinationChange destinationOf(Keyword word, Destination current) {
  switch (word) {
    case Keyword::fonttbl: return {Destination::FontTable};
    case Keyword::colortbl: return {Destination::ColorTable};
    case Keyword::expandedcolortbl: return {Destination::ExpandedColorTable};
    case Keyword::info: return {Destination::Info};
    case Keyword::title: return {Destination::Title, true};
    case Keyword::subject: return {Destination::Subject, true};
    case Keyword::author: return {Destination::Author, true};
    case Keyword::company: return {Destination::Company, true};
    case Keyword::copyright: return {Destination::Copyright, true};
    case Keyword::doccomm: return {Destination::Comment, true};
    case Keyword::keywords: return {Destination::Keywords, true};
    case Keyword::fldinst: return {Destination::FieldInstruction, true};
    case Keyword::pict: return {Destination::Picture, true};
    case Keyword::NeXTGraphic: return {Destination::AttachmentReference, true};
    case Keyword::background: return {Destination::Background};
    case Keyword::sn:
      // The property name and value of a shape matter only directly inside a background; under any
      // other destination the group is skipped.
      if (current == Destination::Background) return {Destination::ShapePropertyName, true};
      return {Destination::Skip};
    case Keyword::sv:
      if (current == Destination::Background) return {Destination::ShapePropertyValue, true};
      return {Destination::Skip};
    case Keyword::shp:
    case Keyword::shpinst:
    case Keyword::sp:
      // Staying in Background lets the nested shape groups pass the context down to the name and
      // value groups, which test for it.
      return {current == Destination::Background ? current : Destination::Skip};
    case Keyword::field:
    case Keyword::fldrslt:
    case Keyword::shppict:
      return {current};
    default:
      return {Destination::Skip};
  }
}

String trimmed(StringView text) {
  size_t start = text.find_first_not_of(u" \t\r\n");
  if (start == StringView::npos) return {};
  size_t end = text.find_last_not_of(u" \t\r\n");
  return String(text.substr(start, end - start + 1));
}

std::vector<String> keywordList(StringView text) {
  std::vector<String> keywords;
  while (!text.empty()) {
    size_t comma = text.find(u',');
    // Without a comma the length is npos, so substr takes the whole rest. For "a, ,b" the list is
    // "a" and "b".
    String keyword = trimmed(text.substr(0, comma));
    if (!keyword.empty()) keywords.push_back(std::move(keyword));
    text = comma == StringView::npos ? StringView() : text.substr(comma + 1);
  }
  return keywords;
}

std::optional<String> hyperlinkAddress(StringView instruction) {
  String text = trimmed(instruction);
  constexpr StringView keyword = u"HYPERLINK";
  if (text.size() < keyword.size()) return std::nullopt;
  for (size_t i = 0; i < keyword.size(); ++i) {
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case ('h' 0x68 becomes 'H'
    // 0x48), so the field name matches in either case.
    if ((text[i] & ~0x20) != keyword[i]) return std::nullopt;
  }
  String address;
  String anchor;
  bool anchorNext = false;
  size_t i = keyword.size();
  // Takes one argument per pass, quoted or ended by a space. For HYPERLINK "a.htm" \l "top" the
  // passes set address to a.htm, anchorNext to true and anchor to top, and the result is
  // a.htm#top.
  while (i < text.size()) {
    while (i < text.size() && text[i] == u' ') ++i;
    if (i >= text.size()) break;
    String argument;
    if (text[i] == u'"') {
      size_t close = text.find(u'"', i + 1);
      // A missing closing quote makes the argument run to the end of the text; i then passes the
      // end and the loop stops.
      if (close == String::npos) close = text.size();
      argument = text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t end = text.find(u' ', i);
      if (end == String::npos) end = text.size();
      argument = text.substr(i, end - i);
      i = end;
    }
    if (argument == u"\\l") {
      anchorNext = true;
    } else if (!argument.empty() && argument[0] == u'\\') {
      anchorNext = false;  // another switch
    } else if (anchorNext) {
      anchor = argument;
      anchorNext = false;
    } else if (address.empty()) {
      address = argument;
    }
  }
  // An anchor alone still makes a link, as in #top, so the test for an empty address has to come
  // after this.
  if (!anchor.empty()) address += u"#" + anchor;
  if (address.empty()) return std::nullopt;
  return address;
}

std::optional<Color> fillColor(StringView value) {
  std::string digits = toUtf8(trimmed(value));
  char* end = nullptr;
  long long color = std::strtoll(digits.c_str(), &end, 10);
  // The whole text must be a number, so "12x" is refused. An overflowing number is refused too,
  // since strtoll returns its limit value, which fails the range test.
  if (digits.empty() || end == nullptr || *end != '\0' || color < 0 || color > 0xFFFFFF) return std::nullopt;
  // Red is in the lowest byte: 255 gives pure red, and 16711680 (0xFF0000) pure blue.
  return Color::rgb(static_cast<double>(color & 0xFF) / 255, static_cast<double>((color >> 8) & 0xFF) / 255,
                    static_cast<double>((color >> 16) & 0xFF) / 255);
}

}  // namespace qv::platform::rtf
