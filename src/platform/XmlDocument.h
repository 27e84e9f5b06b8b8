// XmlDocument parses XML that comes from outside (the parts of office documents) with libxml2 and
// gives its element tree.
//
// What callers may rely on:
//  - Nothing is fetched and no entity is expanded: the parser runs without network access, loads no
//    external DTD or entity, and keeps entity references as they are. libxml2's own limits stay on
//    (nesting depth, text node sizes), so the tree is never deeper than 256 levels.
//  - Malformed XML is an error with the parser's reason; there is no partly read tree.
//  - Elements are matched by namespace URI and local name, never by prefix.
//
// Cost: linear in the input. Thread-safe for distinct documents.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace qv::platform {

class XmlDocument {
 public:
  static constexpr size_t kMaxInputBytes = size_t{256} << 20;

  static Result<XmlDocument> parse(std::string_view bytes);

  const xmlNode* root() const { return xmlDocGetRootElement(document_.get()); }

 private:
  struct Free {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
  };
  explicit XmlDocument(xmlDoc* document) : document_(document) {}
  std::unique_ptr<xmlDoc, Free> document_;
};

namespace xml {

// True for an element in namespace `ns` (empty: no namespace) named `name`.
bool is(const xmlNode* node, std::string_view ns, std::string_view name);
// The first child element that `is` (ns, name); nullptr when there is none.
const xmlNode* child(const xmlNode* parent, std::string_view ns, std::string_view name);
// The value of the attribute (ns, name) (empty ns: an attribute without namespace); nullopt when absent.
std::optional<std::string> attribute(const xmlNode* node, std::string_view ns, std::string_view name);
// The text of all text and CDATA nodes under `node`, in document order.
std::string text(const xmlNode* node);

}  // namespace xml
}  // namespace qv::platform
