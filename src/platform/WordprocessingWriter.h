// WordprocessingWriter writes the markup that DOCX ("word/document.xml") and the single-file Word
// 2003 XML share, as WordprocessingReader reads it back: one paragraph (w:p) per line of the text
// ("\n" or U+2029), the character and paragraph properties of OfficeText.h as direct formatting,
// paragraph styles by an id made from their names, U+2028 (and a lone "\r") as a line break, U+000C
// as a page break, tabs, non-breaking and soft hyphens; the page size and margins as the section.
// In DOCX, the list items that OfficeLists.h finds become paragraphs of numbered or bulleted lists
// that show the same markers; Word 2003 XML keeps them as text, as its reader reads no lists.
// The two dialects differ in a few element and attribute names, which the writer knows, and in how
// a link and a picture are written, which the caller supplies. Shadows and kerning are not written.
//
// The markup uses the prefix "w" for the dialect's namespace, which the caller declares.
// Cost: linear in the text. Not thread-safe; one writer writes one document.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/Attachment.h"
#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"
#include "platform/OfficeLists.h"
#include "platform/OfficeText.h"

namespace qv::platform {

class WordprocessingWriter {
 public:
  enum class Dialect { OfficeOpenXml, Word2003 };

  // The markup of linked runs: `runs` inside the dialect's hyperlink element for `address`.
  using Link = std::function<std::string(const String& address, const std::string& runs)>;
  // The markup of an attachment inside a run; empty to leave it out.
  using Picture = std::function<std::string(const Attachment& attachment)>;

  WordprocessingWriter(Dialect dialect, Link link, Picture picture = {});

  // The paragraphs of `text`, in order.
  std::string body(const AttributedString& text);
  // The w:style elements of the paragraph styles that the paragraphs written so far name, each by
  // its id and name (their look is in the paragraphs); empty when they name none.
  std::string styles() const;
  // The w:abstractNum and w:num elements of the lists that the paragraphs written so far are items
  // of, list n (from 1) as numbering n; empty when there are none.
  std::string numbering() const;
  // The w:sectPr of the paper size and margins.
  static std::string section(const DocumentAttributes& attributes);

 private:
  std::string paragraph(const AttributedString& text, Range range, const ParagraphStyle* style);
  std::string runContent(StringView characters, const Attributes& attributes);
  std::string runProperties(const office::CharacterProperties& properties) const;
  std::string paragraphProperties(const office::ParagraphProperties& properties, const std::string& styleId,
                                  const std::optional<office::ListItems::Item>& item) const;
  std::string styleId(const String& name);

  Dialect dialect_;
  Link link_;
  Picture picture_;
  std::map<String, std::string> styles_;  // paragraph style names to their ids
  std::optional<office::ListItems> lists_;  // where the dialect writes lists
};

}  // namespace qv::platform
