/*
 * Bytes in a numbered code page become UTF-16 here through ICU converters, opened on first use and
 * cached by code page number. Both decoding and the multi-byte test get their converter from
 * converterFor, so they agree on it even when a number has fallen back to the default page.
 * codePageOfCharset stands apart: it only maps a font's character set number to a code page
 * number.
 */
#include "platform/RtfCodePageDecoder.h"

#include <unicode/ucnv.h>

#include <vector>

namespace qv::platform::rtf {

int codePageOfCharset(int64_t charset) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    // Zero is a marker, not a page to open, so the document's number has to replace it before
    // decoding.
    default: return 0;  // the document's code page
  }
}

void CodePageDecoder::Close::operator()(UConverter* converter) const { ucnv_close(converter); }

void CodePageDecoder::decode(int codePage, const std::string& bytes, String& out) {
  UConverter* converter = converterFor(codePage);
  if (converter == nullptr) {
    // With no converter at all, ASCII passes through and each other byte becomes one U+FFFD.
    for (unsigned char byte : bytes) out.push_back(byte < 0x80 ? byte : u'\uFFFD');
    return;
  }
  // Each call starts from the initial state, so a character whose bytes are split between two
  // calls is not joined.
  ucnv_reset(converter);
  size_t start = out.size();
  // Reserves two units per byte plus two spare (3 bytes give 8 units); the real length is set
  // below, and a failed conversion leaves `out` as it was.
  out.resize(start + bytes.size() * 2 + 2);
  UErrorCode status = U_ZERO_ERROR;
  int32_t written = ucnv_toUChars(converter, out.data() + start, static_cast<int32_t>(out.size() - start),
                                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  out.resize(U_SUCCESS(status) ? start + static_cast<size_t>(written) : start);
}

bool CodePageDecoder::isMultiByte(int codePage) {
  UConverter* converter = converterFor(codePage);
  return converter != nullptr && ucnv_getMaxCharSize(converter) > 1;
}

UConverter* CodePageDecoder::converterFor(int codePage) {
  auto found = converters_.find(codePage);
  if (found != converters_.end()) return found->second.get();
  UConverter* converter = open(codePage);
  // Each unknown code page keeps a default converter of its own, so it decodes alike every time.
  if (converter == nullptr) converter = open(kDefaultCodePage);
  // A null is stored too when even the default fails to open, so callers must test the result, and
  // the opening is not tried again.
  converters_[codePage].reset(converter);
  return converter;
}

UConverter* CodePageDecoder::open(int codePage) {
  std::vector<std::string> names;
  if (codePage == 65001) names = {"UTF-8"};
  else if (codePage == 10000) names = {"macintosh"};
  else names = {"windows-" + std::to_string(codePage), "cp" + std::to_string(codePage)};
  for (const std::string& name : names) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (U_SUCCESS(status)) return converter;
  }
  return nullptr;
}

}  // namespace qv::platform::rtf
