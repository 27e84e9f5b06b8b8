// Fresh identities for cleaners, groups and other records.
#pragma once

#include "platform/String.h"

namespace qv::platform {

// A random (version 4, RFC 4122 variant) UUID as upper-case text in the 8-4-4-4-12 form, e.g.
// "3F2504E0-4F89-41D3-9A0C-0305E82C3301". Uses the kernel's random source. Thread-safe.
String makeUuid();

}  // namespace qv::platform
