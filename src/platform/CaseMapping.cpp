#include "platform/CaseMapping.h"

#include <unicode/ubrk.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <limits>
#include <string>

namespace qv::platform {
namespace {

const UChar* unitsOf(StringView text) {
  static const UChar empty[1] = {0};
  return text.empty() ? empty : reinterpret_cast<const UChar*>(text.data());
}

// Runs an ICU "preflight then fill" mapping. Case mappings change lengths by a small factor, so one
// guess of the result size usually suffices; on overflow ICU tells the exact size. On any failure
// (or a text too long for ICU's 32-bit lengths) the text comes back unchanged.
template <typename Mapping>
String mapped(StringView text, Mapping map) {
  if (text.empty() || text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 3)) {
    return String(text);
  }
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
  // A null iterator makes ICU open a word iterator of the locale for the call.
  return mapped(text, [&](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* status) {
    return u_strToTitle(out, capacity, in, length, nullptr, id.c_str(), status);
  });
}

namespace {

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

}  // namespace

bool isNormalized(StringView text, NormalizationForm form) {
  const UNormalizer2* normalizer = normalizerFor(form);
  if (normalizer == nullptr) return true;  // normalized() gives the text back then too
  UErrorCode status = U_ZERO_ERROR;
  const UBool result = unorm2_isNormalized(normalizer, unitsOf(text),
                                           static_cast<int32_t>(text.size()), &status);
  return U_FAILURE(status) || result;
}

String normalized(StringView text, NormalizationForm form) {
  const UNormalizer2* normalizer = normalizerFor(form);
  if (normalizer == nullptr) return String(text);
  return mapped(text, [&](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* code) {
    return unorm2_normalize(normalizer, in, length, out, capacity, code);
  });
}

}  // namespace qv::platform
