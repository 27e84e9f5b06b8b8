// TypeRegistry: the uniform type identifiers the system knows, in one fixed table: for each type
// the types it conforms to, its file name extensions, its MIME types and whether its files are
// regular files, folders or either.
//
// What callers may rely on:
//  - Identifiers compare exactly (case-sensitive). A type the table does not declare conforms to
//    itself and to nothing else, and has no extension, MIME type or package form.
//  - Conformance is reflexive and transitive: "public.utf8-plain-text" conforms to
//    "public.plain-text", "public.text", "public.data" and "public.item". Rich text
//    ("public.rtf") conforms to "public.text" but not to "public.plain-text", so a caller that tests
//    rich types before plain ones never reads rich text as plain (desktop MIME databases make
//    application/rtf a kind of text/plain; this table does not).
//  - The system's own file types conform to none of each other.
//  - A package is a folder that is shown and handled as one document ("com.apple.rtfd", the
//    database packages); it conforms to "com.apple.package".
//  - Extensions compare without regard to case ("RTF" is "rtf"); the first extension and the first
//    MIME type of a type are its preferred ones. Where two types share an extension, the one
//    declared first owns it ("xml" is "public.xml").
//
// The table is built once; every call is thread-safe. Lookups cost one hash probe; conformance
// walks the (shallow) parent graph.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Result.h"
#include "platform/String.h"

namespace qv::platform {

inline constexpr StringView kUTTypeItem = u"public.item";
inline constexpr StringView kUTTypeContent = u"public.content";
inline constexpr StringView kUTTypeCompositeContent = u"public.composite-content";
inline constexpr StringView kUTTypeData = u"public.data";
inline constexpr StringView kUTTypeDirectory = u"public.directory";
inline constexpr StringView kUTTypeFolder = u"public.folder";
inline constexpr StringView kUTTypePackage = u"com.apple.package";
inline constexpr StringView kUTTypeText = u"public.text";
inline constexpr StringView kUTTypePlainText = u"public.plain-text";
inline constexpr StringView kUTTypeUTF8PlainText = u"public.utf8-plain-text";
inline constexpr StringView kUTTypeUTF16PlainText = u"public.utf16-plain-text";
inline constexpr StringView kUTTypeUTF16ExternalPlainText = u"public.utf16-external-plain-text";
inline constexpr StringView kUTTypeRTF = u"public.rtf";
inline constexpr StringView kUTTypeRTFD = u"com.apple.rtfd";
inline constexpr StringView kUTTypeHTML = u"public.html";
inline constexpr StringView kUTTypeXML = u"public.xml";
inline constexpr StringView kUTTypeWebArchive = u"com.apple.webarchive";
inline constexpr StringView kUTTypePropertyList = u"com.apple.property-list";

class TypeRegistry {
 public:
  static bool isDeclared(StringView type);
  static bool conformsTo(StringView type, StringView parent);
  // True for the folder types that are one document: those conforming to "com.apple.package".
  static bool isPackage(StringView type);

  // The type of the file or folder at `path` (symbolic links followed):
  //  - a folder: the type its extension names when that type is a folder or either form (a `.rtfd`
  //    folder is "com.apple.rtfd"), else "public.folder";
  //  - a regular file: the type its extension names when that type is a file or either form, else
  //    what its first 64 KiB look like: "{\rtf" is RTF, "bplist00" a property list, "<?xml" XML,
  //    "<!DOCTYPE html" or "<html" (after a byte-order mark and white space, any case) HTML, a
  //    UTF-16 byte-order mark or well-formed UTF-8 without NUL bytes plain text, anything else
  //    (an unreadable file too) "public.data";
  //  - anything else (a socket, a device): "public.item", without reading it.
  // An error when nothing is at the path or it cannot be examined.
  static Result<String> typeOfFile(const std::filesystem::path& path);

  // The declared type that owns the extension (given without its dot) for a folder or a regular
  // file; nullopt when there is none.
  static std::optional<String> typeForFilenameExtension(StringView extension, bool isDirectory);
  // Parameters are matched after normalising case and spaces ("text/plain; charset=UTF-8" is
  // public.utf8-plain-text); when the full form is not declared, the type/subtype alone decides
  // ("text/plain;charset=iso-8859-1" is public.plain-text).
  static std::optional<String> typeForMIMEType(StringView mimeType);

  static std::optional<String> preferredFilenameExtension(StringView type);
  static std::vector<String> filenameExtensions(StringView type);
  static std::optional<String> preferredMIMEType(StringView type);

  // `types` reordered so that each type comes before every other type it conforms to. Otherwise the
  // given order stays: the first type that no remaining type conforms to comes next, so equal types
  // and types unrelated by conformance keep their order wherever conformance allows. Cost: cubic in
  // the number of types (callers sort short lists of readable or writable types).
  static std::vector<String> sortedSubtypesFirst(std::vector<String> types);
};

}  // namespace qv::platform
