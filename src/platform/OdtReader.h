// OdtReader reads OpenDocument text files (.odt): the body of content.xml with the styles of
// content.xml and styles.xml, the page size and margins of the first master page, and the document
// properties of meta.xml (title, subject, initial creator or creator as author, keywords,
// description as comment, and a user-defined "Company").
//
// What the text keeps: paragraphs and headings (also inside lists, tables and sections; each ends
// with "\n" but the last), white space collapsed as the format asks (text:s gives spaces, text:tab a
// tab, text:line-break U+2028); the character properties of OfficeText.h from the paragraph's
// style and each span's style (with their parent styles and the default style), the paragraph
// alignment, indents, tab stops and spacing above and below; links (text:a) on their text, looking
// as the link's style says (else underlined, in dark blue); the pictures of frames (draw:frame with
// a draw:image of a part of the package) as attachments (U+FFFC) named after the part, shown at
// the frame's size; the numbers and bullets of list items (from the lists' styles, as text before
// a tab at the start of each item's first paragraph). Tab stop positions count from the
// paragraph's left margin, as the format has it, unless the settings part says "TabsRelativeToIndent"
// is false; then they count from the page's. Notes, annotations, other frames, tracked changes
// and fields' hidden parts are left out.
//
// The input is outside data: the zip container is read with ZipPackageReader's limits and every
// part with XmlDocument (no entities, no network). Any bytes give a document or an error, never a
// crash. A package whose mimetype names another kind of document is refused; missing or malformed
// styles or meta parts are ignored.
//
// Thread-safe for distinct calls while no one replaces the shared FontManager.
#pragma once

#include <string_view>

#include "platform/Result.h"
#include "platform/RichTextDocument.h"

namespace qv::platform {

class OdtReader {
 public:
  static constexpr std::string_view kMimeType = "application/vnd.oasis.opendocument.text";

  static Result<RichTextDocument> read(std::string_view bytes);
};

}  // namespace qv::platform
