// The options of an XML document: the declaration written before its text, and the settings of the
// reader. The defaults read safely: no namespace processing, and external entities are never loaded
// unless shouldResolveExternalEntities is set (even then nothing is fetched over the network).
#pragma once

#include "platform/String.h"

namespace qv {

struct AEXMLOptions {
  struct DocumentHeader {
    double version = 1.0;
    String encoding = u"utf-8";  // only written; the text is not re-encoded
    String standalone = u"no";

    // <?xml version="1.0" encoding="utf-8" standalone="no"?>, the version in its shortest form
    // that reads back, always with a fractional part.
    String headerText() const;
  };

  struct ParserSettings {
    bool shouldProcessNamespaces = false;        // names without prefix
    bool shouldReportNamespacePrefixes = false;  // accepted; no event of the reader uses it
    bool shouldResolveExternalEntities = false;
    bool shouldTrimWhitespace = true;  // of leaf values, at both ends
  };

  DocumentHeader documentHeader;
  ParserSettings parserSettings;
};

}  // namespace qv
