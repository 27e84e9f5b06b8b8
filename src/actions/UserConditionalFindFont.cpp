/*
 * Selects attribute runs by font: each run goes through the enabled tests in turn and is dropped
 * at the first one it fails. The family and the size list stay in the object from the first call
 * on, while the switches and the typeface are read again on each call.
 */
#include "actions/UserConditionalFindFont.h"

#include <algorithm>

#include "engine/QV9ParamKey.h"
#include "helpers/KQDictionaryUtilities.h"
#include "helpers/StringUtilities.h"
#include "platform/AttributedString.h"
#include "platform/FontManager.h"
#include "platform/StringNumbers.h"

namespace qv {
namespace {

std::vector<double> sizesFromList(StringView list) {
  std::vector<double> sizes;
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(u',', start);
    const StringView element = list.substr(start, comma == StringView::npos ? StringView::npos : comma - start);
    const size_t firstDash = element.find(u'-');
    if (firstDash != StringView::npos) {
      const double from = doubleValue(element.substr(0, firstDash));
      // The upper bound follows the last dash, so "10-12-14" counts from 10 to 14.
      const double to = doubleValue(element.substr(element.rfind(u'-') + 1));
      double value = from;
      // The steps are counted as well as the values compared: at 1e16 adding 1 leaves a double
      // unchanged, so the comparison alone would not end the loop.
      for (int step = 0; step < UserConditionalFindFont::kMaxStepsPerElement && value <= to; ++step, value += 1) {
        sizes.push_back(value);
      }
    }
    sizes.push_back(doubleValue(element));
    // A trailing comma leaves one more, empty element: "10," gives 10 and 0.
    if (comma == StringView::npos) break;
    start = comma + 1;
  }
  return sizes;
}

// A false trait means not asked for, not forbidden: with typeface 2 a bold italic font passes as
// well.
FontTraits requiredTraits(int64_t typeface) {
  switch (typeface) {
    case 2: return {.bold = true, .italic = false};
    case 3: return {.bold = false, .italic = true};
    case 4: return {.bold = true, .italic = true};
    default: return {};
  }
}

// The traits the font manager knows for the run's font name; the font's own when it knows none.
FontTraits traitsOf(const Font& font) {
  const std::optional<Font> installed = platform::FontManager::shared()->fontWithName(font.postScriptName, font.pointSize);
  return installed ? installed->traits : font.traits;
}

}  // namespace

void UserConditionalFindFont::calculateFontInfo(const Parameters& params) {
  if (fontSizes_) return;
  fontFamilyName_ = stringForKey(params, QV9ParamKey::fontFamily, String());
  fontSizes_ = sizesFromList(stringForKey(params, QV9ParamKey::fontSizeRange, String()));
}

void UserConditionalFindFont::calculateConditional(const AttributedString& text, const Parameters& params) {
  // Has to come before the loop, which reads `fontSizes_` without testing it.
  calculateFontInfo(params);
  const bool useFamily = boolForKey(params, QV9ParamKey::useFamily);
  const bool useTypeface = boolForKey(params, QV9ParamKey::useTypeface);
  const bool useSize = boolForKey(params, QV9ParamKey::useSize);
  const FontTraits required = requiredTraits(integerForKey(params, QV9ParamKey::fontTypeface));
  const Range whole{0, text.length()};
  for (int64_t index = 0; index < text.length();) {
    Range run;
    const Attributes& attributes = text.attributes(index, &run, whole);
    // Moved on before the tests, since a failed test leaves by `continue`; the minimum of 1 keeps
    // an empty run from stalling the loop.
    index = run.location + std::max<int64_t>(run.length, 1);
    const auto found = attributes.find(AttributeName::Font);
    const Font* font = found != attributes.end() ? std::get_if<Font>(&found->second) : nullptr;
    if (useFamily && (font == nullptr || !kq_isEqualToStringCaseInsensitive(font->familyName, fontFamilyName_))) {
      continue;
    }
    if (useTypeface && (required.bold || required.italic)) {
      const FontTraits traits = font != nullptr ? traitsOf(*font) : FontTraits{};
      if ((required.bold && !traits.bold) || (required.italic && !traits.italic)) continue;
    }
    if (useSize) {
      const double size = font != nullptr ? font->pointSize : 0;
      if (std::find(fontSizes_->begin(), fontSizes_->end(), size) == fontSizes_->end()) continue;
    }
    if (run.length > 0) addRange(run);
  }
}

}  // namespace qv
