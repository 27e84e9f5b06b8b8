// The keyed-archive reader: never crashes on any bytes; a tree it reads can be written, and writing
// what that archive reads back gives the same bytes; an attributed-string array it reads survives
// a second trip with all its items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/AttributeValueArchive.h"
#include "platform/AttributedStringArchive.h"
#include "platform/KeyedArchive.h"
#include "platform/Log.h"

namespace {

using namespace qv::platform;

std::vector<qv::StringView> allowedClasses() {
  std::vector<qv::StringView> classes{AttributedStringArchive::ArrayClassName, u"QVCleanerList", u"QVCleaner",
                                      u"QVSubroutine", u"QVActionAtom", u"QVGroupList", u"QVGroup", u"QVGroupItem"};
  for (qv::StringView name : AttributedStringArchive::Classes) classes.push_back(name);
  for (qv::StringView name : AttributeValueArchive::Classes) classes.push_back(name);
  return classes;
}

void checkTreeRoundTrip(std::string_view bytes) {
  static const std::vector<qv::StringView> classes = allowedClasses();
  auto read = KeyedArchive::unarchive(bytes, classes);
  if (!read) return;
  auto written = KeyedArchive::archivedData(*read);
  if (!written) std::abort();
  auto reread = KeyedArchive::unarchive(*written, classes);
  if (!reread) std::abort();
  auto rewritten = KeyedArchive::archivedData(*reread);
  if (!rewritten || *rewritten != *written) std::abort();
}

void checkArrayRoundTrip(std::string_view bytes) {
  auto items = AttributedStringArchive::unarchivedArray(bytes);
  if (!items) return;
  auto again = AttributedStringArchive::unarchivedArray(AttributedStringArchive::archivedArray(*items));
  if (!again || again->size() != items->size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qv::platform::Log::Capture quiet;  // the lines about refused classes
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkTreeRoundTrip(bytes);
  checkArrayRoundTrip(bytes);
  return 0;
}
