#include "platform/DocxWriter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/DocumentMeasure.h"
#include "platform/OfficeNamespaces.h"
#include "platform/OfficeText.h"
#include "platform/ZipPackage.h"

namespace qv::platform {
namespace {

namespace ns = office::ns;

const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

std::string twips(double points) { return std::to_string(boundedTwips(points)); }

std::string runProperties(const office::CharacterProperties& properties) {
  std::string xml = "<w:rPr>";
  if (properties.family) {
    std::string family = office::xmlText(*properties.family);
    xml += "<w:rFonts w:ascii=\"" + family + "\" w:hAnsi=\"" + family + "\" w:cs=\"" + family + "\"/>";
  }
  if (properties.bold.value_or(false)) xml += "<w:b/><w:bCs/>";
  if (properties.italic.value_or(false)) xml += "<w:i/><w:iCs/>";
  if (properties.strikethrough.value_or(false)) xml += "<w:strike/>";
  if (properties.color && *properties.color) xml += "<w:color w:val=\"" + office::hexOf(**properties.color) + "\"/>";
  if (properties.size) {
    std::string halfPoints = std::to_string(std::llround(boundedPoints(*properties.size).value_or(0) * 2));
    xml += "<w:sz w:val=\"" + halfPoints + "\"/><w:szCs w:val=\"" + halfPoints + "\"/>";
  }
  if (properties.underline.value_or(false)) xml += "<w:u w:val=\"single\"/>";
  if (properties.background && *properties.background) {
    xml += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + office::hexOf(**properties.background) + "\"/>";
  }
  return xml + "</w:rPr>";
}

std::string tabStops(const std::vector<TextTab>& stops) {
  std::string xml = "<w:tabs>";
  for (const TextTab& stop : stops) {
    const char* kind = "left";
    if (stop.alignment == TextAlignment::Center) kind = "center";
    if (stop.alignment == TextAlignment::Right) kind = "right";
    xml += std::string("<w:tab w:val=\"") + kind + "\" w:pos=\"" + twips(stop.location) + "\"/>";
  }
  return xml + "</w:tabs>";
}

// `styleId` is the id of the paragraph's style; empty for none.
std::string paragraphProperties(const office::ParagraphProperties& properties, const std::string& styleId) {
  std::string xml;
  if (!styleId.empty()) xml += "<w:pStyle w:val=\"" + styleId + "\"/>";
  if (properties.tabStops) xml += tabStops(*properties.tabStops);  // the schema puts them before the indents
  if (properties.spacingBefore || properties.spacingAfter) {
    xml += "<w:spacing w:before=\"" + twips(properties.spacingBefore.value_or(0)) + "\" w:after=\"" +
           twips(properties.spacingAfter.value_or(0)) + "\"/>";
  }
  if (properties.leftIndent || properties.rightIndent || properties.firstLineIndent) {
    xml += "<w:ind w:left=\"" + twips(properties.leftIndent.value_or(0)) + "\" w:right=\"" +
           twips(properties.rightIndent.value_or(0)) + "\"";
    double firstLine = properties.firstLineIndent.value_or(0);
    xml += firstLine < 0 ? " w:hanging=\"" + twips(-firstLine) + "\"" : " w:firstLine=\"" + twips(firstLine) + "\"";
    xml += "/>";
  }
  if (properties.alignment) {
    switch (*properties.alignment) {
      case TextAlignment::Left: xml += "<w:jc w:val=\"left\"/>"; break;
      case TextAlignment::Center: xml += "<w:jc w:val=\"center\"/>"; break;
      case TextAlignment::Right: xml += "<w:jc w:val=\"right\"/>"; break;
      case TextAlignment::Justified: xml += "<w:jc w:val=\"both\"/>"; break;
      case TextAlignment::Natural: break;
    }
  }
  return xml.empty() ? xml : "<w:pPr>" + xml + "</w:pPr>";
}

class DocumentBuilder {
 public:
  std::string body(const AttributedString& text) {
    std::string xml;
    office::forEachParagraph(
        text, [&](Range paragraph, const ParagraphStyle* style) { xml += this->paragraph(text, paragraph, style); });
    return xml;
  }
  const std::map<String, std::string>& links() const { return links_; }
  // The paragraph styles the paragraphs name: name to id.
  const std::map<String, std::string>& styles() const { return styles_; }
  // The pictures of the drawings, in order: the n-th has the relationship "rIdPicture<n>".
  const std::vector<office::PictureParts::Picture>& pictures() const { return pictures_.pictures(); }

 private:
  std::string paragraph(const AttributedString& text, Range range, const ParagraphStyle* style) {
    const office::ParagraphProperties properties = office::ParagraphProperties::of(style);
    std::string xml = "<w:p>" + paragraphProperties(properties, properties.styleName ? styleId(*properties.styleName) : "");
    for (int64_t at = range.location; at < range.location + range.length;) {
      Range run;
      const Attributes& attributes = text.attributes(at, &run);
      const int64_t end = std::min(run.location + run.length, range.location + range.length);
      std::string content = "<w:r>" + runProperties(office::CharacterProperties::of(attributes)) +
                            runContent(text.substring({at, end - at}), attributes) + "</w:r>";
      if (std::optional<String> link = office::linkOf(attributes)) {
        xml += "<w:hyperlink r:id=\"" + linkId(*link) + "\">" + content + "</w:hyperlink>";
      } else {
        xml += content;
      }
      at = end;
    }
    return xml + "</w:p>";
  }

