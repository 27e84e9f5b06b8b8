#include "components/AEXMLParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace qv {
namespace {

String fromXml(const xmlChar* text) { return fromUtf8(reinterpret_cast<const char*>(text)); }

// Removes Unicode white space and line ends from both ends.
void trimWhitespace(String& text) {
  size_t end = text.size();
  while (end > 0) {
    size_t before = end;
    UChar32 c;
    U16_PREV(text.data(), 0, before, c);
    if (!u_isUWhiteSpace(c)) break;
    end = before;
  }
  size_t start = 0;
  while (start < end) {
    size_t after = start;
    UChar32 c;
    U16_NEXT(text.data(), after, end, c);
    if (!u_isUWhiteSpace(c)) break;
    start = after;
  }
  text = text.substr(start, end - start);
}

// libxml2 loads external entities through one process-wide loader. Ours stands in front of the one
// it replaces, for the documents this thread is reading: an entity they must not resolve, or one
// with a network address, reads as empty and nothing is opened. Outside them it hands over.
thread_local bool readingDocument = false;
thread_local bool refusingExternalEntities = false;
xmlExternalEntityLoader previousLoader = nullptr;

bool isNetworkAddress(const char* url) {
  const std::string_view address = url != nullptr ? url : "";
  const size_t scheme = address.find("://");
  return scheme != std::string_view::npos && address.substr(0, scheme) != "file";
}

xmlParserInputPtr guardedLoader(const char* url, const char* id, xmlParserCtxtPtr context) {
  if (!readingDocument || (!refusingExternalEntities && !isNetworkAddress(url))) {
    return previousLoader(url, id, context);
  }
  if (context == nullptr) return nullptr;
  return xmlNewStringInputStream(context, reinterpret_cast<const xmlChar*>(""));
}

void installGuardedLoader() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    previousLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(guardedLoader);
  });
}

// Marks this thread as reading one of our documents, for guardedLoader.
class ReadingScope {
 public:
  explicit ReadingScope(bool refusing) : wasReading_(readingDocument), wasRefusing_(refusingExternalEntities) {
    readingDocument = true;
    refusingExternalEntities = refusing;
  }
  ~ReadingScope() {
    readingDocument = wasReading_;
    refusingExternalEntities = wasRefusing_;
  }
  ReadingScope(const ReadingScope&) = delete;
  ReadingScope& operator=(const ReadingScope&) = delete;

 private:
  bool wasReading_;
  bool wasRefusing_;
};

// The default document-type handlers keep the declarations in a document of the context's own,
// which freeing the context leaves behind.
struct ContextCloser {
  void operator()(xmlParserCtxtPtr context) const {
    if (context->myDoc != nullptr) xmlFreeDoc(context->myDoc);
    xmlFreeParserCtxt(context);
  }
};

Error parseError(xmlParserCtxtPtr context) {
  const xmlError* error = xmlCtxtGetLastError(context);
  if (error == nullptr || error->message == nullptr) return Error{"XML parsing failed"};
  std::string message = error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return Error{"XML error at line " + std::to_string(error->line) + ": " + message};
}

}  // namespace

struct AEXMLParser::Events {
  static AEXMLParser& parser(void* context) {
    return *static_cast<AEXMLParser*>(static_cast<xmlParserCtxtPtr>(context)->_private);
  }

  static String qualified(const xmlChar* prefix, const xmlChar* localName) {
    return prefix != nullptr ? fromXml(prefix) + u":" + fromXml(localName) : fromXml(localName);
  }

