// PasteboardCleaningClient is what the command channel's handler (QuorvaneServerEventHandler.h)
// needs of the client facade: a named pasteboard cleaned in place. QVClient is one.
#pragma once

#include "platform/String.h"

namespace qv {

class PasteboardCleaningClient {
 public:
  virtual ~PasteboardCleaningClient() = default;
  // Cleans the named pasteboard's contents in place with `cleaner`; returns once it is rewritten.
  virtual void cleanPasteboardWithName(const String& name, const String& cleaner) = 0;
};

}  // namespace qv
