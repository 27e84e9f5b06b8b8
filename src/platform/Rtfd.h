// Rtfd reads and writes rich text with attachments: RTF whose attachment characters refer to files
// kept beside it. Two forms hold the same files:
//  - the package, a folder with "TXT.rtf" and one file per attachment;
//  - the flat form, the package as one byte string for a pasteboard:
//      "QVRTFD1\n", a file count (uint32), then per file its name's length (uint32), the name
//      (UTF-8), its size (uint64) and its bytes; integers little-endian, "TXT.rtf" among the files.
//
// What callers may rely on:
//  - Writing names each attachment after its preferred file name, else its file name, reduced to one
//    safe path component (the part after the last "/"; "", "." and ".." become "Attachment"); a
//    nameless picture gets the extension of its kind. Names are unique ignoring ASCII case, and never
//    "TXT.rtf": a repeated name becomes "name 2.ext", "name 3.ext", ... Read back, an attachment has
//    its file's name as both names and its bytes as contents; text and document attributes round-trip
//    as RtfWriter.h says.
//  - Reading opens only regular files directly inside the package whose names RTF gives as one
//    safe component; a symbolic link is followed only when it stays inside the package. An
//    attachment whose file is missing or refused keeps its name and has no contents.
//  - The flat reader refuses a wrong header, a count or name length out of bounds, names that are
//    not safe components or repeat, sizes past the end of the data, trailing bytes and a missing
//    "TXT.rtf". Every reader refuses more than kMaxPackageBytes in all.
//  - writeFolder replaces the folder as a whole: the new package is written beside it and swapped in
//    with one rename, so a failure leaves the old package (or nothing) in place, never a mix. A
//    file or symbolic link where the folder should be is an error and stays as it was.
//
// Cost: linear in the text and the attachments. Thread-safe for distinct packages.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"
#include "platform/Result.h"
#include "platform/RtfReader.h"

namespace qv::platform {

class Rtfd {
 public:
  static constexpr size_t kMaxPackageBytes = size_t{1} << 30;
  static constexpr size_t kMaxFiles = 10000;
  static constexpr std::string_view kTextFileName = "TXT.rtf";

  static Result<RtfDocument> readFolder(const std::filesystem::path& folder);
  static Result<void> writeFolder(const std::filesystem::path& folder, const AttributedString& text,
                                  const DocumentAttributes& attributes = {});

  static std::string flatData(const AttributedString& text, const DocumentAttributes& attributes = {});
  static Result<RtfDocument> readFlatData(std::string_view bytes);
};

}  // namespace qv::platform
