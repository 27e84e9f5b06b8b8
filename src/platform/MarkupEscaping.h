// Escaping text for XML and HTML: "&", "<", ">" and '"' become their entity references, and the
// apostrophe too when asked (attribute values in single quotes, or a writer that always escapes
// it). Everything else is kept as it is. Linear in the text.
#pragma once

#include "platform/String.h"

namespace qv::platform {

enum class Apostrophe { kept, escaped };

inline String escapedMarkup(StringView text, Apostrophe apostrophe) {
  String result;
  result.reserve(text.size());
  for (char16_t unit : text) {
    switch (unit) {
      case u'&': result += u"&amp;"; break;
      case u'<': result += u"&lt;"; break;
      case u'>': result += u"&gt;"; break;
      case u'"': result += u"&quot;"; break;
      case u'\'':
        if (apostrophe == Apostrophe::escaped) {
          result += u"&apos;";
          break;
        }
        [[fallthrough]];
      default: result += unit;
    }
  }
  return result;
}

}  // namespace qv::platform
