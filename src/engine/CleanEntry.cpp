/*
 * All entry points lead to `cleanWith`, which opens the length limit, runs the token through the
 * engine and turns a stop into a result. Only the outermost call catches; inside it, a stop
 * travels up as an exception.
 */
#include "engine/CleanEntry.h"

#include <new>
#include <optional>

#include "engine/CleanLimit.h"
#include "engine/LineFormatConverter.h"
#include "engine/QuorvaneEngine.h"
#include "engine/Services.h"
#include "engine/StatsManager.h"

namespace qv {

namespace {

void runClean(AttributedString& text, const String& token) {
  // Taken before the engine runs, so the statistics record the length of the input and not of the
  // result.
  const int64_t length = text.length();
  QuorvaneEngine& engine = installed(services().engine, "engine");
  LineFormatConverter::CleanScope lineEndings(text);
  engine.applyToken(token, text);
  // Has to precede the attribute fix, whose range is measured on the text as it stands after this
  // step.
  lineEndings.finish();
  text.fixAttributes({0, text.length()});
  StatsManager::record(token, length);
  // One write of the statistics per outer clean, however many cleans it nests.
  if (lineEndings.isOutermost()) StatsManager::flush();
}

}  // namespace

CleanResult cleanWith(AttributedString& text, const String& token, StoppedText stopped) {
  const CleanLimit::Scope limit(text.length());
  // A nested clean leaves a stop to the outermost one, which alone can restore the text.
  if (!limit.isOutermost()) {
    runClean(text, token);
    return CleanResult::cleaned;
  }
  std::optional<AttributedString> original;
  try {
    // The copy is made inside the `try`, so running out of memory here is also answered with
    // `outOfMemory`; `original` is then still empty and the text has not been touched.
    if (stopped == StoppedText::restore) original = text;
    runClean(text, token);
    return CleanResult::cleaned;
  } catch (const TextTooLarge&) {
    if (original) text = std::move(*original);
    return CleanResult::tooLarge;
  } catch (const std::bad_alloc&) {
    if (original) text = std::move(*original);
    return CleanResult::outOfMemory;
  }
}

AttributedString cleanedWith(const AttributedString& text, const String& token) {
  AttributedString copy = text;
  // The result is not looked at: after a stop the copy has been put back, so the caller receives
  // the text uncleaned.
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