  // The content of one run: text in w:t pieces, and the characters that are elements of their own.
    // An attachment that is a picture becomes a drawing; any other is left out.
  std::string runContent(StringView characters, const Attributes& attributes) {
    std::string xml;
    String pending;
    auto flush = [&] {
      if (!pending.empty()) xml += "<w:t xml:space=\"preserve\">" + office::xmlText(pending) + "</w:t>";
      pending.clear();
    };
    for (char16_t unit : characters) {
      const char* element = nullptr;
      switch (unit) {
        case u'\t': element = "<w:tab/>"; break;
        case u'\u2028': element = "<w:br/>"; break;
        case u'\r': element = "<w:br/>"; break;
        case u'\f': element = "<w:br w:type=\"page\"/>"; break;
        case u'\u2011': element = "<w:noBreakHyphen/>"; break;
        case u'\u00AD': element = "<w:softHyphen/>"; break;
        case AttachmentCharacter: break;
        default: pending += unit; continue;
      }
      flush();
      xml += element != nullptr ? std::string(element) : drawing(attributes);
    }
    flush();
    return xml;
  }

  // An inline drawing of the picture the run's attachment holds, at its display size (else its
  // pixels at 96 an inch); nothing for an attachment that is no picture.
  std::string drawing(const Attributes& attributes) {
    const Attachment* attachment = office::attachmentOf(attributes);
    const office::PictureParts::Picture* picture = attachment == nullptr ? nullptr : pictures_.add(*attachment);
    if (picture == nullptr) return {};
    const std::string cx = std::to_string(emu(picture->size.width));
    const std::string cy = std::to_string(emu(picture->size.height));
    const std::string number = std::to_string(pictures_.pictures().size());
    const std::string name = office::xmlText(attachment->fileName);
    return "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" + cx + "\" cy=\"" +
           cy + "\"/><wp:docPr id=\"" + number + "\" name=\"" + name + "\"/><a:graphic><a:graphicData uri=\"" +
           std::string(ns::kDrawingPicture) + "\"><pic:pic><pic:nvPicPr><pic:cNvPr id=\"" + number + "\" name=\"" + name +
           "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdPicture" + number +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
           cx + "\" cy=\"" + cy + "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic></wp:inline></w:drawing>";
  }

  static int64_t emu(double points) { return std::llround(points * 12700); }

  std::string linkId(const String& address) {
    auto found = links_.find(address);
    if (found == links_.end()) {
      found = links_.emplace(address, "rIdLink" + std::to_string(links_.size() + 1)).first;
    }
    return found->second;
  }

  // An id made of the name's ASCII letters and digits, numbered where that is empty or taken.
  std::string styleId(const String& name) {
    auto found = styles_.find(name);
    if (found != styles_.end()) return found->second;
    std::string id;
    for (char16_t unit : name) {
      if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')) {
        id += static_cast<char>(unit);
      }
    }
    auto taken = [&](const std::string& candidate) {
      return std::any_of(styles_.begin(), styles_.end(), [&](const auto& style) { return style.second == candidate; });
    };
    if (id.empty() || taken(id)) id = "Style" + id + std::to_string(styles_.size() + 1);
    styles_.emplace(name, id);
    return id;
  }

  std::map<String, std::string> links_;
  std::map<String, std::string> styles_;
  office::PictureParts pictures_{"media"};
};

// The styles part: each paragraph style by its id and name; their look is in the paragraphs.
std::string stylesPart(const std::map<String, std::string>& styles) {
  std::string xml = kXmlDeclaration;
  xml += "<w:styles xmlns:w=\"" + std::string(ns::kWordMain) + "\">";
  for (const auto& [name, id] : styles) {
    xml += "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + office::xmlText(name) +
           "\"/></w:style>";
  }
  return xml + "</w:styles>";
}

std::string section(const DocumentAttributes& attributes) {
  std::string xml = "<w:sectPr>";
  if (attributes.paperSize && attributes.paperSize->width > 0 && attributes.paperSize->height > 0) {
    xml += "<w:pgSz w:w=\"" + twips(attributes.paperSize->width) + "\" w:h=\"" + twips(attributes.paperSize->height) +
           "\"/>";
  }
  if (attributes.leftMargin || attributes.rightMargin || attributes.topMargin || attributes.bottomMargin) {
    xml += "<w:pgMar w:top=\"" + twips(attributes.topMargin.value_or(72)) + "\" w:right=\"" +
           twips(attributes.rightMargin.value_or(90)) + "\" w:bottom=\"" + twips(attributes.bottomMargin.value_or(72)) +
           "\" w:left=\"" + twips(attributes.leftMargin.value_or(90)) + "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>";
  }
  return xml + "</w:sectPr>";
}

bool hasCoreProperties(const DocumentAttributes& attributes) {
  return !attributes.title.empty() || !attributes.subject.empty() || !attributes.author.empty() ||
         !attributes.comment.empty() || !attributes.keywords.empty();
}

std::string coreProperties(const DocumentAttributes& attributes) {
  std::string xml = kXmlDeclaration;
  xml += "<cp:coreProperties xmlns:cp=\"" + std::string(ns::kCoreProperties) + "\" xmlns:dc=\"" +
         std::string(ns::kDublinCore) + "\">";
  auto element = [&](const char* name, const String& value) {
    if (!value.empty()) xml += std::string("<") + name + ">" + office::xmlText(value) + "</" + name + ">";
  };
  element("dc:title", attributes.title);
  element("dc:subject", attributes.subject);
  element("dc:creator", attributes.author);
  String keywords;
  for (const String& keyword : attributes.keywords) keywords += (keywords.empty() ? u"" : u", ") + keyword;
  element("cp:keywords", keywords);
  element("dc:description", attributes.comment);
  return xml + "</cp:coreProperties>";
}

}  // namespace

