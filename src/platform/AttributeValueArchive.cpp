/*
 * Converts attribute values to archive objects and back, with a writer and a reader for each
 * structured kind. Writing starts at archived, which picks the writer by the variant's held type;
 * reading starts at unarchived, which tries a plain value first and then goes by class name.
 * Colours, alignments and paragraph measures are driven by tables that both directions use, so a
 * new row serves writing and reading together. A reader gives nothing when a field it checks is
 * malformed, and its caller passes that on. The tables are constant and no state is kept between
 * calls.
 */
#include "platform/AttributeValueArchive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace qv::platform {

namespace {

using Fields = ArchivedObject::Dictionary;

ArchivedObject::Pointer instance(StringView className, Fields fields) {
  return ArchivedObject::makeInstance({String(className), u"NSObject"}, std::move(fields));
}

ArchivedObject::Pointer number(double value) {
  return ArchivedObject::makeValue(Value(value));
}

// The two number overloads keep integers and reals apart in the archive, so a value comes back as
// the kind it was.
ArchivedObject::Pointer number(int64_t value) {
  return ArchivedObject::makeValue(Value(value));
}

ArchivedObject::Pointer text(StringView value) {
  return ArchivedObject::makeValue(Value(value));
}

bool hasField(const ArchivedObject& object, StringView key) {
  return object.field(key) != nullptr;
}

// --- colours ---

struct SpaceForm {
  ColorSpace space;
  int64_t number;        // "NSColorSpace"
  StringView qualifier;  // "QVColorSpace", empty when the number says it all
};

// Writing looks a row up by its space, reading by number and qualifier together, so both must stay
// unique. Numbers from 3 up are gray; archivedColor and unarchivedColor test for that to choose
// the component field.
constexpr SpaceForm SpaceForms[] = {
    {ColorSpace::CalibratedRGB, 1, u""}, {ColorSpace::SRGB, 1, u"sRGB"},
    {ColorSpace::GenericRGB, 1, u"generic"}, {ColorSpace::DeviceRGB, 2, u""},
    {ColorSpace::CalibratedGray, 3, u""}, {ColorSpace::GenericGray, 3, u"generic"},
    {ColorSpace::DeviceGray, 4, u""},
};

// The components 1, 0.5 and 0 become the text "1 0.5 0" and a closing NUL, eight bytes in all.
Data componentText(std::initializer_list<double> components) {
  std::string out;
  char buffer[32];
  for (double component : components) {
    if (!out.empty()) out += ' ';
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale. That is at most 24 characters, so the buffer suffices.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, component);
    out.append(buffer, end);
  }
  Data bytes(out.begin(), out.end());
  bytes.push_back(0);
  return bytes;
}

// The blank-separated decimals of a component field, up to its NUL; nothing when any is not a
// finite number.
std::optional<std::vector<double>> components(const ArchivedObject& color, StringView key) {
  const ArchivedObject* field = color.field(key);
  const Data* bytes = field && field->value() ? field->value()->data() : nullptr;
  if (bytes == nullptr) return std::nullopt;
  std::vector<double> numbers;
  const char* cursor = reinterpret_cast<const char*>(bytes->data());
  // When there is no NUL the search stops at the end of the bytes, so an unterminated field is
  // still read within its bounds.
  const char* end = std::find(cursor, cursor + bytes->size(), '\0');
  while (cursor != end) {
    if (*cursor == ' ' || *cursor == '\t' || *cursor == '\n') {
      ++cursor;
      continue;
    }
    double component = 0;
    auto [next, error] = std::from_chars(cursor, end, component);
    // from_chars also accepts "inf" and "nan" as numbers, hence the separate check. It stops at
    // the first character that cannot belong to the number; in "1,2" the comma then fails the next
    // round and the whole field is refused.
    if (error != std::errc() || !std::isfinite(component)) return std::nullopt;
    numbers.push_back(component);
    cursor = next;
  }
  return numbers;
}

// --- paragraph styles ---

constexpr std::pair<TextAlignment, int64_t> AlignmentNumbers[] = {
    {TextAlignment::Left, 0}, {TextAlignment::Right, 1}, {TextAlignment::Center, 2},
    {TextAlignment::Justified, 3}, {TextAlignment::Natural, 4},
};

int64_t alignmentNumber(TextAlignment alignment) {
  for (auto [known, value] : AlignmentNumbers)
    if (known == alignment) return value;
  // An alignment missing from the table is written as natural.
  return 4;
}

