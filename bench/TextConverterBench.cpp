// Strict decoding of 100 MB of ISO Latin 1 and of Unicode (UTF-16) (little-endian with a mark, as
// the system writes it), and for comparison of the same Latin-1 text through ICU's converter
// (Western (ISO Latin 9) takes that path). Bytes per second count the input.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/TextConverter.h"

namespace {

using namespace qv::platform;

// Times TextConverter on large buffers: three benchmarks share decode() and differ in the bytes
// and encoding they pass, and a fourth encodes. The inputs are function-local statics, because the
// library may call a benchmark function several times while it settles the iteration count. This
// constant is the minimum size of the Latin-1 buffer, which ends on a whole line.
constexpr size_t size = size_t{100} << 20;

const std::string& latin1Bytes() {
  static const std::string bytes = [] {
    // The literal is split before "ade" because a hex escape takes in every hex digit that
    // follows, and a, d and e are all hex digits.
    const std::string line = "Le caf\xE9 \xE9tait d\xE9j\xE0 ferm\xE9, na\xEFve fa\xE7" "ade \xA9 2024\n";
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size) text += line;
    return text;
  }();
  return bytes;
}

void decode(benchmark::State& state, const std::string& bytes, const TextEncoding& encoding) {
  for (auto _ : state) {
    qv::Result<qv::String> text = TextConverter::decode(bytes, encoding);
    if (!text) state.SkipWithError(text.error().message.c_str());
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_DecodeLatin1(benchmark::State& state) {
  decode(state, latin1Bytes(), *TextEncodings::withNumber(TextEncodings::ISOLatin1));
}
BENCHMARK(BM_DecodeLatin1)->Unit(benchmark::kMillisecond);

void BM_DecodeUtf16(benchmark::State& state) {
  const TextEncoding& utf16 = *TextEncodings::withNumber(TextEncodings::UTF16);
  // Half the Latin-1 bytes are enough: 50 MB become 50 M units of two bytes, so the input is again
  // about 100 MB.
  static const std::string bytes =
      TextConverter::encode(TextConverter::decode(latin1Bytes().substr(0, size / 2), *TextEncodings::withNumber(
                                                                                          TextEncodings::ISOLatin1))
                                .value(),
                            utf16)
          .value();
  decode(state, bytes, utf16);
}
BENCHMARK(BM_DecodeUtf16)->Unit(benchmark::kMillisecond);

void BM_DecodeLatin9ThroughIcu(benchmark::State& state) {
  // The accented bytes in this line mean the same characters in both encodings, so the decoded
  // text equals that of BM_DecodeLatin1.
  decode(state, latin1Bytes(), *TextEncodings::withName("Western (ISO Latin 9)"));
}
BENCHMARK(BM_DecodeLatin9ThroughIcu)->Unit(benchmark::kMillisecond);

void BM_EncodeLatin1(benchmark::State& state) {
  const TextEncoding& latin1 = *TextEncodings::withNumber(TextEncodings::ISOLatin1);
  static const qv::String text = TextConverter::decode(latin1Bytes(), latin1).value();
  for (auto _ : state) benchmark::DoNotOptimize(TextConverter::encode(text, latin1));
  // Latin-1 has one byte per character, so the number of units is also the number of bytes
  // written.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EncodeLatin1)->Unit(benchmark::kMillisecond);

}  // namespace
