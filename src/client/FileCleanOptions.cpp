/*
 * Reads FileCleanOptions out of a loosely typed dictionary, one key at a time, so an entry that is
 * missing or unusable affects its own field and no other.
 */
#include "client/FileCleanOptions.h"

#include "platform/CaseMapping.h"

namespace qv {

namespace {

const Value* find(const Value::Dictionary& options, StringView key) {
  const auto found = options.find(key);
  return found == options.end() ? nullptr : &found->second;
}

// An empty string comes back as a set value, so code that treats empty as absent has to test for
// that itself.
std::optional<String> text(const Value::Dictionary& options, StringView key) {
  const Value* value = find(options, key);
  if (value == nullptr || !value->isString()) return std::nullopt;
  return *value->string();
}

bool flag(const Value::Dictionary& options, StringView key) {
  const Value* value = find(options, key);
  return value != nullptr && value->boolValue();
}

}  // namespace

FileCleanOptions FileCleanOptions::fromDictionary(const Value::Dictionary& options) {
  FileCleanOptions parsed;
  parsed.cleanerName = text(options, u"cleanerName");
  if (const Value* extensions = find(options, u"extensions"); extensions != nullptr && extensions->isArray()) {
    for (const Value& extension : *extensions->array()) {
      // Lowered because FileCleaner looks for an exact match with a file's lowered extension:
      // "TXT" is kept as "txt". An entry that is no string is skipped without dropping the others.
      if (extension.isString()) parsed.extensions.push_back(platform::lowercase(*extension.string()));
    }
  }
  parsed.readEncoding = text(options, u"readEncoding");
  parsed.writeEncoding = text(options, u"writeEncoding");
  parsed.useAddTextToName = flag(options, u"useAddTextToName");
  parsed.textToAdd = text(options, u"textToAdd");
  // The range is not checked here; with a number other than 0 or 1, FileCleaner leaves the name as
  // it is.
  if (const Value* option = find(options, u"addTextToNameOption")) parsed.addTextToNameOption = option->integerValue();
  parsed.destNamePrefix = text(options, u"destNamePrefix");
  parsed.destNameSuffix = text(options, u"destNameSuffix");
  parsed.destNameExt = text(options, u"destNameExt");
  parsed.useDestinationFolder = flag(options, u"useDestinationFolder");
  parsed.destFolder = text(options, u"destFolder");
  return parsed;
}

}  // namespace qv
