/*
 * Converts bytes held in memory by way of files: convert writes them into a temporary folder, has
 * soffice convert that file into a subfolder, and reads the result back into a string. Each step
 * returns its own Error as soon as it fails, so a later step can count on the earlier ones.
 * TemporaryFolder's destructor cleans up on every return path, after the returned string has been
 * built.
 */
#include "platform/OfficeConverter.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/ChildProcess.h"
#include "platform/PlatformServices.h"

namespace qv::platform {
namespace {

// A folder made for one conversion and removed with everything in it when this goes.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "quorvane-convert-XXXXXX").string();
    if (error) pattern = "/tmp/quorvane-convert-XXXXXX";
    // mkdtemp replaces the X's inside pattern, which then names the real folder; on failure path_
    // stays empty, and convert must check for that.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;  // mode 0700
  }
  ~TemporaryFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file URL of an absolute path, every byte but the unreserved ones and "/" percent-encoded.
std::string fileUrl(const std::filesystem::path& path) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string url = "file://";
  // Unsigned, so that a byte above 0x7F stays positive and c >> 4 stays a valid index into
  // kDigits: a space gives "%20", and the UTF-8 bytes C3 A9 give "%C3%A9".
  for (unsigned char c : path.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kDigits[c >> 4];
      url += kDigits[c & 0xF];
    }
  }
  return url;
}

}  // namespace

std::filesystem::path OfficeConverter::defaultProgram() { return ChildProcess::find("soffice"); }

Result<std::string> OfficeConverter::convert(const Input& document, std::string_view filter, std::string_view to,
                                             const std::filesystem::path& program) {
  if (program.empty()) return Error{"LibreOffice's converter soffice is not installed."};
  TemporaryFolder folder;
  if (folder.path().empty()) return Error{"No temporary folder could be made for the conversion."};
  const std::filesystem::path input = folder.path() / ("document." + std::string(document.extension));
  // A folder apart from the input's, so that a result with the input's extension cannot fall on
  // the input itself.
  const std::filesystem::path output = folder.path() / "out";
  {
    // The block ends the stream's life, which flushes and closes the file before soffice opens it.
    std::ofstream file(input, std::ios::binary);
    file.write(document.bytes.data(), static_cast<std::streamsize>(document.bytes.size()));
    if (!file) return Error{"The document could not be written for the conversion."};
  }
  ChildProcess::Options options;
  options.arguments = {"-env:UserInstallation=" + fileUrl(folder.path() / "profile"),
                       "--headless",
                       "--norestore",
                       "--nologo",
                       "--infilter=" + std::string(document.filter),
                       "--convert-to",
                       std::string(filter),
                       "--outdir",
                       output.string(),
                       input.string()};
  options.timeLimit = kTimeLimit;
  options.waitHook = platformServices().waitHook.get();
  ChildProcess::Result result = ChildProcess::run(program, options);
  switch (result.outcome) {
    case ChildProcess::Outcome::LaunchFailed: return Error{"LibreOffice's converter could not start."};
    case ChildProcess::Outcome::OutputTooLong: return Error{"LibreOffice's converter wrote too much."};
    case ChildProcess::Outcome::TimedOut: return Error{"The conversion through LibreOffice took too long."};
    case ChildProcess::Outcome::Exited: break;
  }
  // soffice keeps the base name "document" and changes the extension, so `to` must be the
  // extension that `filter` yields: "doc" for "doc:MS Word 97".
  std::ifstream converted(output / ("document." + std::string(to)), std::ios::binary);
  if (!result.succeeded() || !converted) return Error{"LibreOffice could not convert the document."};
  return std::string(std::istreambuf_iterator<char>(converted), std::istreambuf_iterator<char>());
}

}  // namespace qv::platform
