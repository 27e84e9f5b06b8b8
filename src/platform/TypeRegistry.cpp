/*
 * Answers questions about type identifiers from one fixed table and picks the type of a file on
 * disk from its name or, failing that, its first bytes. The table is built on first use, indexed
 * by identifier, extension and MIME type, and then only read, so calls share it without locking. A
 * lookup by extension or MIME type first brings its input to the form the index keys have, then
 * yields a declaration whose identifier is copied into the answer. Conformance is not stored but
 * walked through the parent lists on each call, and the package test and the sorting both rest on
 * that walk.
 */
#include "platform/TypeRegistry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/CaseMapping.h"

namespace qv::platform {
namespace {

// Which kind of file system object a type may name. It separates a folder from a regular file of
// the same extension, so a folder called "a.txt" is not taken for plain text.
enum class Form { File, Folder, Either };

struct Declaration {
  StringView identifier;
  // Direct parents only; conformsTo finds the more distant ones by walking on from these.
  std::vector<StringView> parents;
  std::vector<StringView> extensions;
  std::vector<StringView> mimeTypes;  // normalised as normalisedMIMEType gives them
  Form form = Form::File;
};

// The order of rows matters: where two rows list the same extension and both accept the object,
// the earlier one wins, as public.xml does over the later WordML row for "xml". The order within a
// row matters too, since the first extension and the first MIME type are the preferred ones. MIME
// types become index keys exactly as written here, so one with capitals or a space after the
// semicolon would never be matched. A row without a form is for regular files.
std::vector<Declaration> declarations() {
  const StringView text = kUTTypeText, plain = kUTTypePlainText, data = kUTTypeData,
                   composite = kUTTypeCompositeContent, package = kUTTypePackage;
  return {
      {kUTTypeItem, {}, {}, {}, Form::Either},
      {kUTTypeContent, {}, {}, {}, Form::Either},
      {kUTTypeCompositeContent, {kUTTypeContent}, {}, {}, Form::Either},
      {kUTTypeData, {kUTTypeItem}, {}, {u"application/octet-stream"}},
      {kUTTypeDirectory, {kUTTypeItem}, {}, {}, Form::Folder},
      {kUTTypeFolder, {kUTTypeDirectory}, {}, {u"inode/directory"}, Form::Folder},
      {kUTTypePackage, {kUTTypeDirectory}, {}, {}, Form::Folder},
      {kUTTypeText, {data, kUTTypeContent}, {}, {}},
      {kUTTypePlainText, {text}, {u"txt", u"text"}, {u"text/plain"}},
      {kUTTypeUTF8PlainText, {plain}, {}, {u"text/plain;charset=utf-8"}},
      {kUTTypeUTF16ExternalPlainText, {plain}, {}, {u"text/plain;charset=utf-16"}},
      {kUTTypeUTF16PlainText, {plain}, {}, {}},
      {u"com.apple.traditional-mac-plain-text", {plain}, {}, {}},
      {u"net.daringfireball.markdown", {plain}, {u"md", u"markdown"}, {u"text/markdown"}},
      {kUTTypeRTF, {text}, {u"rtf"}, {u"text/rtf", u"application/rtf"}},
      {kUTTypeRTFD, {package, composite}, {u"rtfd"}, {}, Form::Folder},
      {kUTTypeHTML, {text}, {u"html", u"htm"}, {u"text/html"}},
      {kUTTypeXML, {text}, {u"xml"}, {u"application/xml", u"text/xml"}},
      {kUTTypeWebArchive, {data, composite}, {u"webarchive"}, {u"application/x-webarchive"}},
      {kUTTypePropertyList, {data}, {u"plist"}, {u"application/x-plist"}},
      {u"com.microsoft.word.doc", {data, composite}, {u"doc"}, {u"application/msword"}},
      {u"org.openxmlformats.wordprocessingml.document",
       {data, composite},
       {u"docx"},
       {u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"}},
      {u"com.microsoft.word.wordml", {kUTTypeXML, composite}, {u"xml"}, {}},
      {u"org.oasis-open.opendocument.text", {data, composite}, {u"odt"}, {u"application/vnd.oasis.opendocument.text"}},

      // The system's own files, generation 5 to 9. No extension is known for the generation-6
      // cleaner, so only its identifier names it.
      {u"com.ostrevan.quorvane.ccleaner", {data}, {u"ccleaner"}, {u"application/x-ccleaner"}},
      {u"com.ostrevan.quorvane.???", {data}, {}, {}},
      {u"com.ostrevan.quorvane.database6", {kUTTypeItem}, {u"qvDatabase"}, {}, Form::Either},
      {u"com.ostrevan.quorvane.database", {package}, {u"quorvanedata"}, {}, Form::Folder},
      {u"com.ostrevan.quorvane.qvcleaner", {data}, {u"qvcleaner"}, {u"application/x-qvcleaner"}},
      {u"com.ostrevan.quorvane.qv8database", {package}, {u"quorvane8data"}, {}, Form::Folder},
      {u"com.ostrevan.quorvane.qv8library", {data}, {u"quorvane8library"}, {u"application/x-quorvane8library"}},
      {u"com.ostrevan.quorvane.qv8cleaner", {data}, {u"quorvane8cleaner"}, {u"application/x-quorvane8cleaner"}},
      {u"com.ostrevan.quorvane.qv9database", {package}, {u"quorvane9data"}, {}, Form::Folder},
      {u"com.ostrevan.quorvane.qv9library", {data}, {u"quorvane9library"}, {u"application/x-quorvane9library"}},
      {u"com.ostrevan.quorvane.qv9cleaner", {data}, {u"quorvane9cleaner"}, {u"application/x-quorvane9cleaner"}},

      // The system's own pasteboard types.
      {u"com.ostrevan.private.attributedstringarray", {data}, {}, {u"application/x-com.ostrevan.private.attributedstringarray"}},
      {u"com.ostrevan.private.actionatom8", {data}, {}, {u"application/x-com.ostrevan.private.actionatom8"}},
      {u"com.ostrevan.private.cclist", {data}, {}, {u"application/x-com.ostrevan.private.cclist"}},
      {u"com.ostrevan.expressiontoken", {data}, {}, {u"application/x-com.ostrevan.expressiontoken"}},
  };
}

// The second half compares two booleans: for a regular file, Form::File gives false == false and
// is accepted, while Form::Folder gives true == false and is not.
bool accepts(Form form, bool isDirectory) {
  return form == Form::Either || (form == Form::Folder) == isDirectory;
}

// Strips spaces and tabs at both ends only; those inside stay. Text made up of nothing else gives
// an empty string.
String trimmed(StringView text) {
  const auto space = [](char16_t unit) { return unit == u' ' || unit == u'\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return String(text);
}

// "Text/Plain; Charset=\"UTF-8\"" gives "text/plain;charset=utf-8": type, subtype and parameter
// names lower case (they are case-insensitive), the charset value too, quotes and spaces dropped.
String normalisedMIMEType(StringView mimeType) {
  String result;
  size_t start = 0;
  bool first = true;
  // The bound is inclusive so that an empty input still passes through once as the type part.
  // After the last part start becomes size + 1, which ends the loop.
  while (start <= mimeType.size()) {
    size_t end = mimeType.find(u';', start);
    if (end == StringView::npos) end = mimeType.size();
    String part = trimmed(mimeType.substr(start, end - start));
    if (first) {
      result = lowercase(part);
      first = false;
    } else if (!part.empty()) {
      // A parameter without "=" leaves npos here: substr then takes the whole part as the name,
      // the value is empty, and "; flowed" comes out as ";flowed=".
      const size_t equals = part.find(u'=');
      String name = lowercase(trimmed(StringView(part).substr(0, equals)));
      String value = equals == String::npos ? String() : trimmed(StringView(part).substr(equals + 1));
      if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') value = value.substr(1, value.size() - 2);
      // Only the charset value is folded; other parameter values keep their case.
      if (name == u"charset") value = lowercase(value);
      result += u';' + name + u'=' + value;
    }
    start = end + 1;
  }
  return result;
}

class Table {
 public:
  Table() : declarations_(declarations()) {
    for (const Declaration& declaration : declarations_) {
      // emplace keeps the entry already there, so if an identifier or a MIME type were declared
      // twice, the earlier row would win.
      byIdentifier_.emplace(declaration.identifier, &declaration);
      for (StringView extension : declaration.extensions) {
        // In declaration order: the first type of the wanted form owns the extension.
        byExtension_[lowercase(extension)].push_back(&declaration);
      }
      for (StringView mimeType : declaration.mimeTypes) byMIMEType_.emplace(mimeType, &declaration);
    }
  }

  static const Table& shared() {
    // A function-local static is initialised once even when several threads arrive together, and
    // being const it is only read afterwards.
    static const Table table;
    return table;
  }

  const Declaration* declaration(StringView type) const {
    const auto found = byIdentifier_.find(type);
    return found == byIdentifier_.end() ? nullptr : found->second;
  }

  const Declaration* forExtension(StringView extension, bool isDirectory) const {
    const auto found = byExtension_.find(lowercase(extension));
    if (found == byExtension_.end()) return nullptr;
    // Skips owners of the wrong form rather than giving up at the first, so a file type and a
    // folder type can share one extension.
    for (const Declaration* declaration : found->second) {
      if (accepts(declaration->form, isDirectory)) return declaration;
    }
    return nullptr;
  }

  // Takes a string that normalisedMIMEType has already treated; it folds nothing itself, unlike
  // forExtension.
  const Declaration* forMIMEType(StringView normalised) const {
    const auto found = byMIMEType_.find(normalised);
    return found == byMIMEType_.end() ? nullptr : found->second;
  }

 private:
  const std::vector<Declaration> declarations_;  // never resized: the maps point into it
  // These keys are views of string literals in the declarations, so they need no storage of their
  // own. Extensions are keyed by String because lowercase makes a new string that must be kept.
  std::unordered_map<StringView, const Declaration*> byIdentifier_;
  std::unordered_map<String, std::vector<const Declaration*>> byExtension_;
  std::unordered_map<StringView, const Declaration*> byMIMEType_;
};

bool startsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// Only the bytes are folded, and only ASCII letters, so the prefix must be given in lower case or
// it can never match.
bool startsWithIgnoringCase(std::string_view bytes, std::string_view lowerPrefix) {
  if (bytes.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    char byte = bytes[i];
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    if (byte != lowerPrefix[i]) return false;
  }
  return true;
}

// Well-formed UTF-8, allowing the last character to be cut off where the sniffed prefix ends.
bool looksLikeUtf8(std::string_view bytes, bool cutOff) {
  if (bytes.find('\0') != std::string_view::npos) return false;
  // A UTF-8 character has at most four bytes, so a cut leaves at most three bytes of an unfinished
  // one. If the prefix ends in E2 82, the first two bytes of a three-byte character, dropping none
  // or one fails and dropping two leaves whole characters. Text that was not cut off must be valid
  // as it stands.
  for (size_t drop = 0; drop <= (cutOff ? 3u : 0u) && drop <= bytes.size(); ++drop) {
    if (isValidUtf8(bytes.substr(0, bytes.size() - drop))) return true;
  }
  return false;
}

constexpr size_t SniffedBytes = 64 * 1024;

// The order of the tests counts: RTF and markup are usually valid UTF-8 as well, so the plain text
// test comes last or it would claim them.
StringView typeOfContent(std::string_view bytes, bool cutOff) {
  if (startsWith(bytes, "{\\rtf")) return kUTTypeRTF;
  if (startsWith(bytes, "bplist00")) return kUTTypePropertyList;
  // Has to be settled before the UTF-8 test, which would turn such text away: FF and FE never
  // occur in UTF-8.
  if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) return kUTTypePlainText;
  std::string_view markup = bytes;
  if (startsWith(markup, "\xEF\xBB\xBF")) markup.remove_prefix(3);
  // When there is nothing but white space the search gives npos; the minimum turns that into the
  // full length, since removing more than the view holds is undefined.
  markup.remove_prefix(std::min(markup.find_first_not_of(" \t\r\n\f"), markup.size()));
  // Tested before HTML, so an XHTML page that opens with an XML declaration counts as XML.
  if (startsWith(markup, "<?xml")) return kUTTypeXML;
  if (startsWithIgnoringCase(markup, "<!doctype html") || startsWithIgnoringCase(markup, "<html")) return kUTTypeHTML;
  return looksLikeUtf8(bytes, cutOff) ? kUTTypePlainText : kUTTypeData;
}

// The type of a regular file from its first bytes; an unreadable file is opaque data.
StringView typeOfFileContent(const std::filesystem::path& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (file < 0) return kUTTypeData;
  std::string bytes(SniffedBytes, '\0');
  size_t size = 0;
  // read may deliver less than asked for, so the loop goes on until the buffer is full or the file
  // ends. A signal that interrupts the call only repeats it.
  while (size < bytes.size()) {
    const ssize_t got = ::read(file, bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(file);
      return kUTTypeData;
    }
    if (got == 0) break;
    size += static_cast<size_t>(got);
  }
  ::close(file);
  bytes.resize(size);
  // A full buffer means the file may go on, so its last character may be incomplete; a shorter one
  // was read to its end.
  return typeOfContent(bytes, size == SniffedBytes);
}

// "Notes.rtfd/" has an empty filename and so no extension; stripped to "Notes.rtfd" it has one. A
// bare root has no relative part and is left alone, which also ends the loop.
std::filesystem::path withoutTrailingSeparators(std::filesystem::path path) {
  while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

String extensionOf(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();  // ".rtf", or empty (".profile" has none)
  // A name ending in a dot, such as "notes.", has the extension "." and counts as having none.
  return extension.size() > 1 ? fromUtf8(std::string_view(extension).substr(1)) : String();
}

}  // namespace

bool TypeRegistry::isDeclared(StringView type) { return Table::shared().declaration(type) != nullptr; }

bool TypeRegistry::conformsTo(StringView type, StringView parent) {
  if (type == parent) return true;
  const Table& table = Table::shared();
  std::vector<const Declaration*> pending;
  if (const Declaration* declaration = table.declaration(type)) pending.push_back(declaration);
  // Depth-first walk over the declared ancestors. No visited set is kept: a type reachable by two
  // routes is just looked at twice, and the walk ends because the table has no cycles. From
  // markdown to public.content it goes through plain text to text, whose second parent matches.
  while (!pending.empty()) {
    const Declaration* declaration = pending.back();
    pending.pop_back();
    for (StringView next : declaration->parents) {
      if (next == parent) return true;
      if (const Declaration* nextDeclaration = table.declaration(next)) pending.push_back(nextDeclaration);
    }
  }
  return false;
}

bool TypeRegistry::isPackage(StringView type) { return conformsTo(type, kUTTypePackage); }

Result<String> TypeRegistry::typeOfFile(const std::filesystem::path& path) {
  const std::filesystem::path named = withoutTrailingSeparators(path);
  struct stat status;
  if (::stat(named.c_str(), &status) != 0) {
    return Error{"Cannot get the type of " + path.string() + ": " + std::strerror(errno)};
  }
  const bool isDirectory = S_ISDIR(status.st_mode);
  // Settled before any content is read, since opening a pipe, for one, could block.
  if (!isDirectory && !S_ISREG(status.st_mode)) return String(kUTTypeItem);
  const String extension = extensionOf(named);
  if (!extension.empty()) {
    // An extension that is unknown or belongs to the other form is no error; control falls through
    // to the folder type or to the content.
    if (const Declaration* declaration = Table::shared().forExtension(extension, isDirectory)) {
      return String(declaration->identifier);
    }
  }
  return String(isDirectory ? kUTTypeFolder : typeOfFileContent(named));
}

std::optional<String> TypeRegistry::typeForFilenameExtension(StringView extension, bool isDirectory) {
  if (const Declaration* declaration = Table::shared().forExtension(extension, isDirectory)) {
    return String(declaration->identifier);
  }
  return std::nullopt;
}

std::optional<String> TypeRegistry::typeForMIMEType(StringView mimeType) {
  const String normalised = normalisedMIMEType(mimeType);
  const Table& table = Table::shared();
  const Declaration* declaration = table.forMIMEType(normalised);
  // The second try drops all parameters. "text/plain;format=flowed;charset=utf-8" is not a key as
  // a whole, so "text/plain" decides and the charset has no say. Without parameters this repeats
  // the first probe.
  if (declaration == nullptr) declaration = table.forMIMEType(StringView(normalised).substr(0, normalised.find(u';')));
  if (declaration == nullptr) return std::nullopt;
  return String(declaration->identifier);
}

std::optional<String> TypeRegistry::preferredFilenameExtension(StringView type) {
  const Declaration* declaration = Table::shared().declaration(type);
  if (declaration == nullptr || declaration->extensions.empty()) return std::nullopt;
  return String(declaration->extensions.front());
}

std::vector<String> TypeRegistry::filenameExtensions(StringView type) {
  const Declaration* declaration = Table::shared().declaration(type);
  if (declaration == nullptr) return {};
  // The iterator pair builds an own String from each view, so the caller's list does not depend on
  // the table.
  return {declaration->extensions.begin(), declaration->extensions.end()};
}

std::optional<String> TypeRegistry::preferredMIMEType(StringView type) {
  const Declaration* declaration = Table::shared().declaration(type);
  if (declaration == nullptr || declaration->mimeTypes.empty()) return std::nullopt;
  return String(declaration->mimeTypes.front());
}

std::vector<String> TypeRegistry::sortedSubtypesFirst(std::vector<String> types) {
  std::vector<String> sorted;
  sorted.reserve(types.size());
  while (!types.empty()) {
    // Equal entries do not count as subtypes of each other; otherwise two copies of one type would
    // block each other, as conformance is reflexive.
    const auto hasSubtype = [&](const String& type) {
      return std::any_of(types.begin(), types.end(),
                         [&](const String& other) { return other != type && conformsTo(other, type); });
    };
    // With text, RTF and plain text given in that order, text is held back by both others, so RTF
    // goes first, then plain text, then text.
    auto next = std::find_if_not(types.begin(), types.end(), hasSubtype);
    if (next == types.end()) next = types.begin();  // unreachable with an acyclic table
    sorted.push_back(std::move(*next));
    // The moved-from string must leave the list before the next round compares the remaining
    // types.
    types.erase(next);
  }
  return sorted;
}

}  // namespace qv::platform