std::optional<TextAlignment> alignmentOf(int64_t value) {
  for (auto [known, number] : AlignmentNumbers)
    if (number == value) return known;
  return std::nullopt;
}

// Pairs an archive key with a pointer to the style member it holds, so one loop can write, and
// another read, the measures without naming them.
struct MeasureField {
  StringView key;
  double ParagraphStyle::*measure;
};

constexpr MeasureField MeasureFields[] = {
    {u"NSFirstLineHeadIndent", &ParagraphStyle::firstLineHeadIndent},
    {u"NSHeadIndent", &ParagraphStyle::headIndent},
    {u"NSTailIndent", &ParagraphStyle::tailIndent},
    {u"NSParagraphSpacingBefore", &ParagraphStyle::paragraphSpacingBefore},
    {u"NSParagraphSpacing", &ParagraphStyle::paragraphSpacing},
    {u"NSLineSpacing", &ParagraphStyle::lineSpacing},
    {u"NSMinLineHeight", &ParagraphStyle::minimumLineHeight},
    {u"NSLineHeightMultiple", &ParagraphStyle::lineHeightMultiple},
    {u"NSDefaultTabInterval", &ParagraphStyle::defaultTabInterval},
};

ArchivedObject::Pointer archivedParagraphStyle(const ParagraphStyle& style) {
  // The baseline for leaving fields out. The reader also starts from a default-constructed style,
  // so a field left out comes back as the default. A changed default in ParagraphStyle would
  // therefore change how existing archives read.
  const ParagraphStyle standard;
  Fields fields;
  if (style.alignment != standard.alignment) fields[u"NSAlignment"] = number(alignmentNumber(style.alignment));
  for (const MeasureField& measure : MeasureFields)
    if (style.*measure.measure != standard.*measure.measure)
      fields[String(measure.key)] = number(style.*measure.measure);
  // The direction is widened to int64_t explicitly because a plain int would be ambiguous between
  // the two number overloads.
  if (style.baseWritingDirection != standard.baseWritingDirection)
    fields[u"NSWritingDirection"] = number(int64_t{static_cast<int>(style.baseWritingDirection)});
  // The list is written whole or not at all. An empty list that differs from the default is
  // written as an empty array, which the reader tells apart from a missing one.
  if (style.tabStops != standard.tabStops) {
    ArchivedObject::Array tabs;
    for (const TextTab& tab : style.tabStops) {
      Fields tabFields{{u"NSLocation", number(tab.location)}};
      // Left is the one alignment left out of a tab. The reader still runs the field through
      // alignmentOf, so it counts on an absent integer reading as 0.
      if (tab.alignment != TextAlignment::Left) tabFields[u"NSAlignment"] = number(alignmentNumber(tab.alignment));
      tabs.push_back(instance(u"NSTextTab", std::move(tabFields)));
    }
    fields[u"NSTabStops"] = ArchivedObject::makeArray(std::move(tabs));
  }
  return instance(u"NSParagraphStyle", std::move(fields));
}

// Absent fields keep the default style's values. An unknown alignment, a direction out of range or
// a bad tab refuses the whole style, not just that field.
std::optional<ParagraphStyle> unarchivedParagraphStyle(const ArchivedObject& object) {
  ParagraphStyle style;
  if (hasField(object, u"NSAlignment")) {
    std::optional<TextAlignment> alignment = alignmentOf(object.integerField(u"NSAlignment"));
    if (!alignment) return std::nullopt;
    style.alignment = *alignment;
  }
  for (const MeasureField& measure : MeasureFields)
    if (hasField(object, measure.key)) style.*measure.measure = object.realField(measure.key);
  if (hasField(object, u"NSWritingDirection")) {
    const int64_t direction = object.integerField(u"NSWritingDirection");
    // Checked before the cast, so that no number outside -1 to 1 becomes a WritingDirection.
    if (direction < -1 || direction > 1) return std::nullopt;
    style.baseWritingDirection = static_cast<WritingDirection>(direction);
  }
  if (const ArchivedObject* tabs = object.field(u"NSTabStops")) {
    if (tabs->array() == nullptr) return std::nullopt;
    // The archived stops replace the default ones; without the clear they would be added after
    // them.
    style.tabStops.clear();
    for (const ArchivedObject::Pointer& tab : *tabs->array()) {
      if (tab == nullptr || tab->className() != u"NSTextTab") return std::nullopt;
      std::optional<TextAlignment> alignment = alignmentOf(tab->integerField(u"NSAlignment"));
      if (!alignment) return std::nullopt;
      style.tabStops.push_back({tab->realField(u"NSLocation"), *alignment});
    }
  }
  return style;
}

