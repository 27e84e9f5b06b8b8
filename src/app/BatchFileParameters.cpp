/*
 * Builds the batch options from a property list dictionary and turns the user's extension text
 * into a list for a run. defaults feeds fromDictionary the resource file's dictionary, or an empty
 * one when the file cannot be read or does not hold a dictionary.
 */
#include "app/BatchFileParameters.h"

#include "helpers/StringUtilities.h"
#include "platform/CaseMapping.h"
#include "platform/FileIO.h"
#include "platform/PropertyList.h"
#include "platform/ResourceDirectory.h"

namespace qv::app {

BatchFileParameters BatchFileParameters::fromDictionary(const Value::Dictionary& dictionary) {
  BatchFileParameters parameters;
  parameters.options = FileCleanOptions::fromDictionary(dictionary);
  // Also applies to an empty dictionary, so cleanerName is set whatever the file holds.
  if (!parameters.options.cleanerName) parameters.options.cleanerName = u"#SCRUB";
  if (const auto use = dictionary.find(u"useExtensionList"); use != dictionary.end()) {
    parameters.useExtensionList = use->second.boolValue();
  }
  if (const auto list = dictionary.find(u"extensionListString"); list != dictionary.end() && list->second.isString()) {
    parameters.extensionListString = *list->second.string();
  }
  return parameters;
}

BatchFileParameters BatchFileParameters::defaults() {
  const std::optional<std::string> bytes = platform::readFile(platform::resourceDirectory() / "batch_defaults.plist");
  if (bytes) {
    const Result<Value> plist = platform::readPropertyList(*bytes);
    if (plist && plist->isDictionary()) return fromDictionary(*plist->dictionary());
  }
  return fromDictionary({});
}

std::vector<String> BatchFileParameters::userSpecifiedExtensions() const {
  std::vector<String> extensions;
  if (!useExtensionList) return extensions;
  size_t start = 0;
  // For "Log  csv" with two spaces, the pieces are "Log", an empty one that is skipped, and "csv",
  // giving log and csv. The last piece ends at size 8, so start becomes 9 and the loop stops.
  while (start <= extensionListString.size()) {
    size_t end = extensionListString.find(u' ', start);
    if (end == String::npos) end = extensionListString.size();
    String piece = kq_stringByTrimmingSpaces(StringView(extensionListString).substr(start, end - start));
    if (!piece.empty()) extensions.push_back(platform::lowercase(piece));
    start = end + 1;
  }
  return extensions;
}

FileCleanOptions BatchFileParameters::runOptions() const {
  FileCleanOptions run = options;
  // Replaces any extensions already in the copy, so the text and its switch alone decide them.
  run.extensions = userSpecifiedExtensions();
  return run;
}

}  // namespace qv::app
