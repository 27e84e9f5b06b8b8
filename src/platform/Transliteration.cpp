#include "platform/Transliteration.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

namespace qv::platform {
namespace {

const icu::Transliterator* opened(StringView transform, bool reverse) {
  using Key = std::pair<String, bool>;
  thread_local std::map<Key, std::unique_ptr<icu::Transliterator>> kept;
  Key key{String(transform), reverse};
  auto found = kept.find(key);
  if (found == kept.end()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString id(false, transform.data(), static_cast<int32_t>(transform.size()));
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance(id, reverse ? UTRANS_REVERSE : UTRANS_FORWARD, status));
    if (U_FAILURE(status)) made.reset();
    found = kept.emplace(std::move(key), std::move(made)).first;
  }
  return found->second.get();
}

}  // namespace

std::optional<String> transliterate(StringView text, StringView transform, bool reverse) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      transform.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return std::nullopt;
  }
  const icu::Transliterator* transliterator = opened(transform, reverse);
  if (transliterator == nullptr) return std::nullopt;

  // ICU edits its buffer in place, which costs the length of the text for every change. Transform
  // the text a line at a time instead (ICU's own incremental form is far slower for some
  // transforms); a long line is cut after a blank, except when reading names back, whose
  // "\N{...}" sequences hold blanks.
  constexpr size_t PieceLength = 4096;
  String out;
  out.reserve(text.size());
  auto isBreak = [](char16_t unit) { return unit == u'\n' || unit == u'\r' || unit == 0x2028 || unit == 0x2029; };
  for (size_t start = 0; start < text.size();) {
    size_t end = start;
    while (end < text.size()) {
      const char16_t unit = text[end++];
      if (isBreak(unit)) break;
      if (!reverse && end - start >= PieceLength && (unit == u' ' || unit == u'\t')) break;
    }
    icu::UnicodeString units(text.data() + start, static_cast<int32_t>(end - start));
    transliterator->transliterate(units);
    if (units.isBogus()) return std::nullopt;
    out.append(reinterpret_cast<const char16_t*>(units.getBuffer()), static_cast<size_t>(units.length()));
    start = end;
  }
  return out;
}

}  // namespace qv::platform
