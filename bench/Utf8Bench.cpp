// The block converters of whole-text input and output on 8 MB of mixed text (a non-ASCII
// character about every 17 bytes, like bench/compare's text), next to ICU's converters on the
// same buffers. The tool used to hand each run of non-ASCII bytes to ICU, one call per run.
#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <string>

#include "platform/String.h"
#include "platform/Utf8.h"

namespace {

using namespace qv;

const std::string& mixedUtf8() {
  static const std::string text = [] {
    const std::string line =
        "papa yankee \xE2\x80\x9Csierra\xE2\x80\x9D india caf\xC3\xA9 xray\xC2\xA0november "
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E tango\xE2\x80\x94with stra\xC3\x9F" "e\n";
    std::string bytes;
    while (bytes.size() < 8u * 1024 * 1024) bytes += line;
    return bytes;
  }();
  return text;
}

void BM_DecodeInline(benchmark::State& state) {
  const std::string& bytes = mixedUtf8();
  String units(bytes.size(), u'\0');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  for (auto _ : state) benchmark::DoNotOptimize(platform::decodeUtf8Strict(in, in + bytes.size(), units.data()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeInline)->Unit(benchmark::kMillisecond);

void BM_DecodeIcu(benchmark::State& state) {
  const std::string& bytes = mixedUtf8();
  String units(bytes.size(), u'\0');
  for (auto _ : state) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeIcu)->Unit(benchmark::kMillisecond);

void BM_EncodeInline(benchmark::State& state) {
  const String units = fromUtf8(mixedUtf8());
  std::string bytes(3 * units.size(), '\0');
  for (auto _ : state) benchmark::DoNotOptimize(platform::encodeUtf8(units.data(), units.data() + units.size(), bytes.data()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mixedUtf8().size()));
}
BENCHMARK(BM_EncodeInline)->Unit(benchmark::kMillisecond);

void BM_EncodeIcu(benchmark::State& state) {
  const String units = fromUtf8(mixedUtf8());
  std::string bytes(3 * units.size(), '\0');
  for (auto _ : state) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(bytes.data(), static_cast<int32_t>(bytes.size()), &length, units.data(),
                       static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mixedUtf8().size()));
}
BENCHMARK(BM_EncodeIcu)->Unit(benchmark::kMillisecond);

}  // namespace
