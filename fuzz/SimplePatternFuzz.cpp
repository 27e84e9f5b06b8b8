// The fast matcher against ICU: for every pattern it takes and every text it handles, it must give
// exactly ICU's matches. Input: one byte of options, then UTF-16 units, the pattern up to the first
// U+0000 and the searched text after it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/Regex.h"

using qv::platform::Regex;

namespace {

std::vector<qv::Range> wholeMatches(const Regex& regex, qv::StringView text, qv::Range range, bool& failed) {
  std::vector<qv::Range> found;
  failed = regex.forEachMatch(text, range, [&](const qv::platform::RegexMatch& match) {
    found.push_back(match.range());
    return true;
  }) == qv::platform::MatchOutcome::Failed;
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  qv::platform::RegexOptions options;
  options.anchorsMatchLines = data[0] & 1;
  options.dotMatchesLineSeparators = data[0] & 2;
  const qv::String units = qv::fuzz::unitsOf(data + 1, size - 1);
  const size_t split = units.find(u'\0');
  if (split == qv::String::npos) return 0;
  const qv::StringView pattern = qv::StringView(units).substr(0, split);
  const qv::StringView text = qv::StringView(units).substr(split + 1);
  auto fast = Regex::make(pattern, options);
  if (!fast) return 0;
  if (!qv::platform::SimplePattern::make(pattern, options.anchorsMatchLines, options.dotMatchesLineSeparators)) return 0;
  // A time limit keeps a search on ICU.
  Regex icu = *fast;
  icu.setTimeLimit(std::chrono::milliseconds(60'000));

  const int64_t length = static_cast<int64_t>(text.size());
  // The whole text, and a range inside it, so that the anchors meet range ends that are not text ends.
  for (qv::Range range : {qv::Range{0, length}, qv::Range{length / 3, length - length / 3 - length / 4}}) {
    bool fastFailed = false, icuFailed = false;
    const auto expected = wholeMatches(icu, text, range, icuFailed);
    const auto actual = wholeMatches(*fast, text, range, fastFailed);
    if (icuFailed) continue;
    if (fastFailed || actual != expected) std::abort();
  }
  return 0;
}
