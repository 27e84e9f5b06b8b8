// The block converters of whole-text input and output, next to ICU's converters on the same
// buffers, on three texts of 8 MB: a line of mixed text repeated (a non-ASCII character about every
// 17 bytes), seeded random text made like bench/compare's (words, a seventh of them accented, CJK,
// in curly quotes or followed by dashes, no-break spaces; 15 % of the bytes not ASCII), and plain
// ASCII. Each runs on every path the processor has.
#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <random>
#include <string>
#include <vector>

#include "platform/String.h"
#include "platform/Utf8.h"

namespace {

using namespace qv;

// Times UTF-8 decoding and encoding, with the first benchmark argument choosing the text and the
// second the processor path. The path is a setting shared by the whole process: usePath() switches
// it before the loop, and the benchmark puts Best back afterwards. The ICU benchmarks take no path
// and run on the random text only. Buffers are sized for the worst case before timing, so no pass
// allocates its output. Each text is at least this many bytes, as the generators stop after a
// whole line.
constexpr size_t TextBytes = 8u * 1024 * 1024;

std::string repeatedLine() {
  const std::string line =
      "papa yankee \xE2\x80\x9Csierra\xE2\x80\x9D india caf\xC3\xA9 xray\xC2\xA0november "
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E tango\xE2\x80\x94with stra\xC3\x9F" "e\n";
  std::string bytes;
  while (bytes.size() < TextBytes) bytes += line;
  return bytes;
}

std::string comparedText() {
  const std::vector<std::string> ascii = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf",
                                          "hotel", "india", "juliet", "kilo", "lima", "mike", "november",
                                          "oscar", "papa", "the", "of", "and", "to", "in", "is", "it", "that"};
  // Literals are split where a letter from a to f follows a hex escape, which would otherwise
  // swallow it.
  const std::vector<std::string> accented = {"caf\xC3\xA9", "na\xC3\xAFve", "d\xC3\xA9j\xC3\xA0", "fa\xC3\xA7" "ade",
                                             "\xC3\x85ngstr\xC3\xB6m", "stra\xC3\x9F" "e", "Z\xC3\xBCrich"};
  const std::vector<std::string> cjk = {"\xE4\xB8\xAD\xE6\x96\x87", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", "\xEC\x84\x9C\xEC\x9A\xB8"};
  const std::vector<std::string> after = {"\xE2\x80\x94", " \xE2\x80\x93", "\xE2\x80\xA6", ",", "."};
  std::mt19937 random(20240601);
  // The standard fixes the numbers of the engine but not how a distribution maps them, so the text
  // repeats with one standard library and may differ with another.
  std::uniform_real_distribution<double> chance(0, 1);
  // Takes a remainder by the list's size, so the list must not be empty.
  const auto pick = [&](const std::vector<std::string>& words) { return words[random() % words.size()]; };
  std::string bytes;
  while (bytes.size() < TextBytes) {
    const unsigned words = 3 + random() % 12;
    for (unsigned i = 0; i < words; ++i) {
      const double kind = chance(random);
      // 8 % of the words are accented, the next 4 % CJK and the rest ASCII; a draw of 0.1, for
      // example, gives CJK.
      std::string word = kind < 0.08 ? pick(accented) : kind < 0.12 ? pick(cjk) : pick(ascii);
      // A separate draw: below 0.04 the word gets double curly quotes, below 0.07 single ones,
      // below 0.09 a following mark, and otherwise it stays bare.
      const double mark = chance(random);
      if (mark < 0.04) word = "\xE2\x80\x9C" + word + "\xE2\x80\x9D";
      else if (mark < 0.07) word = "\xE2\x80\x98" + word + "\xE2\x80\x99";
      else if (mark < 0.09) word += pick(after);
      bytes += word;
      const double gap = chance(random);
      // 10 % of the gaps are three spaces, 5 % a tab, 3 % a no-break space and the rest one space.
      // The last word gets one too, so lines end in white space.
      bytes += gap < 0.1 ? "   " : gap < 0.15 ? "\t" : gap < 0.18 ? "\xC2\xA0" : " ";
    }
    bytes += '\n';
  }
  return bytes;
}

std::string asciiText() {
  std::string bytes;
  while (bytes.size() < TextBytes) bytes += "alpha bravo charlie delta echo foxtrot golf hotel india\n";
  return bytes;
}

const std::string& text(int which) {
  // The first call builds all three texts, whichever is asked for. The index is not checked and
  // must be 0 to 2.
  static const std::string texts[] = {repeatedLine(), comparedText(), asciiText()};
  return texts[which];
}

// Must keep the order of the texts in text(), since the same argument indexes both.
const char* const TextNames[] = {"repeated line", "compare text", "ASCII"};

struct NamedPath {
  platform::Utf8Path path;
  const char* name;
};

// The second benchmark argument is an index into this table, so a new entry also needs its number
// in the ArgsProduct lists.
const NamedPath Paths[] = {{platform::Utf8Path::Avx512, "AVX-512"},
                           {platform::Utf8Path::Avx2, "AVX2"},
                           {platform::Utf8Path::Plain, "plain"}};

void label(benchmark::State& state, const std::string& path) {
  state.SetLabel(std::string(TextNames[state.range(0)]) + ", " + path);
}

// Switches to the path of the benchmark's second argument; false (the benchmark skipped) where the
// processor does not have it.
bool usePath(benchmark::State& state) {
  const NamedPath& path = Paths[state.range(1)];
  if (platform::useUtf8Path(path.path)) {
    label(state, path.name);
    return true;
  }
  state.SkipWithError((std::string("this processor has no ") + path.name + " path").c_str());
  return false;
}

void BM_Decode(benchmark::State& state) {
  const std::string& bytes = text(static_cast<int>(state.range(0)));
  if (!usePath(state)) return;
  // One unit per byte is always enough: ASCII takes one unit for one byte, a three-byte character
  // one unit, and a four-byte character two.
  String units(bytes.size(), u'\0');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  for (auto _ : state) benchmark::DoNotOptimize(platform::decodeUtf8Strict(in, in + bytes.size(), units.data()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  // Without this, whatever runs next would stay on the path forced here.
  platform::useUtf8Path(platform::Utf8Path::Best);
}
BENCHMARK(BM_Decode)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void BM_DecodeIcu(benchmark::State& state) {
  const std::string& bytes = text(static_cast<int>(state.range(0)));
  String units(bytes.size(), u'\0');
  for (auto _ : state) {
    int32_t length = 0;
    // Must be cleared in each pass, because ICU functions return at once when the status passed in
    // holds a failure.
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  label(state, "ICU");
}
BENCHMARK(BM_DecodeIcu)->Arg(1)->Unit(benchmark::kMillisecond);

// Bytes processed count the UTF-8 bytes, so both directions read alike.
void BM_Encode(benchmark::State& state) {
  const std::string& original = text(static_cast<int>(state.range(0)));
  if (!usePath(state)) return;
  const String units = fromUtf8(original);
  // A unit needs at most three bytes; a surrogate pair takes four for its two units, which also
  // fits.
  std::string bytes(3 * units.size(), '\0');
  for (auto _ : state) benchmark::DoNotOptimize(platform::encodeUtf8(units.data(), units.data() + units.size(), bytes.data()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * original.size()));
  platform::useUtf8Path(platform::Utf8Path::Best);
}
BENCHMARK(BM_Encode)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void BM_EncodeIcu(benchmark::State& state) {
  const std::string& original = text(static_cast<int>(state.range(0)));
  const String units = fromUtf8(original);
  std::string bytes(3 * units.size(), '\0');
  for (auto _ : state) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // Unpaired surrogates would become U+FFFD. The null pointer declines the count of such
    // substitutions.
    u_strToUTF8WithSub(bytes.data(), static_cast<int32_t>(bytes.size()), &length, units.data(),
                       static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * original.size()));
  label(state, "ICU");
}
BENCHMARK(BM_EncodeIcu)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
