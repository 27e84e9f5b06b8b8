// A named pasteboard's file in the shared store, as another of the user's processes may have left
// it: any bytes read as items or as none without crashing; the items read are read as every kind
// of object, and written and read again unchanged.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "FuzzFolder.h"
#include "FuzzFonts.h"
#include "platform/PasteboardStore.h"

namespace {

using qv::platform::PasteboardStore;

constexpr qv::StringView name = u"fuzz";

const qv::fuzz::FuzzFolder runtime;

// The stored forms of the items, which compare as values.
qv::Value::Array forms(const std::vector<qv::platform::PasteboardItem>& items) {
  qv::Value::Array forms;
  for (const auto& item : items) forms.push_back(item.storedForm());
  return forms;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("XDG_RUNTIME_DIR", runtime.root().c_str(), 1);
  // The first write makes the store's folders, with the modes the reads check.
  if (!PasteboardStore::write(u"made", {qv::platform::PasteboardItem()})) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::platform::PasteboardReadingClass;
  qv::fuzz::installKnownFonts();
  const auto file = PasteboardStore::folderPath().value() / PasteboardStore::fileName(name);
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  const auto items = PasteboardStore::read(name);
  qv::platform::StoredPasteboard pasteboard{qv::String(name)};
  for (PasteboardReadingClass kind : {PasteboardReadingClass::attributedString, PasteboardReadingClass::string,
                                      PasteboardReadingClass::attributedStringArray}) {
    pasteboard.readObjects({kind});
  }
  pasteboard.strings();
  if (!PasteboardStore::write(name, items)) std::abort();
  if (forms(PasteboardStore::read(name)) != forms(items)) std::abort();
  return 0;
}
