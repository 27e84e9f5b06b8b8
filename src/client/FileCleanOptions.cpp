#include "client/FileCleanOptions.h"

#include "platform/CaseMapping.h"

namespace qv {

namespace {

std::optional<String> text(const Value& options, StringView key) {
  const Value* value = options.find(key);
  if (value == nullptr || !value->isString()) return std::nullopt;
  return *value->string();
}

bool flag(const Value& options, StringView key) {
  const Value* value = options.find(key);
  return value != nullptr && value->boolValue();
}

}  // namespace

FileCleanOptions FileCleanOptions::fromDictionary(const Value& options) {
  FileCleanOptions parsed;
  parsed.cleanerName = text(options, u"cleanerName");
  if (const Value* extensions = options.find(u"extensions"); extensions != nullptr && extensions->isArray()) {
    for (const Value& extension : *extensions->array()) {
      if (extension.isString()) parsed.extensions.push_back(platform::lowercase(*extension.string()));
    }
  }
  parsed.readEncoding = text(options, u"readEncoding");
  parsed.writeEncoding = text(options, u"writeEncoding");
  parsed.useAddTextToName = flag(options, u"useAddTextToName");
  parsed.textToAdd = text(options, u"textToAdd");
  if (const Value* option = options.find(u"addTextToNameOption")) parsed.addTextToNameOption = option->integerValue();
  parsed.destNamePrefix = text(options, u"destNamePrefix");
  parsed.destNameSuffix = text(options, u"destNameSuffix");
  parsed.destNameExt = text(options, u"destNameExt");
  parsed.useDestinationFolder = flag(options, u"useDestinationFolder");
  parsed.destFolder = text(options, u"destFolder");
  return parsed;
}

}  // namespace qv
