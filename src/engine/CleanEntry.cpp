#include "engine/CleanEntry.h"

#include "engine/LineFormatConverter.h"
#include "engine/QuorvaneEngine.h"
#include "engine/Services.h"
#include "engine/StatsManager.h"

namespace qv {

void cleanWith(AttributedString& text, const String& token) {
  const int64_t length = text.length();
  QuorvaneEngine& engine = installed(services().engine, "engine");
  LineFormatConverter::CleanScope lineEndings(text);
  engine.applyToken(token, text);
  lineEndings.finish();
  text.fixAttributes({0, text.length()});
  StatsManager::record(token, length);
}

AttributedString cleanedWith(const AttributedString& text, const String& token) {
  AttributedString copy = text;
  cleanWith(copy, token);
  return copy;
}

String applyCleaner(const String& text, const String& token) {
  AttributedString plain(text);
  cleanWith(plain, token);
  return plain.string();
}

std::vector<AttributedString> cleanedAttributedStrings(const std::vector<AttributedString>& texts,
                                                       const String& token) {
  std::vector<AttributedString> cleaned;
  cleaned.reserve(texts.size());
  for (const AttributedString& text : texts) cleaned.push_back(cleanedWith(text, token));
  return cleaned;
}

}  // namespace qv
