// The object side of Pasteboard: which item types each readable class takes, and the types an
// object is written in.
#include <optional>
#include <string_view>

#include "platform/AttributedStringArchive.h"
#include "platform/HtmlReader.h"
#include "platform/HtmlWriter.h"
#include "platform/Pasteboard.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/Rtfd.h"
#include "platform/TypeRegistry.h"

namespace qv::platform {
namespace {

// The view borrows the bytes of `bytes`, so it holds only while that Data lives. The callers here
// keep the Data in a local until the parse is over.
std::string_view textOf(const Data& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

std::optional<String> plainText(const PasteboardItem& item) {
  // The UTF-8 type is asked first, and the general plain-text type only when the item has no
  // string under it.
  if (auto text = item.string(kUTTypeUTF8PlainText)) return text;
  return item.string(kUTTypePlainText);
}

// Rich forms first; a form that does not read gives way to the next.
std::optional<AttributedString> attributedString(const PasteboardItem& item) {
  // RTFD must come before RTF: for a text with attachments itemOf writes both, and the RTF would
  // read well but without the attachments that RTF cannot carry.
  if (auto flat = item.data(kUTTypeRTFD)) {
    if (auto document = Rtfd::readFlatData(textOf(*flat))) return std::move(document.value().text);
  }
  if (auto rtf = item.data(kUTTypeRTF)) {
    if (auto document = RtfReader::read(textOf(*rtf))) return std::move(document.value().text);
  }
  if (auto html = item.data(kUTTypeHTML)) {
    if (auto text = HtmlReader::read(textOf(*html))) return std::move(*text);
  }
  // Reached when no rich form is present or none of them reads; the characters then come back
  // without attributes.
  if (auto text = plainText(item)) return AttributedString(std::move(*text));
  return std::nullopt;
}

std::optional<QVAttributedStringArray> attributedStringArray(const PasteboardItem& item) {
  // There is no fallback to another type here: without this archive, or with one that does not
  // unarchive, the answer is nothing and the error is dropped.
  std::optional<Data> archive = item.data(QVAttributedStringArray::PasteboardType);
  if (!archive) return std::nullopt;
  Result<std::vector<AttributedString>> items = AttributedStringArchive::unarchivedArray(textOf(*archive));
  if (!items) return std::nullopt;
  return QVAttributedStringArray{std::move(items).value()};
}

// Tries one class on one item. An empty answer is no error: readObjects takes it as the sign to
// try the next class.
std::optional<PasteboardObject> objectOf(const PasteboardItem& item, PasteboardReadingClass readingClass) {
  switch (readingClass) {
    case PasteboardReadingClass::attributedString:
      if (auto text = attributedString(item)) return PasteboardObject(std::move(*text));
      break;
    case PasteboardReadingClass::string:
      if (auto text = plainText(item)) return PasteboardObject(std::move(*text));
      break;
    case PasteboardReadingClass::attributedStringArray:
      if (auto array = attributedStringArray(item)) return PasteboardObject(std::move(*array));
      break;
  }
  return std::nullopt;
}

Data bytesOf(const std::string& text) { return Data(text.begin(), text.end()); }

// U+FFFC by itself proves nothing, since ordinary text may contain it, so the attribute must be
// there too. Comparing the character first keeps the attribute lookup to the few places that can
// matter.
bool hasAttachments(const AttributedString& text) {
  const String& characters = text.string();
  for (size_t index = 0; index < characters.size(); ++index) {
    if (characters[index] == u'\uFFFC' && text.attribute(AttributeName::Attachment, static_cast<int64_t>(index))) {
      return true;
    }
  }
  return false;
}

// Writes the forms that objectOf looks for. An attributed string also gets plain text, so it can
// be read back as either text class; an array goes under its own type alone and is found by no
// other class.
PasteboardItem itemOf(const PasteboardObject& object) {
  PasteboardItem item;
  if (const auto* text = std::get_if<AttributedString>(&object)) {
    // RTF cannot carry attachments other than pictures; RTFD carries every one.
    if (hasAttachments(*text)) item.setData(bytesOf(Rtfd::flatData(*text)), kUTTypeRTFD);
    item.setData(bytesOf(RtfWriter::write(*text)), kUTTypeRTF);
    // Browsers and most Linux editors paste rich text only from HTML.
    item.setData(bytesOf(HtmlWriter::write(*text)), kUTTypeHTML);
    item.setString(text->string(), kUTTypeUTF8PlainText);
  } else if (const auto* plain = std::get_if<String>(&object)) {
    item.setString(*plain, kUTTypeUTF8PlainText);
  } else {
    // Relies on PasteboardObject having no alternative besides these three; with a fourth,
    // std::get would throw here.
    const auto& array = std::get<QVAttributedStringArray>(object);
    item.setData(bytesOf(AttributedStringArchive::archivedArray(array.items)), QVAttributedStringArray::PasteboardType);
  }
  return item;
}

}  // namespace

// Each item gives at most one object, from the first class in `classes` that can read it, so the
// order is the caller's preference. For an item with RTF and plain text, {string,
// attributedString} gives a String and the reverse order an AttributedString. Items that no class
// reads are skipped, so positions in the result need not match those of the items.
std::vector<PasteboardObject> Pasteboard::readObjects(const std::vector<PasteboardReadingClass>& classes) const {
  std::vector<PasteboardObject> objects;
  for (const PasteboardItem& item : load()) {
    for (PasteboardReadingClass readingClass : classes) {
      if (auto object = objectOf(item, readingClass)) {
        objects.push_back(std::move(*object));
        break;
      }
    }
  }
  return objects;
}

namespace {

std::vector<PasteboardItem> itemsOf(const std::vector<PasteboardObject>& objects) {
  std::vector<PasteboardItem> items;
  items.reserve(objects.size());
  for (const PasteboardObject& object : objects) items.push_back(itemOf(object));
  return items;
}

}  // namespace

void Pasteboard::writeObjects(const std::vector<PasteboardObject>& objects) { writeItems(itemsOf(objects)); }

void Pasteboard::replaceObjects(const std::vector<PasteboardObject>& objects) {
  // Goes to store() directly instead of through writeItems, so the change has to be counted here;
  // StoredPasteboard::store does not touch the count.
  store(itemsOf(objects));
  ++changeCount_;
}

}  // namespace qv::platform
