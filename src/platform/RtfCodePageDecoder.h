// CodePageDecoder turns the bytes of an RTF document's code pages into UTF-16 through ICU: the
// Windows code pages by number ("windows-N", else "cpN"), 65001 as UTF-8 and 10000 as Mac Roman.
// A code page ICU does not know decodes as kDefaultCodePage; bytes a code page does not map
// become U+FFFD. Internal to the RTF reader.
//
// Converters are opened once per code page and kept. Not thread-safe: one decoder per document.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/String.h"

struct UConverter;

namespace qv::platform::rtf {

inline constexpr int kDefaultCodePage = 1252;

// The code page of a font table's \fcharset; 0 for a character set that takes the document's.
int codePageOfCharset(int64_t charset);

class CodePageDecoder {
 public:
  // Appends `bytes` of `codePage` to `out`.
  void decode(int codePage, const std::string& bytes, String& out);
  // True when a character of `codePage` may take more than one byte.
  bool isMultiByte(int codePage);

 private:
  struct Close {
    void operator()(UConverter* converter) const;
  };

  UConverter* converterFor(int codePage);
  // A new converter of `codePage`; nullptr when ICU has none.
  static UConverter* open(int codePage);

  std::map<int, std::unique_ptr<UConverter, Close>> converters_;
};

}  // namespace qv::platform::rtf
