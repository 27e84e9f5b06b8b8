/*
 * Opens a DOCX as a ZIP package and finds its parts by following relationships, starting from
 * "_rels/.rels". The main part must be readable and is checked to be a word-processing document;
 * styles, numbering and properties may be missing. WordprocessingReader turns the body into text,
 * calling back here to resolve links and pictures through the main part's relationships. Styles
 * and numbering are given to it before the body, and the document properties are filled in last.
 */
#include "platform/DocxReader.h"

#include <charconv>
#include <map>

#include "platform/DocumentMeasure.h"
#include "platform/OfficeNamespaces.h"
#include "platform/OfficeText.h"
#include "platform/WordprocessingReader.h"
#include "platform/ZipPackage.h"

namespace qv::platform {
namespace {

namespace ns = office::ns;

// An external target lies outside the package, so it must not be looked up as a part name.
struct Relationship {
  std::string type;
  std::string target;
  bool external = false;
};
using Relationships = std::map<std::string, Relationship, std::less<>>;

// The relationships of a part; empty when the part is missing or malformed.
Relationships relationshipsIn(ZipPackageReader& package, const std::string& name) {
  Relationships relationships;
  std::optional<XmlDocument> document = office::xmlPart(package, name);
  if (!document) return relationships;
  for (const xmlNode* node = document->root()->children; node != nullptr; node = node->next) {
    if (!xml::is(node, ns::kRelationshipsPackage, "Relationship")) continue;
    std::optional<std::string> id = xml::attribute(node, "", "Id");
    if (!id) continue;
    // A later relationship with the same Id replaces the earlier one. A missing Type or Target
    // becomes an empty string, and an empty type matches none of the kinds looked for below.
    relationships.insert_or_assign(*id, Relationship{xml::attribute(node, "", "Type").value_or(""),
                                                     xml::attribute(node, "", "Target").value_or(""),
                                                     xml::attribute(node, "", "TargetMode") == "External"});
  }
  return relationships;
}

// A part name from a relationship's target, relative to the folder of the part that names it.
std::string partName(const std::string& folder, const std::string& target) {
  // A leading "/" counts from the root of the package: "/word/styles.xml" gives "word/styles.xml".
  // Otherwise "media/image1.png" named from the folder "word" gives "word/media/image1.png".
  if (!target.empty() && target.front() == '/') return target.substr(1);
  return folder.empty() ? target : folder + "/" + target;
}

std::string folderOf(const std::string& part) {
  size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

// The first element `space`:`name` under `node`, depth first.
const xmlNode* descendant(const xmlNode* node, std::string_view space, std::string_view name) {
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    // Text and comment nodes are passed over; an element that does not match is searched before
    // its next sibling.
    if (child->type != XML_ELEMENT_NODE) continue;
    if (xml::is(child, space, name)) return child;
    if (const xmlNode* found = descendant(child, space, name)) return found;
  }
  return nullptr;
}

// A drawing's extent (wp:extent, in EMU: 12700 a point) in points; nothing without a usable one.
std::optional<Size> extentOf(const xmlNode* drawing) {
  const xmlNode* extent = descendant(drawing, ns::kWordDrawing, "extent");
  auto points = [&](std::string_view name) -> std::optional<double> {
    std::optional<std::string> emu = xml::attribute(extent, "", name);
    double value = 0;
    // Written as !(value > 0) so that a NaN, which from_chars can read, is refused along with zero
    // and negative extents. An extent of 914400 gives 72 points.
    if (!emu || std::from_chars(emu->data(), emu->data() + emu->size(), value).ec != std::errc() || !(value > 0)) {
      return std::nullopt;
    }
    return boundedPoints(value / 12700);
  };
  std::optional<double> width = points("cx");
  std::optional<double> height = points("cy");
  // One side alone is no size, so both must be usable.
  if (!width || !height) return std::nullopt;
  return Size{*width, *height};
}

// The picture of a drawing (a:blip r:embed) or of a VML picture (v:imagedata r:id): the image part
// its relationship names, under the part's file name.
std::optional<Attachment> pictureOf(const xmlNode* element, const Relationships& relationships,
                                    ZipPackageReader& package, const std::string& folder) {
  std::optional<std::string> id;
  // A blip settles the choice even when it has no embed id: the VML form is looked for only when
  // there is no blip.
  if (const xmlNode* blip = descendant(element, ns::kDrawingMain, "blip")) {
    id = xml::attribute(blip, ns::kRelationshipsDocument, "embed");
  } else if (const xmlNode* image = descendant(element, ns::kVml, "imagedata")) {
    id = xml::attribute(image, ns::kRelationshipsDocument, "id");
  }
  auto found = id ? relationships.find(*id) : relationships.end();
  // The id must lead to an image stored in the package; an unknown id, another type or a linked
  // picture gives no attachment.
  if (found == relationships.end() || found->second.type != ns::kImageRelationship || found->second.external) {
    return std::nullopt;
  }
  const std::string part = partName(folder, found->second.target);
  if (!package.contains(part)) return std::nullopt;
  Result<std::string> bytes = package.entry(part);
  if (!bytes) return std::nullopt;
  Attachment picture;
  // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept.
  picture.fileName = fromUtf8(part.substr(part.rfind('/') + 1));
  picture.contents.assign(bytes->begin(), bytes->end());
  picture.displaySize = extentOf(element);
  return picture;
}

void readProperties(ZipPackageReader& package, DocumentAttributes& attributes) {
  // Each of the two parts is optional; when one is missing, its fields keep what they had.
  if (std::optional<XmlDocument> core = office::xmlPart(package, "docProps/core.xml")) {
    const xmlNode* root = core->root();
    auto text = [&](std::string_view space, std::string_view name) {
      return office::trimmed(xml::text(xml::child(root, space, name)));
    };
    attributes.title = text(ns::kDublinCore, "title");
    attributes.subject = text(ns::kDublinCore, "subject");
    attributes.author = text(ns::kDublinCore, "creator");
    attributes.comment = text(ns::kDublinCore, "description");
    attributes.keywords = office::keywordList(xml::text(xml::child(root, ns::kCoreProperties, "keywords")));
  }
  if (std::optional<XmlDocument> app = office::xmlPart(package, "docProps/app.xml")) {
    attributes.company = office::trimmed(xml::text(xml::child(app->root(), ns::kExtendedProperties, "Company")));
  }
}

}  // namespace

Result<RichTextDocument> DocxReader::read(std::string_view bytes) {
  Result<ZipPackageReader> opened = ZipPackageReader::open(bytes);
  if (!opened) return opened.error();
  ZipPackageReader& package = opened.value();

  // The usual place, kept when the package names no main part. If several relationships do, the
  // last in order of their ids is taken, as the map is sorted by id.
  std::string mainPart = "word/document.xml";
  for (const auto& [id, relationship] : relationshipsIn(package, "_rels/.rels")) {
    if (relationship.type == ns::kOfficeDocumentRelationship && !relationship.external) {
      mainPart = partName("", relationship.target);
    }
  }
  const std::string folder = folderOf(mainPart);
  const size_t slash = mainPart.rfind('/');
  const std::string fileName = slash == std::string::npos ? mainPart : mainPart.substr(slash + 1);
  // For "word/document.xml" this is "word/_rels/document.xml.rels".
  const Relationships relationships = relationshipsIn(package, partName(folder, "_rels/" + fileName + ".rels"));

  Result<std::string> main = package.entry(mainPart);
  if (!main) return Error{"The document has no readable main part: " + main.error().message};
  Result<XmlDocument> document = XmlDocument::parse(*main);
  if (!document) return Error{"The document's main part is not readable: " + document.error().message};
  const xmlNode* body = xml::child(document->root(), ns::kWordMain, "body");
  // The root is checked as well as the body, by namespace and name, so that another kind of XML is
  // refused and not read as an empty document.
  if (!xml::is(document->root(), ns::kWordMain, "document") || body == nullptr) {
    return Error{"The document's main part is not a word-processing document."};
  }

  // Both callbacks hold references to the locals above, so those must outlive the reader. Unlike a
  // part, a hyperlink may be external: its target is handed on as text and never opened here.
  WordprocessingReader reader(ns::kWordMain, [&](const xmlNode* hyperlink) -> std::optional<String> {
    std::optional<std::string> id = xml::attribute(hyperlink, ns::kRelationshipsDocument, "id");
    auto found = id ? relationships.find(*id) : relationships.end();
    if (found == relationships.end() || found->second.type != ns::kHyperlinkRelationship) return std::nullopt;
    return fromUtf8(found->second.target);
  }, [&](const xmlNode* element) { return pictureOf(element, relationships, package, folder); });
  // The usual name serves as the fallback, and a relationship of the right type overrides it. The
  // numbering part below is found in the same way.
  std::string stylesPart = partName(folder, "styles.xml");
  for (const auto& [id, relationship] : relationships) {
    if (relationship.type == ns::kStylesRelationship && !relationship.external) {
      stylesPart = partName(folder, relationship.target);
    }
  }
  // The parsed styles live only for this statement, so the reader must not keep pointers into
  // them; the same holds for the numbering.
  if (std::optional<XmlDocument> styles = office::xmlPart(package, stylesPart)) reader.readStyles(styles->root());
  std::string numberingPart = partName(folder, "numbering.xml");
  for (const auto& [id, relationship] : relationships) {
    if (relationship.type == ns::kNumberingRelationship && !relationship.external) {
      numberingPart = partName(folder, relationship.target);
    }
  }
  if (std::optional<XmlDocument> numbering = office::xmlPart(package, numberingPart)) {
    reader.readNumbering(numbering->root());
  }

  RichTextDocument result;
  result.text = reader.readBody(body, result.attributes);
  // Runs after the body, so where the core part exists its title, subject, author, comment and
  // keywords replace any that readBody set, even with empty values.
  readProperties(package, result.attributes);
  return result;
}

}  // namespace qv::platform
