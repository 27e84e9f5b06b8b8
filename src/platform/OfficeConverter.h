// OfficeConverter converts a word-processor document from one format to another through
// LibreOffice's converter (soffice), run as a child process.
//
// What callers may rely on:
//  - soffice starts directly, never through a shell, with a private user profile in a fresh
//    temporary folder of mode 0700 (so it neither touches nor waits for the user's own LibreOffice),
//    headless, and the input as an absolute path inside that folder, so that no file name can be
//    taken for an option. The folder and everything in it are removed before `convert` returns.
//  - The converter runs for at most kTimeLimit; past it, or when it fails, is not installed or
//    writes no output, the conversion is an error naming the cause.
//
// `convert` blocks while soffice runs (giving the services' wait hook its turns; one that asks to
// stop counts as the time limit): a conversion takes seconds, most of it soffice starting.
// Thread-safe: each call has its own folder and profile.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace qv::platform {

class OfficeConverter {
 public:
  static constexpr std::chrono::seconds kTimeLimit{60};

  // soffice as found on the PATH; empty when LibreOffice is not installed.
  static std::filesystem::path defaultProgram();

  // A document and how the converter takes it: the file extension ("doc", "docx") and the import
  // filter ("MS Word 97", "MS Word 2007 XML"), so that bytes of another kind are refused, not
  // taken for text.
  struct Input {
    std::string_view bytes;
    std::string_view extension;
    std::string_view filter;
  };
  // `input` converted with the converter's export `filter` ("docx", "doc:MS Word 97") into the file
  // of extension `to` it makes.
  static Result<std::string> convert(const Input& input, std::string_view filter, std::string_view to,
                                     const std::filesystem::path& program = defaultProgram());
};

}  // namespace qv::platform
