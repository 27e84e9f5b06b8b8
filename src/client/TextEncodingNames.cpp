/*
 * Lists the platform's encodings and resolves a typed name to a core number. Lookup lowercases
 * both sides and makes two passes over the same list, whole names before short ones; validation
 * and the file cleaner's choice both rest on that lookup.
 */
#include "client/TextEncodingNames.h"

#include "platform/CaseMapping.h"
#include "platform/StringTable.h"
#include "platform/TextEncodings.h"

namespace qv {
namespace {

String loweredName(const platform::TextEncoding& encoding) { return platform::lowercase(fromUtf8(encoding.name)); }

}  // namespace

std::vector<uint32_t> availableTextEncodings() {
  std::vector<uint32_t> encodings;
  for (const platform::TextEncoding* encoding : platform::TextEncodings::available()) {
    encodings.push_back(encoding->coreNumber);
  }
  return encodings;
}

std::vector<String> availableTextEncodingNames() {
  std::vector<String> names;
  for (const platform::TextEncoding* encoding : platform::TextEncodings::available()) {
    names.push_back(fromUtf8(encoding->name));
  }
  return names;
}

// The first pass covers the whole list before the second starts, so a full name late in the list
// beats a short-name match near its front.
std::optional<uint32_t> textEncodingNamed(StringView name) {
  const auto& encodings = platform::TextEncodings::available();
  const String lowered = platform::lowercase(name);
  for (const platform::TextEncoding* encoding : encodings) {
    if (loweredName(*encoding) == lowered) return encoding->coreNumber;
  }
  const String western = platform::lowercase(platform::localizedString(u"Western"));
  const String unicode = platform::lowercase(platform::localizedString(u"Unicode"));
  // The parentheses make the short name match as a whole: "utf-8" becomes "(utf-8)" and fits the
  // end of "unicode (utf-8)", while "8" becomes "(8)" and does not.
  const String probe = u"(" + lowered + u")";
  for (const platform::TextEncoding* encoding : encodings) {
    const String candidate = loweredName(*encoding);
    if ((candidate.starts_with(western) || candidate.starts_with(unicode)) && candidate.ends_with(probe)) {
      return encoding->coreNumber;
    }
  }
  return std::nullopt;
}

bool validateEncodingName(StringView name) { return textEncodingNamed(name).has_value(); }

uint32_t encodingValueFrom(const std::optional<String>& name) {
  // This comparison is case-sensitive; another spelling goes through the lookup and still ends at
  // UTF-8 when nothing matches.
  if (!name || *name == u"Automatic") return kCFStringEncodingUTF8;
  return textEncodingNamed(*name).value_or(kCFStringEncodingUTF8);
}

}  // namespace qv
