#include "platform/Transliteration.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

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
  icu::UnicodeString units(text.data(), static_cast<int32_t>(text.size()));
  transliterator->transliterate(units);
  if (units.isBogus()) return std::nullopt;
  return String(reinterpret_cast<const char16_t*>(units.getBuffer()), static_cast<size_t>(units.length()));
}

}  // namespace qv::platform