// --- fonts ---

ArchivedObject::Pointer archivedFont(const Font& font) {
  // Two independent bits: bold gives 1, italic 2, both 3. The reader tests each bit by itself and
  // ignores higher ones.
  const int64_t traits = (font.traits.bold ? 1 : 0) | (font.traits.italic ? 2 : 0);
  return instance(u"NSFont", {{u"NSName", text(font.postScriptName)},
                              {u"NSSize", number(font.pointSize)},
                              {u"QVFamilyName", text(font.familyName)},
                              {u"QVFaceName", text(font.faceName)},
                              {u"QVTraits", number(traits)}});
}

// Only the PostScript name is required. A missing size, family or face leaves what a
// default-constructed Font has.
std::optional<Font> unarchivedFont(const ArchivedObject& object) {
  const String* name = object.stringField(u"NSName");
  if (name == nullptr) return std::nullopt;
  Font font;
  font.postScriptName = *name;
  if (hasField(object, u"NSSize")) font.pointSize = object.realField(u"NSSize");
  if (const String* family = object.stringField(u"QVFamilyName")) font.familyName = *family;
  if (const String* face = object.stringField(u"QVFaceName")) font.faceName = *face;
  const int64_t traits = object.integerField(u"QVTraits");
  font.traits = {(traits & 1) != 0, (traits & 2) != 0};
  return font;
}

// --- the rest ---

ArchivedObject::Pointer archivedShadow(const Shadow& shadow) {
  Fields fields{{u"NSShadowHoriz", number(shadow.offsetWidth)},
                {u"NSShadowVert", number(shadow.offsetHeight)},
                {u"NSShadowBlurRadius", number(shadow.blurRadius)}};
  if (shadow.color) fields[u"NSShadowColor"] = AttributeValueArchive::archivedColor(*shadow.color);
  return instance(u"NSShadow", std::move(fields));
}

std::optional<Shadow> unarchivedShadow(const ArchivedObject& object) {
  Shadow shadow{object.realField(u"NSShadowHoriz"), object.realField(u"NSShadowVert"),
                object.realField(u"NSShadowBlurRadius"), std::nullopt};
  if (const ArchivedObject* color = object.field(u"NSShadowColor")) {
    // A shadow may have no colour, but one that is present and cannot be read refuses the whole
    // shadow instead of silently dropping the colour.
    shadow.color = AttributeValueArchive::unarchivedColor(*color);
    if (!shadow.color) return std::nullopt;
  }
  return shadow;
}

ArchivedObject::Pointer archivedAttachment(const Attachment& attachment) {
  return instance(u"NSTextAttachment", {{u"QVFileName", text(attachment.fileName)},
                                        {u"QVPreferredFileName", text(attachment.preferredFileName)},
                                        {u"QVContents", ArchivedObject::makeValue(Value(attachment.contents))}});
}

std::optional<Attachment> unarchivedAttachment(const ArchivedObject& object) {
  Attachment attachment;
  if (const String* name = object.stringField(u"QVFileName")) attachment.fileName = *name;
  if (const String* name = object.stringField(u"QVPreferredFileName")) attachment.preferredFileName = *name;
  if (const ArchivedObject* contents = object.field(u"QVContents")) {
    // Missing contents leave the attachment empty, while contents of another kind than bytes
    // refuse it.
    const Data* bytes = contents->value() ? contents->value()->data() : nullptr;
    if (bytes == nullptr) return std::nullopt;
    attachment.contents = *bytes;
  }
  return attachment;
}

}  // namespace

// For an sRGB colour of 1, 0.5, 0 with alpha 0.25 this writes number 1, the components "1 0.5 0
// 0.25" and the qualifier "sRGB"; with alpha 1 the fourth component is left out. A gray colour
// takes its white level from the red member. A space without a row in SpaceForms falls through to
// nullptr.
ArchivedObject::Pointer AttributeValueArchive::archivedColor(const Color& color) {
  for (const SpaceForm& form : SpaceForms) {
    if (form.space != color.space) continue;
    const bool gray = form.number >= 3;
    Data values = gray ? (color.alpha == 1 ? componentText({color.red}) : componentText({color.red, color.alpha}))
                       : (color.alpha == 1 ? componentText({color.red, color.green, color.blue})
                                           : componentText({color.red, color.green, color.blue, color.alpha}));
    Fields fields{{u"NSColorSpace", number(form.number)},
                  {gray ? u"NSWhite" : u"NSRGB", ArchivedObject::makeValue(Value(std::move(values)))}};
    if (!form.qualifier.empty()) fields[u"QVColorSpace"] = text(form.qualifier);
    return instance(u"NSColor", std::move(fields));
  }
  return nullptr;  // a pattern colour
}

