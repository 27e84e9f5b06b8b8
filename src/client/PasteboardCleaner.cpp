/*
 * Reads the pasteboard's objects in the classes its types call for, cleans each by its own kind,
 * and writes them all back together. The read, the cleaning and the replacement must stay in that
 * order, since replacing discards what was read.
 */
#include "client/PasteboardCleaner.h"

#include <utility>
#include <vector>

#include "engine/CleanEntry.h"
#include "engine/Services.h"
#include "platform/TypeRegistry.h"

namespace qv {
namespace {

using platform::PasteboardObject;
using platform::PasteboardReadingClass;
using platform::QVAttributedStringArray;

// The last branch takes whatever is neither rich nor plain text to be an array; std::get throws on
// another alternative, so a new one needs its own test above.
PasteboardObject cleaned(const PasteboardObject& object, const String& cleaner) {
  if (const auto* text = std::get_if<AttributedString>(&object)) return cleanedWith(*text, cleaner);
  if (const auto* plain = std::get_if<String>(&object)) return applyCleaner(*plain, cleaner);
  QVAttributedStringArray array;
  for (const AttributedString& item : std::get<QVAttributedStringArray>(object).items) {
    array.addObject(cleanedWith(item, cleaner));
  }
  return array;
}

}  // namespace

void PasteboardCleaner::cleanPasteboard(platform::Pasteboard& pasteboard, const String& cleaner) {
  if (!services().engine) return;
  const bool rich = pasteboard.canReadItemWithDataConformingToTypes(
      {String(platform::kUTTypeRTF), String(platform::kUTTypeRTFD), String(platform::kUTTypeHTML),
       String(QVAttributedStringArray::PasteboardType)});
  const bool plain = pasteboard.canReadItemWithDataConformingToTypes(
      {String(platform::kUTTypeUTF8PlainText), String(platform::kUTTypePlainText)});
  std::vector<PasteboardReadingClass> classes = {PasteboardReadingClass::attributedString,
                                                 PasteboardReadingClass::attributedStringArray};
  // Plain text next to a rich type still reads as attributed strings, so its formatting is kept.
  if (!rich && plain) classes = {PasteboardReadingClass::string};

  const std::vector<PasteboardObject> objects = pasteboard.readObjects(classes);
  if (objects.empty()) return;
  std::vector<PasteboardObject> results;
  results.reserve(objects.size());
  for (const PasteboardObject& object : objects) results.push_back(cleaned(object, cleaner));
  pasteboard.replaceObjects(results);
}

}  // namespace qv
