// EncodingDetector: the encoding in which to read bytes whose encoding nobody chose ("Automatic").
//
// What callers may rely on, in the order the steps are tried:
//  1. A byte-order mark: UTF-32 (FF FE 00 00 or 00 00 FE FF), UTF-16 (FF FE or FE FF), UTF-8
//     (EF BB BF). A UTF-16 or UTF-32 mark answers Unicode (UTF-16) or Unicode (UTF-32), which
//     read the mark; a UTF-8 mark answers Unicode (UTF-8), which keeps it as U+FEFF.
//  2. Well-formed UTF-8 (pure ASCII and empty input included) answers Unicode (UTF-8).
//  3. The character set uchardet guesses, when one of our encodings uses it and reads the bytes
//     without a fault (so a wrong guess never makes the read fail).
//  4. Otherwise the default C-string encoding (TextEncodings::defaultCStringEncoding), whether or
//     not it reads the bytes: the read then reports where it fails.
// `detect` never fails and never reads past `bytes`. Cost: linear; uchardet reads at most the
// first megabyte, and step 3 decodes the bytes once.
#pragma once

#include <string_view>

#include "platform/TextEncodings.h"

namespace qv::platform {

class EncodingDetector {
 public:
  static const TextEncoding& detect(std::string_view bytes);
};

}  // namespace qv::platform
