// Markdown to HTML and the rewrite of simple HTML back into Markdown: never crash on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "actions/MarkdownAction.h"
#include "platform/String.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qv::String text = qv::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  qv::MarkdownAction::markdownToHTML(text);
  qv::MarkdownAction::htmlToMarkdown(text);
  return 0;
}
