// WordprocessingReader reads the body of a WordprocessingML document, the markup that both DOCX
// ("word/document.xml") and the single-file Word 2003 XML share; they differ in the namespace of
// their elements and in how a hyperlink names its address, which the caller supplies.
//
// What it reads: paragraphs (w:p, also inside tables, content controls and insertions; each ends
// with "\n" but the last), runs of text (w:t) with tabs, line breaks (U+2028), page breaks
// (U+000C), non-breaking and soft hyphens; the run properties bold, italic, underline, strike,
// font family, size, colour, shading and highlight, and the paragraph alignment, indents, tab
// stops and spacing before and after, each from the document defaults, the paragraph's style and
// the run's character style (both with the styles they are based on) and the direct formatting, in
// that order; the name of a paragraph's own style (none for the default style); links on the text
// of hyperlinks; the numbers and bullets of list paragraphs (w:numPr with the numbering part), as
// text before a tab at the paragraph's start; the pictures of drawings, as attachments (U+FFFC), where the caller finds them.
// Tab stops add up over the layers, and a "clear" stop removes the one at its
// place from the layers below. Deleted text, field instructions, other drawings and embedded
// objects are left out. The page size and margins of the section properties go into the document attributes.
//
// The input is outside data: any tree gives a text (the parser's depth limit bounds the walk).
// Cost: linear in the tree. Thread-safe for distinct readers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Attachment.h"
#include "platform/DocumentAttributes.h"
#include "platform/OfficeText.h"
#include "platform/XmlDocument.h"

namespace qv::platform {

class WordprocessingReader {
 public:
  // The address of a hyperlink element (w:hyperlink, w:hlink); nullopt when it has none.
  using LinkAddress = std::function<std::optional<String>(const xmlNode* hyperlink)>;

  // The picture a drawing or picture element (w:drawing, w:pict) shows; nullopt when it has none.
  using Picture = std::function<std::optional<Attachment>(const xmlNode* element)>;

  WordprocessingReader(std::string_view ns, LinkAddress linkAddress, Picture picture = {});

  // The styles element (w:styles) of the document, read before the body. Optional.
  void readStyles(const xmlNode* styles);
  // The numbering element (w:numbering) of the document, read before the body. Optional.
  void readNumbering(const xmlNode* numbering);
  // The text of the body element (w:body); page size and margins go into `attributes`.
  AttributedString readBody(const xmlNode* body, DocumentAttributes& attributes);

 private:
  // A tab stop a layer sets or, when `clear`, takes away; Word knows a stop by its place.
  struct TabChange {
    TextTab stop;
    bool clear = false;
  };
  struct Style {
    std::string name;  // as the document shows it; the id where it has none
    std::string basedOn;
    office::CharacterProperties character;
    office::ParagraphProperties paragraph;  // without tab stops: they add up, see `tabs`
    std::vector<TabChange> tabs;            // in the order they apply
  };

  // One level of a list: how its numbers look ("%1." with "decimal"), and where they start.
  struct ListLevel {
    std::string format = "decimal";
    std::string text;
    int64_t start = 1;
  };
  static constexpr int kListLevels = 9;
  using ListLevels = std::array<ListLevel, kListLevels>;

  // The number or bullet of a paragraph in list `numId` at `level`, counting it.
  std::optional<String> listMarker(const std::string& numId, int level);

  office::CharacterProperties characterProperties(const xmlNode* rPr) const;
  office::ParagraphProperties paragraphProperties(const xmlNode* pPr) const;
  std::vector<TabChange> tabChanges(const xmlNode* pPr) const;
  static std::optional<std::vector<TextTab>> tabStopsAfter(const std::vector<TabChange>& changes);
  // The properties of the style `id` over those it is based on.
  Style resolved(const std::string& id) const;
  std::optional<bool> toggle(const xmlNode* element) const;
  std::optional<std::string> value(const xmlNode* element, std::string_view name = "val") const;
  std::optional<double> twips(const xmlNode* element, std::string_view name) const;

  void readBlock(const xmlNode* parent);
  void readParagraph(const xmlNode* paragraph);
  void readInline(const xmlNode* parent, const office::CharacterProperties& paragraphCharacter,
                  const std::optional<String>& link);
  void readRun(const xmlNode* run, const office::CharacterProperties& paragraphCharacter,
               const std::optional<String>& link);
  void readSection(const xmlNode* sectPr, DocumentAttributes& attributes) const;

  std::string ns_;
  LinkAddress linkAddress_;
  Picture picture_;
  std::shared_ptr<FontManager> fonts_;
  Style defaults_;
  std::string defaultParagraphStyle_;
  std::map<std::string, Style, std::less<>> styles_;
  AttributedString text_;
  bool firstParagraph_ = true;
  std::map<std::string, ListLevels, std::less<>> lists_;  // by w:numId
  std::map<std::string, std::array<int64_t, kListLevels>, std::less<>> counters_;
  const xmlNode* lastSection_ = nullptr;
};

}  // namespace qv::platform
