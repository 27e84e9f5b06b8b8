// FileCleanOptions are the settings of one file clean: the cleaner, the extra extensions taken as
// plain text, the encodings, and where the result goes. The batch file window builds them from its
// controls; a script's arguments become them through `fromDictionary`.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

struct FileCleanOptions {
  std::optional<String> cleanerName;  // a token or a cleaner name; none: nothing is cleaned
  std::vector<String> extensions;     // lower case, without the dot
  std::optional<String> readEncoding;   // an encoding name, or "Automatic"
  std::optional<String> writeEncoding;  // an encoding name, or "Automatic"

  bool useAddTextToName = false;
  std::optional<String> textToAdd;
  int64_t addTextToNameOption = 0;  // 0: in front of the name; 1: after the name, before the extension
  // Used when useAddTextToName is false; an empty text counts as none.
  std::optional<String> destNamePrefix;
  std::optional<String> destNameSuffix;
  std::optional<String> destNameExt;

  bool useDestinationFolder = false;
  std::optional<String> destFolder;  // relative to each source file's folder

  // The options a dictionary with the keys "cleanerName", "extensions", "readEncoding",
  // "writeEncoding", "useAddTextToName", "textToAdd", "addTextToNameOption", "destNamePrefix",
  // "destNameSuffix", "destNameExt", "useDestinationFolder" and "destFolder" holds. Texts must be
  // strings and "extensions" a list of strings (lowered here); anything else counts as absent.
  // Booleans and the option number are read leniently (a number or numeric text); absent is false
  // or 0. Never fails.
  static FileCleanOptions fromDictionary(const Value::Dictionary& options);
};

}  // namespace qv
