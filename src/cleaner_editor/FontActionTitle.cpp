/*
 * Turns an action's font parameters into the short text shown after its title. Small readers fetch
 * one parameter each and return an empty string when it is missing or has the wrong type. The two
 * public functions switch those parts by their flags and pass them to joined(), which drops the
 * empty ones, so no reader has to report an error.
 */
#include "cleaner_editor/FontActionTitle.h"

#include <initializer_list>

#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "platform/StringTable.h"

namespace qv::cleaner_editor {
namespace {

String localized(const String& key) { return platform::localizedString(key); }

const Value* parameter(const Value::Dictionary& parameters, StringView key) {
  const auto found = parameters.find(key);
  // The pointer leads into `parameters` and must not be used after that dictionary changes or goes
  // away.
  return found != parameters.end() ? &found->second : nullptr;
}

bool flagIsOn(const Value::Dictionary& parameters, StringView key) {
  const Value* flag = parameter(parameters, key);
  // Only a Bool counts: a flag stored as the number 1 is off.
  return flag != nullptr && flag->isBool() && flag->boolValue();
}

String textOf(const Value::Dictionary& parameters, StringView key) {
  const Value* text = parameter(parameters, key);
  return text != nullptr && text->isString() ? *text->string() : String();
}

String pointSize(const Value::Dictionary& parameters) {
  const Value* size = parameter(parameters, QV9ParamKey::fontSize);
  // Written as a negated "at least 1" so that NaN, which fails every comparison, is rejected along
  // with small sizes.
  if (size == nullptr || !size->isNumber() || !(size->doubleValue() >= 1)) return {};
  return size->stringValue() + u"pt";
}

// Typeface 0 ("No Change") is named only where `namesNoChange`.
String typefaceName(const Value::Dictionary& parameters, bool namesNoChange) {
  const Value* typeface = parameter(parameters, QV9ParamKey::fontTypeface);
  if (typeface == nullptr || !typeface->isNumber()) return {};
  switch (typeface->integerValue()) {
    case 0: return namesNoChange ? localized(u"No Change") : String();
    case 1: return localized(u"Plain");
    case 2: return localized(u"Bold");
    case 3: return localized(u"Italic");
    case 4: return localized(u"Bold + Italic");
    default: return {};
  }
}

String joined(std::initializer_list<String> parts) {
  String text;
  for (const String& part : parts) {
    // Skipping empty parts avoids stray separators: "Serif", "" and "Bold" give "Serif, Bold".
    if (part.empty()) continue;
    if (!text.empty()) text += u", ";
    text += part;
  }
  return text;
}

String orNone(String detail) { return detail.empty() ? localized(u"None") : detail; }

// `part` when the flag `key` is on, else "".
String ifOn(const Value::Dictionary& parameters, StringView key, String part) {
  // `part` has been computed by the caller even when the flag is off, so it must come from code
  // without side effects.
  return flagIsOn(parameters, key) ? std::move(part) : String();
}

}  // namespace

String setFontTitleDetail(StringView identifier, const Value::Dictionary& parameters) {
  // With the size flag on and a size of 0.5, this is empty; if the other parts are empty too, the
  // result is "None".
  const String size = ifOn(parameters, QV9ParamKey::useSize, pointSize(parameters));
  if (identifier == QV9Identifier::styleTextFont) {
    const String family = ifOn(parameters, QV9ParamKey::useFamily, textOf(parameters, QV9ParamKey::fontFamily));
    const String typeface = ifOn(parameters, QV9ParamKey::useTypeface, typefaceName(parameters, true));
    return orNone(joined({family, size, typeface}));
  }
  if (identifier == QV9Identifier::styleTextExactFont) {
    const String name = ifOn(parameters, QV9ParamKey::useFontName, textOf(parameters, QV9ParamKey::fontName));
    return orNone(joined({name, size}));
  }
  return localized(u"None");
}

String matchFontTitleDetail(const Value::Dictionary& parameters) {
  // "Any" stands for a flag that is off. With the flag on and no family stored, the part is empty
  // and drops out.
  String family = flagIsOn(parameters, QV9ParamKey::useFamily) ? textOf(parameters, QV9ParamKey::fontFamily)
                                                                : localized(u"Any");
  String sizes = localized(u"All sizes");
  if (flagIsOn(parameters, QV9ParamKey::useSize)) {
    const String range = textOf(parameters, QV9ParamKey::fontSizeRange);
    // A range is text and is shown as stored: "10-12" gives "10-12 pt", with a space that
    // pointSize() does not put in.
    sizes = range.empty() ? String() : range + u" pt";
  }
  String typeface = ifOn(parameters, QV9ParamKey::useTypeface, typefaceName(parameters, false));
  return joined({std::move(family), std::move(sizes), std::move(typeface)});
}

}  // namespace qv::cleaner_editor
