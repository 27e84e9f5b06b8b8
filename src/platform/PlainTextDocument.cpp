/*
 * Reads bytes into text whose only line break is "\n" and writes it back with the remembered
 * ending. Reading decodes first and normalizes after, so breaks are recognised as UTF-16 units
 * whatever the encoding; writing goes the opposite way, growing the breaks and then encoding.
 */
#include "platform/PlainTextDocument.h"

#include "platform/EncodingDetector.h"
#include "platform/TextConverter.h"

namespace qv::platform {
namespace {

struct Breaks {
  LineEnding first = LineEnding::LF;
  bool mixed = false;
};

// Turns every CR LF, CR and LF of `text` into "\n" in one pass, and tells what kinds there were.
Breaks normalizeBreaks(String& text) {
  Breaks breaks;
  bool seen = false;
  // `out` never passes `in`, so the text can be compacted in place: "a\r\nb" goes from four units
  // to three.
  size_t out = 0;
  for (size_t in = 0; in < text.size(); ++in) {
    const char16_t unit = text[in];
    if (unit != u'\r' && unit != u'\n') {
      text[out++] = unit;
      continue;
    }
    LineEnding kind = LineEnding::LF;
    if (unit == u'\r') {
      kind = in + 1 < text.size() && text[in + 1] == u'\n' ? LineEnding::CRLF : LineEnding::CR;
      // Skips the LF of the pair, which would otherwise count as a second break of another kind.
      if (kind == LineEnding::CRLF) ++in;
    }
    if (!seen) breaks.first = kind, seen = true;
    breaks.mixed = breaks.mixed || kind != breaks.first;
    text[out++] = u'\n';
  }
  text.resize(out);
  return breaks;
}

String withEnding(StringView text, LineEnding ending) {
  if (ending == LineEnding::LF) return String(text);
  String written;
  // Room for one more unit per 32 is a guess at the line length; shorter lines only cost a
  // reallocation.
  written.reserve(text.size() + (ending == LineEnding::CRLF ? text.size() / 32 : 0));
  for (const char16_t unit : text) {
    if (unit != u'\n') {
      written += unit;
    } else {
      written += ending == LineEnding::CRLF ? u"\r\n" : u"\r";
    }
  }
  return written;
}

}  // namespace

PlainTextDocument::PlainTextDocument(String text, const TextEncoding& encoding, LineEnding ending)
    : text_(std::move(text)), encoding_(&encoding), lineEnding_(ending) {}

Result<PlainTextDocument> PlainTextDocument::read(std::string_view bytes, uint32_t encodingNumber) {
  const TextEncoding* encoding = encodingNumber == TextEncodings::NoEncoding ? &EncodingDetector::detect(bytes)
                                                                             : TextEncodings::withNumber(encodingNumber);
  // Only an unknown number gives null here, as detection answers a reference.
  if (encoding == nullptr) return Error{"There is no text encoding numbered " + std::to_string(encodingNumber) + "."};
  Result<String> decoded = TextConverter::decode(bytes, *encoding);
  if (!decoded) return decoded.error();
  PlainTextDocument document(std::move(decoded).value(), *encoding);
  const Breaks breaks = normalizeBreaks(document.text_);
  document.lineEnding_ = breaks.first;
  document.mixedLineEndings_ = breaks.mixed;
  return document;
}

Result<std::string> PlainTextDocument::write(const TextEncoding& encoding) const {
  if (lineEnding_ == LineEnding::LF) return TextConverter::encode(text_, encoding);
  Result<std::string> written = TextConverter::encode(withEnding(text_, lineEnding_), encoding);
  if (written) return written;
  // The error should give the position in `text_`, before the breaks grew.
  Result<std::string> unchanged = TextConverter::encode(text_, encoding);
  // With CRLF, the "é" of "a\né" is at 3 in the grown text but at 2 in `text_`, so the second
  // attempt's error is the one to report. If `text_` alone encodes, the ending itself was the
  // obstacle and the first error stands.
  return unchanged ? written.error() : unchanged.error();
}

}  // namespace qv::platform
