// QVCleanerImporter answers what the import needs to know about a file before reading it: its
// kind, whether that kind holds many records, and which types the open and save panels offer.
//
// What callers may rely on:
//  - A file's kind comes from the type the type registry gives it (platform/TypeRegistry.h), never
//    from its contents beyond what the registry looks at. Every failure (nothing at the path, a
//    type that is not one of the eleven import types) gives ImportFileType::unknown.
//  - The type lists are built afresh on each call.
//
// Thread-safe (the registry is); each question costs a file status lookup at most.
#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "import/ImportFileType.h"
#include "library/MyGroup.h"
#include "library/NameTokenTransformer.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class QVCleanerImporter {
 public:
  // Cleaner uuid → name, for the cleaners imported in the same run.
  using CleanerNameLookup = std::map<String, String, std::less<>>;

  // The eleven import type identifiers in ImportFileUTI's order.
  static std::vector<String> allowedImportFileTypes();
  // "com.ostrevan.quorvane.qv9cleaner".
  static std::vector<String> allowedExportTypes();
  // "com.ostrevan.quorvane.qv9library".
  static std::vector<String> allowedExportLibraryTypes();

  static ImportFileType fileTypeFrom(const std::filesystem::path& file);
  // The kind of a file whose type identifier is `type`: the first import type, in ImportFileUTI's
  // order, that `type` conforms to, provided `type` is itself one of them.
  static ImportFileType fileTypeForTypeIdentifier(StringView type);
  // False for the one-cleaner kinds 1, 3, 5, 8 and 11; true for every other kind, 0 included.
  static bool isContainerType(ImportFileType type);
  static bool isValidWithFile(const std::filesystem::path& file);

  // The group of a (converted) group record; nullptr when the record is absent or empty or lacks a
  // text "uuid" or "name". Entries come from "richlist" when it is an array of dictionaries (an
  // empty one gives no entries), else from "list" when it is an array of text, else none:
  //  - a full entry (numbers "type" and "color_tag", as numbers or decimal text; text "value",
  //    "name", "desc") keeps its fields; one whose type (0-2) or colour tag (0-7) names no case
  //    is dropped;
  //  - any other rich entry is an older one: "token", "name", and the colour (ColorLookup) of
  //    "hexcolor" (or "hexColor"; "#000000" when neither);
  //  - a token "#LABEL:..." is a label named by the token without every "#LABEL:", "#SPACER" a
  //    separator, anything else a cleaner entry. A cleaner entry without a name takes the one
  //    `lookup` gives for its token, else the one `names` gives.
  static MyGroupPtr makeGroup(const Value::Dictionary* record, const CleanerNameLookup& lookup,
                              const TokenNameLookup& names);
};

}  // namespace qv
