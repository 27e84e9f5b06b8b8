/*
 * Cleans the name while it is UTF-16, then cuts it as UTF-8, shortening only the name so that
 * number and extension stay whole.
 */
#include "platform/SafeFileName.h"

#include <climits>

namespace qv::platform {

namespace {

constexpr size_t MaxNameBytes = NAME_MAX;

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string safeFileName(StringView name, std::string_view extension, StringView emptyName, int number) {
  String safe(name.empty() ? emptyName : name);
  bool leading = true;
  for (char16_t& unit : safe) {
    // Stays true only through the opening dots: "..a.b" becomes "--a.b".
    leading = leading && unit == u'.';
    if (leading || unit == u'/' || unit < 0x20 || unit == 0x7F) unit = u'-';
  }
  std::string file = toUtf8(safe);
  std::string suffix = number > 1 ? " " + std::to_string(number) : std::string();
  if (!extension.empty()) suffix.append(".").append(extension);
  const size_t suffixBytes = suffix.size();
  if (file.size() + suffixBytes > MaxNameBytes) {
    // file[end] is the first byte dropped; were it a continuation byte, the cut would split a
    // character. With ".pdf", end starts at 251.
    size_t end = MaxNameBytes - suffixBytes;
    while (end > 0 && isContinuationByte(file[end])) --end;
    file.resize(end);
  }
  return file.append(suffix);
}

}  // namespace qv::platform
