/*
 * Passes clean requests straight on to the pasteboard and file cleaners, and answers each request
 * for a pick list with the cancel token at once.
 */
#include "cli/ToolClientDelegate.h"

#include "client/QVClient.h"
#include "client/FileCleaner.h"
#include "client/PasteboardCleaner.h"

namespace qv::cli {

void ToolClientDelegate::cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) {
  PasteboardCleaner::cleanPasteboard(pasteboard, cleaner);
}

void ToolClientDelegate::cleanFileURL(const std::filesystem::path& file, const Value::Dictionary& options) {
  FileCleaner::shared().cleanForURL(file, options);
}

// The start group is ignored, since the answer does not depend on it.
String ToolClientDelegate::showPickList(const std::optional<String>&) { return String(QVClient::cancelToken); }

}  // namespace qv::cli
