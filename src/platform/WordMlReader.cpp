/*
 * Parses the bytes into an XML tree, checks its outer shape, and leaves the body to a
 * WordprocessingReader set to the Word 2003 namespace; only the document properties are read here.
 * Styles are loaded before the body because paragraphs look them up while they are read.
 */
#include "platform/WordMlReader.h"

#include "platform/OfficeNamespaces.h"
#include "platform/WordprocessingReader.h"

namespace qv::platform {
namespace {

namespace ns = office::ns;

void readProperties(const xmlNode* properties, DocumentAttributes& attributes) {
  if (properties == nullptr) return;
  auto text = [&](std::string_view name) { return office::trimmed(xml::text(xml::child(properties, ns::kOfficeCommon, name))); };
  attributes.title = text("Title");
  attributes.subject = text("Subject");
  attributes.author = text("Author");
  attributes.comment = text("Description");
  attributes.company = text("Company");
  attributes.keywords = office::keywordList(xml::text(xml::child(properties, ns::kOfficeCommon, "Keywords")));
}

}  // namespace

Result<RichTextDocument> WordMlReader::read(std::string_view bytes) {
  Result<XmlDocument> document = XmlDocument::parse(bytes);
  if (!document) return document.error();
  const xmlNode* root = document->root();
  const xmlNode* body = xml::child(root, ns::kWordML, "body");
  // A missing body is refused along with a wrong root, because readBody follows the body pointer
  // without checking it.
  if (!xml::is(root, ns::kWordML, "wordDocument") || body == nullptr) {
    return Error{"The file is not a Word 2003 XML document."};
  }
  WordprocessingReader reader(ns::kWordML, [](const xmlNode* hyperlink) -> std::optional<String> {
    std::optional<std::string> address = xml::attribute(hyperlink, ns::kWordML, "dest");
    // Without an address the link's text is still read; it just gets no link of its own.
    if (!address || address->empty()) return std::nullopt;
    return fromUtf8(*address);
  });
  reader.readStyles(xml::child(root, ns::kWordML, "styles"));
  RichTextDocument result;
  // readBody puts the page size and margins into the same attributes that readProperties then
  // completes with the descriptive fields.
  result.text = reader.readBody(body, result.attributes);
  readProperties(xml::child(root, ns::kOfficeCommon, "DocumentProperties"), result.attributes);
  return result;
}

}  // namespace qv::platform
