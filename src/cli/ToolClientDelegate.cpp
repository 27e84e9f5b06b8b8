#include "cli/ToolClientDelegate.h"

#include "client/QVClient.h"
#include "engine/CleanEntry.h"
#include "platform/Pasteboard.h"

namespace qv::cli {

void ToolClientDelegate::cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) {
  const std::vector<String> texts = pasteboard.strings();
  if (texts.empty()) return;
  std::vector<platform::PasteboardItem> items(texts.size());
  for (size_t at = 0; at < texts.size(); ++at) {
    items[at].setString(applyCleaner(texts[at], cleaner), platform::PasteboardTypeString);
  }
  pasteboard.clearContents();
  pasteboard.writeItems(std::move(items));
}

void ToolClientDelegate::cleanFileURL(const std::filesystem::path&, const Value::Dictionary&) {}

String ToolClientDelegate::showPickList(const std::optional<String>&) { return String(QVClient::cancelToken); }

}  // namespace qv::cli
