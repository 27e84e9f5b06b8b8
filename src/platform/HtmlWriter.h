// HtmlWriter writes an attributed string as an HTML document in UTF-8: the writer behind the
// rich-text-to-HTML action.
//
// What callers may rely on:
//  - the document is "<!DOCTYPE html>", an html element whose head declares UTF-8 (and holds a
//    <title> when `title` is not empty), and a body with one <p> per paragraph (an empty paragraph
//    is "<p><br></p>"); the empty paragraph after a final line break is a <br> closing the paragraph
//    before it instead, and an empty text has no paragraph, so that HtmlReader reads back the line
//    breaks written;
//  - bold and italic fonts become <b> and <i>, underline <u>, strikethrough <s>, superscript level
//    above 0 <sup> and below 0 <sub>, a link <a href="..."> with the address as written;
//  - a run's colour, background colour, font family (when not the user's font) and size (when not
//    12 points) become the inline CSS of a <span style="...">, which HtmlReader reads back; the
//    user's fixed-pitch family is written with "monospace" after it;
//  - "&", "<", ">" and '"' are written as entities; no <font> element is written.
//
// Cost: linear in the text. Thread-safe for distinct texts.
#pragma once

#include <string>

#include "platform/AttributedString.h"

namespace qv::platform {

class HtmlWriter {
 public:
  static std::string write(const AttributedString& text, StringView title = {});
};

}  // namespace qv::platform
