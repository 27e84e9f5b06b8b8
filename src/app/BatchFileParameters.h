// BatchFileParameters are the options of the batch file window: the file-cleaning options
// (FileCleanOptions.h) and the window's own choice of extra file extensions.
//
// What callers may rely on:
//  - `fromDictionary` reads the keys of FileCleanOptions::fromDictionary plus "useExtensionList"
//    (read leniently, absent is false) and "extensionListString" (a string); a dictionary without a
//    "cleanerName" string chooses "#SCRUB".
//  - `defaults` is the dictionary of "batch_defaults.plist" in the resource folder read that way; a
//    missing or unreadable file gives the options of an empty dictionary.
//  - `runOptions` are the options a run takes: `options` with `userSpecifiedExtensions` as its
//    extensions.
#pragma once

#include <vector>

#include "client/FileCleanOptions.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv::app {

struct BatchFileParameters {
  FileCleanOptions options;
  bool useExtensionList = false;
  String extensionListString;  // extensions separated by blanks

  static BatchFileParameters fromDictionary(const Value::Dictionary& dictionary);
  static BatchFileParameters defaults();

  // When the extension list applies: the pieces of `extensionListString` between blanks, trimmed,
  // lowered, empty ones dropped; otherwise none.
  std::vector<String> userSpecifiedExtensions() const;
  FileCleanOptions runOptions() const;
};

}  // namespace qv::app