  // libxml2 reports namespaces apart from attributes; without namespace processing the element
  // keeps its qualified name and its xmlns attributes, as written.
  static void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*,
                           int namespaceCount, const xmlChar** namespaces, int attributeCount, int,
                           const xmlChar** attributes) {
    AEXMLParser& reader = parser(context);
    const bool processNamespaces = reader.parserSettings_.shouldProcessNamespaces;
    AEXMLElement::Attributes map;
    for (int i = 0; i < attributeCount; ++i) {
      const xmlChar* const* attribute = attributes + 5 * i;  // local name, prefix, URI, value, value end
      const auto* value = reinterpret_cast<const char*>(attribute[3]);
      const auto* valueEnd = reinterpret_cast<const char*>(attribute[4]);
      map.insert_or_assign(qualified(attribute[1], attribute[0]),
                           fromUtf8(std::string_view(value, static_cast<size_t>(valueEnd - value))));
    }
    if (!processNamespaces) {
      for (int i = 0; i < namespaceCount; ++i) {
        const xmlChar* namespacePrefix = namespaces[2 * i];
        const xmlChar* uri = namespaces[2 * i + 1];
        map.insert_or_assign(namespacePrefix != nullptr ? u"xmlns:" + fromXml(namespacePrefix) : String(u"xmlns"),
                             uri != nullptr ? fromXml(uri) : String());
      }
    }
    reader.startElement(processNamespaces ? fromXml(localName) : qualified(prefix, localName), std::move(map));
  }

  static void endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) { parser(context).endElement(); }

  static void characters(void* context, const xmlChar* text, int length) {
    parser(context).characters(std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
  }

  static void ignore(void*, const xmlChar*, int) {}
  static void ignoreError(void*, xmlErrorPtr) {}
};

AEXMLParser::AEXMLParser(std::shared_ptr<AEXMLDocument> document, std::string_view data)
    : document_(std::move(document)),
      data_(data),
      parserSettings_(document_->options().parserSettings),
      currentParent_(document_) {}

Result<void> AEXMLParser::parse() {
  installGuardedLoader();
  xmlSAXHandler events{};
  xmlSAXVersion(&events, 2);  // the default handlers of the document type declaration stay
  events.startElementNs = Events::startElement;
  events.endElementNs = Events::endElement;
  events.characters = Events::characters;
  events.ignorableWhitespace = Events::characters;
  events.cdataBlock = Events::ignore;  // without it libxml2 would hand CDATA to `characters`
  events.comment = nullptr;
  events.processingInstruction = nullptr;
  events.serror = Events::ignoreError;

  // Four bytes first, so that libxml2 can tell the encoding before the options are applied.
  const int head = static_cast<int>(std::min<size_t>(data_.size(), 4));
  std::unique_ptr<xmlParserCtxt, ContextCloser> context(
      xmlCreatePushParserCtxt(&events, nullptr, data_.data(), head, nullptr));
  if (!context) return Error{"XML parsing failed"};
  context->_private = this;
  // No XML_PARSE_HUGE: libxml2's limits on depth, text size and entity expansion stay on.
  const int options = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlCtxtUseOptions(context.get(), options);

  const ReadingScope reading(!parserSettings_.shouldResolveExternalEntities);
  std::string_view rest = data_.substr(static_cast<size_t>(head));
  constexpr size_t chunk = size_t{1} << 20;
  do {
    const size_t size = std::min(rest.size(), chunk);
    const bool last = size == rest.size();
    if (xmlParseChunk(context.get(), rest.data(), static_cast<int>(size), last ? 1 : 0) != 0) break;
    rest.remove_prefix(size);
    if (last) break;
  } while (true);
  storePendingValue();
  if (!context->wellFormed) return parseError(context.get());
  return {};
}

void AEXMLParser::startElement(String name, AEXMLElement::Attributes attributes) {
  storePendingValue();
  currentValue_.clear();
  currentElement_ = currentParent_ ? currentParent_->addChild(std::move(name), std::nullopt, std::move(attributes)) : nullptr;
  currentParent_ = currentElement_;
}

void AEXMLParser::characters(std::string_view utf8) {
  // Text matters only while an element is open and most recent: the next start clears it anyway.
  if (!currentElement_) return;
  currentValue_ += fromUtf8(utf8);
  valuePending_ = true;
}

void AEXMLParser::endElement() {
  storePendingValue();
  if (parserSettings_.shouldTrimWhitespace && currentElement_ && currentElement_->value()) {
    String value = *currentElement_->value();
    trimWhitespace(value);
    currentElement_->setValue(std::move(value));
  }
  currentParent_ = currentParent_ ? currentParent_->parent() : nullptr;
  currentElement_ = nullptr;
}

// The value is stored once per element rather than at every piece of text, which keeps long runs
// delivered in many pieces linear.
void AEXMLParser::storePendingValue() {
  if (valuePending_ && currentElement_) {
    currentElement_->setValue(currentValue_.empty() ? std::nullopt : std::optional<String>(currentValue_));
  }
  valuePending_ = false;
}

}  // namespace qv
