/*
 * Parses bytes with libxml2 into a tree that the result object owns, and offers helpers to search
 * it. The helpers take plain node pointers into that tree, so the document must outlive them. They
 * accept null and answer with false, null, nullopt or an empty string, so lookups can be chained
 * without checks in between.
 */
#include "platform/XmlDocument.h"

#include <libxml/parser.h>

#include <climits>
#include <vector>

namespace qv::platform {

Result<XmlDocument> XmlDocument::parse(std::string_view bytes) {
  // libxml2 takes the length as an int, so the second test guards the cast below if the cap is
  // ever raised.
  if (bytes.size() > kMaxInputBytes || bytes.size() > static_cast<size_t>(INT_MAX)) {
    return Error{"The XML document is too large."};
  }
  std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!parser) return Error{"The XML parser could not start."};
  // No XML_PARSE_NOENT (entities stay references), no DTD loading, no network.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
  xmlDoc* document =
      xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
  if (document == nullptr || !parser->wellFormed) {
    if (document != nullptr) xmlFreeDoc(document);
    std::string reason = "The XML document is malformed";
    // The error belongs to the parser context, not to the document, so it can still be read after
    // the document is freed.
    const xmlError* error = xmlCtxtGetLastError(parser.get());
    if (error != nullptr && error->message != nullptr) {
      reason += std::string(": ") + error->message;
      while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    }
    return Error{reason + (reason.back() == '.' ? "" : ".")};
  }
  // From here the result owns the tree, and the early return below frees it.
  XmlDocument result(document);
  if (result.root() == nullptr) return Error{"The XML document has no root element."};
  return result;
}

namespace xml {
namespace {

// Null becomes an empty view, which is how an empty `ns` matches nodes without a namespace.
std::string_view view(const xmlChar* text) {
  return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

bool is(const xmlNode* node, std::string_view ns, std::string_view name) {
  if (node == nullptr || node->type != XML_ELEMENT_NODE || view(node->name) != name) return false;
  return view(node->ns == nullptr ? nullptr : node->ns->href) == ns;
}

const xmlNode* child(const xmlNode* parent, std::string_view ns, std::string_view name) {
  if (parent == nullptr) return nullptr;
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
    if (is(node, ns, name)) return node;
  }
  return nullptr;
}

std::optional<std::string> attribute(const xmlNode* node, std::string_view ns, std::string_view name) {
  if (node == nullptr || node->type != XML_ELEMENT_NODE) return std::nullopt;
  for (const xmlAttr* property = node->properties; property != nullptr; property = property->next) {
    if (view(property->name) != name) continue;
    if (view(property->ns == nullptr ? nullptr : property->ns->href) != ns) continue;
    std::string value;
    for (const xmlNode* part = property->children; part != nullptr; part = part->next) {
      // An entity reference is a node of another type and adds nothing. An attribute that is
      // present but empty gives an empty string, not nullopt.
      if (part->type == XML_TEXT_NODE) value += view(part->content);
    }
    return value;
  }
  return std::nullopt;
}

std::string text(const xmlNode* node) {
  std::string result;
  if (node == nullptr) return result;
  // Iterative: the caller's tree may be as deep as the parser allows.
  std::vector<const xmlNode*> pending{node->children};
  while (!pending.empty()) {
    const xmlNode* current = pending.back();
    pending.pop_back();
    for (; current != nullptr; current = current->next) {
      if (current->type == XML_TEXT_NODE || current->type == XML_CDATA_SECTION_NODE) {
        result += view(current->content);
      } else if (current->type == XML_ELEMENT_NODE && current->children != nullptr) {
        // The next sibling goes on the stack below the children, so the children are read first.
        // In <a>x<b>y</b>z</a>, x is added, then z and y are pushed, and y is popped first, giving
        // "xyz". A null sibling is harmless, as the inner loop then does not run.
        pending.push_back(current->next);
        pending.push_back(current->children);
        break;
      }
    }
  }
  return result;
}

}  // namespace xml
}  // namespace qv::platform
