/*
 * Assembles the package in memory as strings of XML and hands them to a zip writer at the end. The
 * body comes first, because building it calls back into Relationships, which gives each link and
 * picture an id while the text is walked. Only then are the collected links, pictures, styles and
 * numbering asked for and turned into relationship entries, content types and parts. An optional
 * part has to appear in all three places or in none, so each is governed by one condition that is
 * tested again at each place.
 */
#include "platform/DocxWriter.h"

#include <cmath>
#include <map>
#include <vector>

#include "platform/OfficeNamespaces.h"
#include "platform/OfficeText.h"
#include "platform/WordprocessingWriter.h"
#include "platform/ZipPackage.h"

namespace qv::platform {
namespace {

namespace ns = office::ns;

// Each XML part starts from a copy of this, since an XML declaration is only allowed at the very
// start of a part.
const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The pictures and links of a document: its relationships to media parts and addresses.
class Relationships {
 public:
  // A hyperlink to the address's relationship around `runs`.
  std::string link(const String& address, const std::string& runs) {
    // One address gets one relationship however often the text links to it. The new id is made
    // from the size before the insertion, so the first address gets rIdLink1 and the second
    // rIdLink2, while a repeated address finds its old id.
    auto found = links_.find(address);
    if (found == links_.end()) {
      found = links_.emplace(address, "rIdLink" + std::to_string(links_.size() + 1)).first;
    }
    // `runs` goes in as it is, so it must already be well-formed run markup.
    return "<w:hyperlink r:id=\"" + found->second + "\">" + runs + "</w:hyperlink>";
  }

  // An inline drawing of the attachment's picture, at its display size (else its pixels at 96 an
  // inch); nothing for an attachment that is no picture.
  std::string drawing(const Attachment& attachment) {
    // Adding comes before numbering: the count read below includes this picture, so it is its
    // one-based position. write() numbers the relationships by the same position, and the two must
    // stay in step or a drawing would show another picture.
    const office::PictureParts::Picture* picture = pictures_.add(attachment);
    if (picture == nullptr) return {};
    // The extent is written twice, once for the space in the line and once for the shape itself,
    // from the same two numbers so that they cannot differ.
    const std::string cx = std::to_string(emu(picture->size.width));
    const std::string cy = std::to_string(emu(picture->size.height));
    const std::string number = std::to_string(pictures_.pictures().size());
    const std::string name = office::xmlText(attachment.fileName);
    // The prefixes wp, a, pic and r are not declared here. The fragment is only valid inside the
    // root element that write() opens, which declares them.
    return "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" + cx + "\" cy=\"" +
           cy + "\"/><wp:docPr id=\"" + number + "\" name=\"" + name + "\"/><a:graphic><a:graphicData uri=\"" +
           std::string(ns::kDrawingPicture) + "\"><pic:pic><pic:nvPicPr><pic:cNvPr id=\"" + number + "\" name=\"" + name +
           "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdPicture" + number +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
           cx + "\" cy=\"" + cy + "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic></wp:inline></w:drawing>";
  }

  // Complete only once the body has been built, as link() adds to it during that time.
  const std::map<String, std::string>& links() const { return links_; }
  // The pictures of the drawings, in order: the n-th has the relationship "rIdPicture<n>".
  const std::vector<office::PictureParts::Picture>& pictures() const { return pictures_.pictures(); }

 private:
  // Drawings measure in English Metric Units, 914400 to the inch and so 12700 to the point: 72
  // points give 914400 and 0.75 points give 9525. The attributes take whole numbers, hence the
  // rounding.
  static int64_t emu(double points) { return std::llround(points * 12700); }

