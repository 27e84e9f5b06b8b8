#include "platform/DocxReader.h"

#include <map>

#include "platform/OfficeNamespaces.h"
#include "platform/OfficeText.h"
#include "platform/WordprocessingReader.h"
#include "platform/ZipPackage.h"

namespace qv::platform {
namespace {

namespace ns = office::ns;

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
    relationships.insert_or_assign(*id, Relationship{xml::attribute(node, "", "Type").value_or(""),
                                                     xml::attribute(node, "", "Target").value_or(""),
                                                     xml::attribute(node, "", "TargetMode") == "External"});
  }
  return relationships;
}

// A part name from a relationship's target, relative to the folder of the part that names it.
std::string partName(const std::string& folder, const std::string& target) {
  if (!target.empty() && target.front() == '/') return target.substr(1);
  return folder.empty() ? target : folder + "/" + target;
}

std::string folderOf(const std::string& part) {
  size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

void readProperties(ZipPackageReader& package, DocumentAttributes& attributes) {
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

  std::string mainPart = "word/document.xml";
  for (const auto& [id, relationship] : relationshipsIn(package, "_rels/.rels")) {
    if (relationship.type == ns::kOfficeDocumentRelationship && !relationship.external) {
      mainPart = partName("", relationship.target);
    }
  }
  const std::string folder = folderOf(mainPart);
  const size_t slash = mainPart.rfind('/');
  const std::string fileName = slash == std::string::npos ? mainPart : mainPart.substr(slash + 1);
  const Relationships relationships = relationshipsIn(package, partName(folder, "_rels/" + fileName + ".rels"));

  Result<std::string> main = package.entry(mainPart);
  if (!main) return Error{"The document has no readable main part: " + main.error().message};
  Result<XmlDocument> document = XmlDocument::parse(*main);
  if (!document) return Error{"The document's main part is not readable: " + document.error().message};
  const xmlNode* body = xml::child(document->root(), ns::kWordMain, "body");
  if (!xml::is(document->root(), ns::kWordMain, "document") || body == nullptr) {
    return Error{"The document's main part is not a word-processing document."};
  }

  WordprocessingReader reader(ns::kWordMain, [&](const xmlNode* hyperlink) -> std::optional<String> {
    std::optional<std::string> id = xml::attribute(hyperlink, ns::kRelationshipsDocument, "id");
    auto found = id ? relationships.find(*id) : relationships.end();
    if (found == relationships.end() || found->second.type != ns::kHyperlinkRelationship) return std::nullopt;
    return fromUtf8(found->second.target);
  });
  std::string stylesPart = partName(folder, "styles.xml");
  for (const auto& [id, relationship] : relationships) {
    if (relationship.type == ns::kStylesRelationship && !relationship.external) {
      stylesPart = partName(folder, relationship.target);
    }
  }
  if (std::optional<XmlDocument> styles = office::xmlPart(package, stylesPart)) reader.readStyles(styles->root());

  RichTextDocument result;
  result.text = reader.readBody(body, result.attributes);
  readProperties(package, result.attributes);
  return result;
}

}  // namespace qv::platform