std::optional<Color> AttributeValueArchive::unarchivedColor(const ArchivedObject& object) {
  if (object.className() != u"NSColor") return std::nullopt;
  const int64_t number = object.integerField(u"NSColorSpace");
  // The carried colour goes through this same function, so it may be in whichever form is accepted
  // here.
  if (number == 6) {  // a named colour: read the colour it carries for when the name is unknown
    const ArchivedObject* fallback = object.field(u"NSColor");
    return fallback ? unarchivedColor(*fallback) : std::nullopt;
  }
  const String* qualifier = object.stringField(u"QVColorSpace");
  for (const SpaceForm& form : SpaceForms) {
    // An absent qualifier matches the rows whose qualifier is empty. A qualifier that does not go
    // with the number, such as "sRGB" with 3, matches no row and the colour is refused rather than
    // read in a similar space.
    if (form.number != number || (qualifier ? *qualifier : String()) != form.qualifier) continue;
    const bool gray = form.number >= 3;
    std::optional<std::vector<double>> values = components(object, gray ? u"NSWhite" : u"NSRGB");
    if (!values) return std::nullopt;
    // The count tells whether alpha was written: one or two values for gray, three or four for
    // RGB, with alpha 1 when the last is absent. Other counts, including none, are refused.
    const size_t count = values->size();
    if (gray && (count == 1 || count == 2))
      return Color::gray((*values)[0], count == 2 ? (*values)[1] : 1, form.space);
    if (!gray && (count == 3 || count == 4))
      return Color::rgb((*values)[0], (*values)[1], (*values)[2], count == 4 ? (*values)[3] : 1, form.space);
    return std::nullopt;
  }
  return std::nullopt;
}

// std::visit needs a callable overload for each type in AttributeValue, so a type added to the
// variant needs its own overload here, and a matching branch in unarchived to be read back.
ArchivedObject::Pointer AttributeValueArchive::archived(const AttributeValue& value) {
  struct Visitor {
    ArchivedObject::Pointer operator()(int64_t integer) const { return number(integer); }
    ArchivedObject::Pointer operator()(double real) const { return number(real); }
    ArchivedObject::Pointer operator()(const String& link) const { return text(link); }
    ArchivedObject::Pointer operator()(const Color& color) const { return archivedColor(color); }
    ArchivedObject::Pointer operator()(const Font& font) const { return archivedFont(font); }
    ArchivedObject::Pointer operator()(const ParagraphStyle& style) const { return archivedParagraphStyle(style); }
    ArchivedObject::Pointer operator()(const Shadow& shadow) const { return archivedShadow(shadow); }
    ArchivedObject::Pointer operator()(const Attachment& attachment) const { return archivedAttachment(attachment); }
    ArchivedObject::Pointer operator()(const Url& url) const {
      return instance(u"NSURL", {{u"NS.relative", text(url.absoluteString)}});
    }
  };
  return std::visit(Visitor{}, value);
}

// A plain text comes back as a String and an NSURL object as a Url, so the two ways of giving a
// link survive a round trip. A plain value of another kind, such as bytes, gives nothing.
std::optional<AttributeValue> AttributeValueArchive::unarchived(const ArchivedObject& object) {
  if (const Value* value = object.value()) {
    if (value->isString()) return AttributeValue(*value->string());
    if (value->isReal()) return AttributeValue(value->realOr());
    if (value->isInteger() || value->isBool()) return AttributeValue(value->integerValue());
    return std::nullopt;
  }
  const StringView name = object.className();
  // Lifts a reader's optional of its own type to an optional AttributeValue, moving the content
  // and keeping an empty result empty.
  auto wrap = [](auto read) -> std::optional<AttributeValue> {
    if (!read) return std::nullopt;
    return AttributeValue(std::move(*read));
  };
  if (name == u"NSColor") return wrap(unarchivedColor(object));
  if (name == u"NSFont") return wrap(unarchivedFont(object));
  if (name == u"NSParagraphStyle" || name == u"NSMutableParagraphStyle") return wrap(unarchivedParagraphStyle(object));
  if (name == u"NSShadow") return wrap(unarchivedShadow(object));
  if (name == u"NSTextAttachment") return wrap(unarchivedAttachment(object));
  if (name == u"NSURL") {
    const String* address = object.stringField(u"NS.relative");
    return address ? std::optional<AttributeValue>(Url{*address}) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qv::platform