  // Address to relationship id. The map is ordered by address, so rIdLink2 may be written before
  // rIdLink1; that does no harm, as the ids are matched by name.
  std::map<String, std::string> links_;
  office::PictureParts pictures_{"media"};
};

// Company is left out on purpose: it belongs to docProps/app.xml and has its own condition in
// write(). A field added to coreProperties() must be added here too, or a document with only that
// field set would lose it.
bool hasCoreProperties(const DocumentAttributes& attributes) {
  return !attributes.title.empty() || !attributes.subject.empty() || !attributes.author.empty() ||
         !attributes.comment.empty() || !attributes.keywords.empty();
}

// Called only when hasCoreProperties() holds. The keywords are a list in the attributes but a
// single text in the part, so keywordText converts them first.
std::string coreProperties(const DocumentAttributes& attributes) {
  std::string xml = kXmlDeclaration;
  xml += "<cp:coreProperties xmlns:cp=\"" + std::string(ns::kCoreProperties) + "\" xmlns:dc=\"" +
         std::string(ns::kDublinCore) + "\">";
  xml += office::textElement("dc:title", attributes.title) + office::textElement("dc:subject", attributes.subject) +
         office::textElement("dc:creator", attributes.author) +
         office::textElement("cp:keywords", office::keywordText(attributes.keywords)) +
         office::textElement("dc:description", attributes.comment);
  return xml + "</cp:coreProperties>";
}

}  // namespace

Result<std::string> DocxWriter::write(const AttributedString& text, const DocumentAttributes& attributes) {
  Relationships relationships;
  // Both callbacks hold `relationships` by reference, so it is declared before the builder and
  // outlives it.
  WordprocessingWriter builder(
      WordprocessingWriter::Dialect::OfficeOpenXml,
      [&](const String& address, const std::string& runs) { return relationships.link(address, runs); },
      [&](const Attachment& attachment) { return relationships.drawing(attachment); });
  std::string document = kXmlDeclaration;
  // Declares the prefixes of all the fragments that the body may contain, including those of
  // link() and drawing().
  document += "<w:document xmlns:w=\"" + std::string(ns::kWordMain) + "\" xmlns:r=\"" +
              std::string(ns::kRelationshipsDocument) + "\" xmlns:wp=\"" + std::string(ns::kWordDrawing) +
              "\" xmlns:a=\"" + std::string(ns::kDrawingMain) + "\" xmlns:pic=\"" + std::string(ns::kDrawingPicture) +
              "\"><w:body>";
  // The section properties must be the last child of the body, so they follow the paragraphs.
  document += builder.body(text) + WordprocessingWriter::section(attributes) + "</w:body></w:document>";

  std::string documentRelationships = kXmlDeclaration;
  documentRelationships += "<Relationships xmlns=\"" + std::string(ns::kRelationshipsPackage) + "\">";
  // External mode keeps a reader from looking for the address as a part inside the package. The
  // address is escaped because a bare ampersand, common in queries, would make the part malformed.
  for (const auto& [address, id] : relationships.links()) {
    documentRelationships += "<Relationship Id=\"" + id + "\" Type=\"" + std::string(ns::kHyperlinkRelationship) +
                             "\" Target=\"" + office::xmlText(address) + "\" TargetMode=\"External\"/>";
  }
  const std::vector<office::PictureParts::Picture>& pictures = relationships.pictures();
  // Position i gets the id i + 1, the number that drawing() put into its r:embed. The target is
  // relative to the folder word, where the part is stored below.
  for (size_t i = 0; i < pictures.size(); ++i) {
    documentRelationships += "<Relationship Id=\"rIdPicture" + std::to_string(i + 1) + "\" Type=\"" +
                             std::string(ns::kImageRelationship) + "\" Target=\"" + pictures[i].part + "\"/>";
  }
  // Asked for after the body, since the styles and list definitions in use depend on the text. An
  // empty answer means that the part, its relationship and its content type are all left out.
  const std::string styles = builder.styles();
  if (!styles.empty()) {
    documentRelationships += "<Relationship Id=\"rIdStyles\" Type=\"" + std::string(ns::kStylesRelationship) +
                             "\" Target=\"styles.xml\"/>";
  }
  const std::string numbering = builder.numbering();
  if (!numbering.empty()) {
    documentRelationships += "<Relationship Id=\"rIdNumbering\" Type=\"" + std::string(ns::kNumberingRelationship) +
                             "\" Target=\"numbering.xml\"/>";
  }
  documentRelationships += "</Relationships>";

  // Decided once and used for the content type, the package relationship and the part itself, so
  // that no relationship leads to a part that is not there.
  const bool core = hasCoreProperties(attributes);
  const bool app = !attributes.company.empty();
  std::string types = kXmlDeclaration;
  // Every part needs a content type. Pictures get theirs by extension, so a picture format with
  // another extension needs its own Default here. The main document needs an Override, as the
  // default for xml says nothing about its role.
  types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>"
           "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
           "<Default Extension=\"gif\" ContentType=\"image/gif\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>";
  if (!styles.empty()) {
    types += "<Override PartName=\"/word/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>";
  }
  if (!numbering.empty()) {
    types += "<Override PartName=\"/word/numbering.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>";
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

  // Targets here are relative to the package root, unlike those in the document's own
  // relationships. Ids need only be unique within one relationships part, so rId3 may stand
  // without rId2.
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

  // The four strings are finished and moved from; they must not be read after this.
  ZipPackageWriter package;
  package.add("[Content_Types].xml", std::move(types));
  package.add("_rels/.rels", std::move(packageRelationships));
  package.add("word/document.xml", std::move(document));
  package.add("word/_rels/document.xml.rels", std::move(documentRelationships));
  // The same part name as in the relationship, now with the folder in front, because entry names
  // count from the package root.
  for (size_t i = 0; i < pictures.size(); ++i) {
    package.add("word/" + pictures[i].part,
                std::string(pictures[i].contents.begin(), pictures[i].contents.end()));
  }
  // The builder supplies only the inner elements; the root and its namespace are added here, and
  // likewise for the numbering.
  if (!styles.empty()) {
    package.add("word/styles.xml", std::string(kXmlDeclaration) + "<w:styles xmlns:w=\"" + std::string(ns::kWordMain) +
                                       "\">" + styles + "</w:styles>");
  }
  if (!numbering.empty()) {
    package.add("word/numbering.xml", std::string(kXmlDeclaration) + "<w:numbering xmlns:w=\"" +
                                          std::string(ns::kWordMain) + "\">" + numbering + "</w:numbering>");
  }
  if (core) package.add("docProps/core.xml", coreProperties(attributes));
  if (app) {
    package.add("docProps/app.xml", std::string(kXmlDeclaration) + "<Properties xmlns=\"" +
                                        std::string(ns::kExtendedProperties) + "\"><Company>" +
                                        office::xmlText(attributes.company) + "</Company></Properties>");
  }
  return package.archive();
}

}  // namespace qv::platform
