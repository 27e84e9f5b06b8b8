#include "platform/CaseMapping.h"

#include <unicode/ubrk.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <limits>
#include <string>

namespace qv::platform {
namespace {

const UChar* unitsOf(StringView text) {
  static const UChar empty[1] = {0};
  return text.empty() ? empty : reinterpret_cast<const UChar*>(text.data());
}

// Whether mapped() hands `text` to ICU: its lengths are 32-bit, and a mapping may triple the length.
bool isMappable(StringView text) {
  return !text.empty() && text.size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max() / 3);
}

// Runs an ICU "preflight then fill" mapping. Case mappings change lengths by a small factor, so one
// guess of the result size usually suffices; on overflow ICU tells the exact size. On any failure
// (or a text too long for ICU's 32-bit lengths) the text comes back unchanged.
template <typename Mapping>
String mapped(StringView text, Mapping map) {
  if (!isMappable(text)) return String(text);
  String result(text.size() + text.size() / 8 + 8, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = map(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()),
                       unitsOf(text), static_cast<int32_t>(text.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    result.assign(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    length = map(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()),
                 unitsOf(text), static_cast<int32_t>(text.size()), &status);
  }
  if (U_FAILURE(status)) return String(text);
  result.resize(static_cast<size_t>(length));
  return result;
}

std::string localeId(std::string_view locale) { return std::string(locale.empty() ? "root" : locale); }

const UNormalizer2* normalizerFor(NormalizationForm form) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* normalizer = nullptr;
  switch (form) {
    case NormalizationForm::NFC: normalizer = unorm2_getNFCInstance(&status); break;
    case NormalizationForm::NFD: normalizer = unorm2_getNFDInstance(&status); break;
    case NormalizationForm::NFKC: normalizer = unorm2_getNFKCInstance(&status); break;
    case NormalizationForm::NFKD: normalizer = unorm2_getNFKDInstance(&status); break;
  }
  return U_FAILURE(status) ? nullptr : normalizer;
}

// The word iterator of the locale, opened once per thread while the locale stays the same: opening
// one loads its rules, which costs far more than titling a few words. Null when it cannot be opened
// (ICU then opens one for the call, as it does for every call without one).
UBreakIterator* wordIterator(const std::string& id) {
  struct Cached {
    std::string id;
    UBreakIterator* iterator = nullptr;
    ~Cached() { ubrk_close(iterator); }
  };
  thread_local Cached cached;
  if (cached.iterator == nullptr || cached.id != id) {
    ubrk_close(cached.iterator);
    UErrorCode status = U_ZERO_ERROR;
    cached.iterator = ubrk_open(UBRK_WORD, id.c_str(), nullptr, 0, &status);
    if (U_FAILURE(status)) {
      ubrk_close(cached.iterator);
      cached.iterator = nullptr;
    }
    cached.id = id;
  }
  return cached.iterator;
}

}  // namespace

String uppercase(StringView text, std::string_view locale) {
  std::string id = localeId(locale);
  return mapped(text, [&](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* status) {
    return u_strToUpper(out, capacity, in, length, id.c_str(), status);
  });
}

String lowercase(StringView text, std::string_view locale) {
  std::string id = localeId(locale);
  return mapped(text, [&](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* status) {
    return u_strToLower(out, capacity, in, length, id.c_str(), status);
  });
}

String capitalized(StringView text, std::string_view locale) {
  std::string id = localeId(locale);
  UBreakIterator* words = wordIterator(id);
  return mapped(text, [&](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* status) {
    return u_strToTitle(out, capacity, in, length, words, id.c_str(), status);
  });
}

std::vector<int64_t> caseMappingOrigins(StringView source, StringView mapped, std::string_view locale) {
  std::vector<int64_t> origins(mapped.size());
  if (source.size() == mapped.size()) {
    for (size_t i = 0; i < origins.size(); ++i) origins[i] = static_cast<int64_t>(i);
    return origins;
  }
  size_t in = 0;
  size_t out = 0;
  int64_t origin = 0;
  while (out < mapped.size()) {
    size_t taken = 0;
    if (in < source.size()) {
      origin = static_cast<int64_t>(in);
      size_t next = in;
      UChar32 character;
      U16_NEXT(source.data(), next, source.size(), character);
      const StringView one = source.substr(in, next - in);
      // The longest form that stands here: an expansion ("SS") before its first unit.
      const String forms[] = {uppercase(one, locale), lowercase(one, locale), capitalized(one, locale), String(one)};
      for (const String& form : forms) {
        if (form.size() > taken && mapped.substr(out).starts_with(form)) taken = form.size();
      }
      in = next;
    }
    if (taken == 0) {
      // A mapping by context, or characters past the source's end: one character here.
      UChar32 character;
      size_t next = out;
      U16_NEXT(mapped.data(), next, mapped.size(), character);
      taken = next - out;
    }
    for (const size_t end = out + taken; out < end; ++out) origins[out] = origin;
  }
  return origins;
}

String normalized(StringView text, NormalizationForm form) {
  const UNormalizer2* normalizer = normalizerFor(form);
  if (normalizer == nullptr) return String(text);
  return mapped(text, [&](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* code) {
    return unorm2_normalize(normalizer, in, length, out, capacity, code);
  });
}

bool isNormalized(StringView text, NormalizationForm form) {
  const UNormalizer2* normalizer = normalizerFor(form);
  // normalized() gives back what it cannot map (no normaliser, an empty or a too long text).
  if (normalizer == nullptr || !isMappable(text)) return true;
  UErrorCode status = U_ZERO_ERROR;
  const UBool answer = unorm2_isNormalized(normalizer, unitsOf(text), static_cast<int32_t>(text.size()), &status);
  return U_FAILURE(status) || answer;
}

}  // namespace qv::platform
