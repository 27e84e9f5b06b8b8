// AEXMLDocument is the invisible top element of an XML tree (named "AEXMLDocument"): its first child
// is the root element, and it carries the options. Its xmlText is the declaration, a line feed and
// the root's text (only the root, whatever else the document holds).
//
// Reading (read, load) builds the tree with AEXMLParser; a failure is answered as an error, and the
// elements built before it stay in the document. root() of a document without child is a stand-alone
// "Error" element carrying rootElementMissing.
#pragma once

#include <memory>
#include <string_view>

#include "components/AEXMLElement.h"
#include "components/AEXMLOptions.h"
#include "platform/Result.h"
#include "platform/TextEncodings.h"

namespace qv {

class AEXMLDocument : public AEXMLElement {
 public:
  static std::shared_ptr<AEXMLDocument> make(std::shared_ptr<AEXMLElement> root = nullptr,
                                             AEXMLOptions options = {});
  // A document read from XML bytes.
  static Result<std::shared_ptr<AEXMLDocument>> read(std::string_view bytes, AEXMLOptions options = {});
  // A document read from a text, first converted strictly to `encoding`; a text the encoding
  // cannot hold fails before anything is parsed.
  static Result<std::shared_ptr<AEXMLDocument>> read(StringView text, const platform::TextEncoding& encoding,
                                                     AEXMLOptions options = {});

  const AEXMLOptions& options() const { return options_; }
  std::shared_ptr<AEXMLElement> root() const;
  // Replaces all children by the tree read from `bytes`.
  Result<void> load(std::string_view bytes);

  String xmlText() const override;

 private:
  explicit AEXMLDocument(AEXMLOptions options);

  AEXMLOptions options_;
};

}  // namespace qv
