// Groups, group items and shortcuts read from a property list: never crash, and a record that
// decodes encodes back to a form that decodes to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "library/Group.h"
#include "library/GroupItem.h"
#include "library/MyGroup.h"
#include "library/Shortcut.h"
#include "platform/PropertyList.h"

namespace {

template <typename Record, typename Decode>
void checkDecode(const qv::Value& encoded, Decode decode) {
  qv::Result<Record> decoded = decode(encoded);
  if (!decoded) return;
  qv::Result<Record> again = decode(decoded->encode());
  if (!again || !(*again == *decoded)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto read = qv::platform::readPropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read) return 0;
  const qv::Value& value = *read;
  checkDecode<qv::Group>(value, qv::Group::decode);
  checkDecode<qv::Shortcut>(value, qv::Shortcut::decode);
  (void)qv::ShortcutList::decode(value);
  if (auto item = qv::decodeGroupItem(value)) {
    auto again = qv::decodeGroupItem(qv::encodeGroupItem(*item));
    if (!again || !(*again == *item)) std::abort();
  }
  qv::groupFromDictionary(&value);
  return 0;
}
