// HtmlDocument is an HTML file as the document readers and writers see it: the rendered text and
// the one document attribute HTML carries, its title.
//
// Reading takes outside bytes:
//  - The charset is the byte-order mark's (UTF-8, UTF-16LE or UTF-16BE); without one, the charset a
//    <meta> element declares within the first 1024 bytes (charset="..." or
//    content="...; charset=..."); without that, UTF-8. A label is any name ICU's converters know,
//    except that "iso-8859-1", "latin1", "us-ascii" and "ascii" read as windows-1252, as browsers
//    read them. An unknown label counts as none, and so does a label of a charset in which the
//    markup's ASCII could not have been read (UTF-16 or UTF-32 without a byte-order mark, EBCDIC).
//  - Bytes that are not valid in that charset make the read fail, naming the offset of the first
//    one: nothing is replaced silently.
//  - The markup is rendered by HtmlReader (which fetches nothing and runs nothing); the title is
//    the text of the first <title> element. An empty or blank file is an empty document.
// Writing gives HtmlWriter's UTF-8 document, with a <title> element when the title is not empty.
//
// Cost: linear in the bytes. Thread-safe for distinct documents.
#pragma once

#include <string>
#include <string_view>

#include "platform/AttributedString.h"
#include "platform/Result.h"
#include "platform/String.h"

namespace qv::platform {

struct HtmlDocument {
  AttributedString text;
  String title;

  static Result<HtmlDocument> read(std::string_view bytes);
  std::string write() const;
};

}  // namespace qv::platform
