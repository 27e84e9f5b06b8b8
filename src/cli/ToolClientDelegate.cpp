#include "cli/ToolClientDelegate.h"

#include "client/QVClient.h"
#include "client/PasteboardCleaner.h"

namespace qv::cli {

void ToolClientDelegate::cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) {
  PasteboardCleaner::cleanPasteboard(pasteboard, cleaner);
}

void ToolClientDelegate::cleanFileURL(const std::filesystem::path&, const Value::Dictionary&) {}

String ToolClientDelegate::showPickList(const std::optional<String>&) { return String(QVClient::cancelToken); }

}  // namespace qv::cli