Result<std::string> DocxWriter::write(const AttributedString& text, const DocumentAttributes& attributes) {
  DocumentBuilder builder;
  std::string document = kXmlDeclaration;
  document += "<w:document xmlns:w=\"" + std::string(ns::kWordMain) + "\" xmlns:r=\"" +
              std::string(ns::kRelationshipsDocument) + "\" xmlns:wp=\"" + std::string(ns::kWordDrawing) +
              "\" xmlns:a=\"" + std::string(ns::kDrawingMain) + "\" xmlns:pic=\"" + std::string(ns::kDrawingPicture) +
              "\"><w:body>";
  document += builder.body(text) + section(attributes) + "</w:body></w:document>";

  std::string documentRelationships = kXmlDeclaration;
  documentRelationships += "<Relationships xmlns=\"" + std::string(ns::kRelationshipsPackage) + "\">";
  for (const auto& [address, id] : builder.links()) {
    documentRelationships += "<Relationship Id=\"" + id + "\" Type=\"" + std::string(ns::kHyperlinkRelationship) +
                             "\" Target=\"" + office::xmlText(address) + "\" TargetMode=\"External\"/>";
  }
  const std::vector<office::PictureParts::Picture>& pictures = builder.pictures();
  for (size_t i = 0; i < pictures.size(); ++i) {
    documentRelationships += "<Relationship Id=\"rIdPicture" + std::to_string(i + 1) + "\" Type=\"" +
                             std::string(ns::kImageRelationship) + "\" Target=\"" + pictures[i].part + "\"/>";
  }
  const bool styles = !builder.styles().empty();
  if (styles) {
    documentRelationships += "<Relationship Id=\"rIdStyles\" Type=\"" + std::string(ns::kStylesRelationship) +
                             "\" Target=\"styles.xml\"/>";
  }
  documentRelationships += "</Relationships>";

  const bool core = hasCoreProperties(attributes);
  const bool app = !attributes.company.empty();
  std::string types = kXmlDeclaration;
  types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>"
           "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
           "<Default Extension=\"gif\" ContentType=\"image/gif\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>";
  if (styles) {
    types += "<Override PartName=\"/word/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>";
  }
  if (core) {
    types += "<Override PartName=\"/docProps/core.xml\" "
             "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>";
  }
  if (app) {
    types += "<Override PartName=\"/docProps/app.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>";
  }
  types += "</Types>";

  std::string packageRelationships = kXmlDeclaration;
  packageRelationships += "<Relationships xmlns=\"" + std::string(ns::kRelationshipsPackage) + "\">";
  packageRelationships += "<Relationship Id=\"rId1\" Type=\"" + std::string(ns::kOfficeDocumentRelationship) +
                          "\" Target=\"word/document.xml\"/>";
  if (core) {
    packageRelationships += "<Relationship Id=\"rId2\" "
                            "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
                            "Target=\"docProps/core.xml\"/>";
  }
  if (app) {
    packageRelationships += "<Relationship Id=\"rId3\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
                            "Target=\"docProps/app.xml\"/>";
  }
  packageRelationships += "</Relationships>";

  ZipPackageWriter package;
  package.add("[Content_Types].xml", std::move(types));
  package.add("_rels/.rels", std::move(packageRelationships));
  package.add("word/document.xml", std::move(document));
  package.add("word/_rels/document.xml.rels", std::move(documentRelationships));
  for (size_t i = 0; i < pictures.size(); ++i) {
    package.add("word/" + pictures[i].part,
                std::string(pictures[i].contents.begin(), pictures[i].contents.end()));
  }
  if (styles) package.add("word/styles.xml", stylesPart(builder.styles()));
  if (core) package.add("docProps/core.xml", coreProperties(attributes));
  if (app) {
    package.add("docProps/app.xml", std::string(kXmlDeclaration) + "<Properties xmlns=\"" +
                                        std::string(ns::kExtendedProperties) + "\"><Company>" +
                                        office::xmlText(attributes.company) + "</Company></Properties>");
  }
  return package.archive();
}

}  // namespace qv::platform
