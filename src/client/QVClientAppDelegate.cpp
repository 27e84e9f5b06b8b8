/*
 * Passes cleaning on to the process's own engine and file cleaner, and answers a pick through the
 * callback given at construction; an empty callback counts as a cancelled pick.
 */
#include "client/QVClientAppDelegate.h"

#include "client/FileCleaner.h"
#include "client/PasteboardCleaner.h"
#include "client/QVClient.h"

namespace qv {

void QVClientAppDelegate::cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) {
  PasteboardCleaner::cleanPasteboard(pasteboard, cleaner);
}

void QVClientAppDelegate::cleanFileURL(const std::filesystem::path& file, const Value::Dictionary& options) {
  FileCleaner::shared().cleanForURL(file, options);
}

String QVClientAppDelegate::showPickList(const std::optional<String>& startGroup) {
  return pickList_ ? pickList_(startGroup) : String(QVClient::cancelToken);
}

}  // namespace qv
