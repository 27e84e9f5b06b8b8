/*
 * Checks the static lookups of TypeRegistry with tables: a row holds an input and the expected
 * answer, and one loop compares them all. The tests on bare identifiers, MIME types and extensions
 * use no files. The tests on the TypeOfFileTest fixture get a fresh temporary folder, and their
 * rows or loops create the files that the lookup then examines. A lookup that may find nothing
 * gives an optional, while the file lookup gives a Result that holds either a type or an error.
 */
#include "platform/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FileIO.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

// A type conforms to itself and to whatever it reaches by going up through parents, over more than
// one step if need be. UTF-8 plain text reaches plain text, then text, and also item, but plain
// text does not reach down to UTF-8 plain text.
TEST(TypeRegistry, ConformsAlongTheParentsOnly) {
  const struct {
    StringView type;
    StringView parent;
    bool conforms;
  } cases[] = {
      {kUTTypeText, kUTTypeText, true},
      {kUTTypeUTF8PlainText, kUTTypePlainText, true},
      {kUTTypeUTF8PlainText, kUTTypeText, true},
      {kUTTypeUTF8PlainText, kUTTypeItem, true},
      {kUTTypeUTF16ExternalPlainText, kUTTypePlainText, true},
      {kUTTypePlainText, kUTTypeUTF8PlainText, false},
      {u"net.daringfireball.markdown", kUTTypePlainText, true},
      {kUTTypeHTML, kUTTypeText, true},
      {kUTTypeHTML, kUTTypePlainText, false},
      {kUTTypeXML, kUTTypeText, true},
      // Rich text is text, never plain text: callers test rich types first.
      {kUTTypeRTF, kUTTypeText, true},
      {kUTTypeRTF, kUTTypePlainText, false},
      {kUTTypeRTFD, kUTTypePackage, true},
      {kUTTypeRTFD, kUTTypeCompositeContent, true},
      {kUTTypeRTFD, kUTTypeText, false},
      {kUTTypeRTFD, kUTTypeRTF, false},
      {u"com.microsoft.word.doc", kUTTypeCompositeContent, true},
      {u"org.openxmlformats.wordprocessingml.document", kUTTypeCompositeContent, true},
      {u"org.oasis-open.opendocument.text", kUTTypeCompositeContent, true},
      {u"com.microsoft.word.wordml", kUTTypeXML, true},
      {u"com.apple.traditional-mac-plain-text", kUTTypePlainText, true},
      {kUTTypeFolder, kUTTypeDirectory, true},
      {kUTTypeFolder, kUTTypeData, false},
      // The system's own types conform to none of each other.
      {u"com.ostrevan.quorvane.qv9cleaner", kUTTypeData, true},
      {u"com.ostrevan.quorvane.qv9cleaner", u"com.ostrevan.quorvane.qv8cleaner", false},
      {u"com.ostrevan.quorvane.qv9database", kUTTypePackage, true},
      {u"com.ostrevan.quorvane.database6", u"com.ostrevan.quorvane.database", false},
      // Identifiers are exact; an undeclared type is only itself.
      {u"Public.Text", kUTTypeText, false},
      {u"org.example.unknown", u"org.example.unknown", true},
      {u"org.example.unknown", kUTTypeItem, false},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the message names the pair because
  // all rows share this one check.
  for (const auto& row : cases) {
    EXPECT_EQ(TypeRegistry::conformsTo(row.type, row.parent), row.conforms)
        << toUtf8(row.type) << " -> " << toUtf8(row.parent);
  }
  // Being a package is a matter of the type, not of being a folder on disk. The plain folder type
  // is no package, and neither is database6, although a folder may carry its extension.
  EXPECT_TRUE(TypeRegistry::isPackage(kUTTypeRTFD));
  EXPECT_TRUE(TypeRegistry::isPackage(u"com.ostrevan.quorvane.qv8database"));
  EXPECT_FALSE(TypeRegistry::isPackage(kUTTypeFolder));
  EXPECT_FALSE(TypeRegistry::isPackage(u"com.ostrevan.quorvane.database6"));
  // An undeclared type still conforms to itself, as the table shows, so conformsTo cannot tell
  // whether a type is known. That question needs isDeclared.
  EXPECT_FALSE(TypeRegistry::isDeclared(u"org.example.unknown"));
  EXPECT_TRUE(TypeRegistry::isDeclared(u"com.ostrevan.quorvane.???"));
}

// Helpers return the path they have just made, so a table row can create its file inside its own
// initializer.
class TypeOfFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "qv-types-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // The write gives back an error that tests true on failure, hence EXPECT_FALSE. ASSERT cannot be
  // used here because it returns without a value, which a function that returns a path does not
  // allow.
  fs::path file(const std::string& name, std::string_view bytes) {
    EXPECT_FALSE(writeFileAtomically(root_ / name, bytes));
    return root_ / name;
  }
  fs::path folder(const std::string& name) {
    fs::create_directories(root_ / name);
    return root_ / name;
  }
  // Turns a failed lookup into a string that starts with "error: ", so that a row's comparison
  // fails and prints the reason. No expected type starts that way.
  static String typeOf(const fs::path& path) {
    Result<String> type = TypeRegistry::typeOfFile(path);
    return type ? type.value() : u"error: " + fromUtf8(type.error().message);
  }

  fs::path root_;
};

// An extension decides only when its type fits the form of the item, a file or a folder. Otherwise
// a folder is just a folder and a file is judged by its bytes: data.quorvane9data is a file with a
// package's extension, so its opening {\rtf1 makes it RTF.
TEST_F(TypeOfFileTest, NamesFilesByExtensionAndFoldersByForm) {
  // The rows are initialised from top to bottom, so folder("doc.rtfd") has made the folder before
  // the next row names it again with a trailing slash. Keep those two in this order.
  const struct {
    fs::path path;
    StringView type;
  } cases[] = {
      {file("a.txt", "x"), kUTTypePlainText},
      {file("B.RTF", "not rtf at all"), kUTTypeRTF},  // the extension wins over the content
      {file("c.Html", ""), kUTTypeHTML},
      {file("d.md", "#"), u"net.daringfireball.markdown"},
      {file("e.xml", "<a/>"), kUTTypeXML},
      {file("f.docx", "PK"), u"org.openxmlformats.wordprocessingml.document"},
      {file("Tidy.quorvane9cleaner", "bplist00"), u"com.ostrevan.quorvane.qv9cleaner"},
      {file("old.CCLEANER", "x"), u"com.ostrevan.quorvane.ccleaner"},
      {file("six.qvdatabase", "x"), u"com.ostrevan.quorvane.database6"},
      {folder("doc.rtfd"), kUTTypeRTFD},
      {root_ / "doc.rtfd/", kUTTypeRTFD},
      {folder("quorvane9.quorvane9data"), u"com.ostrevan.quorvane.qv9database"},
      {folder("quorvane8.QUORVANE8DATA"), u"com.ostrevan.quorvane.qv8database"},
      {folder("quorvane7.quorvanedata"), u"com.ostrevan.quorvane.database"},
      {folder("quorvane6.qvDatabase"), u"com.ostrevan.quorvane.database6"},  // a folder or a file
      {folder("plain folder"), kUTTypeFolder},
      {folder("notes.txt"), kUTTypeFolder},        // a file type's extension on a folder
      {file("flat.rtfd", "hello"), kUTTypePlainText},  // a package's extension on a file: sniffed
      {file("data.quorvane9data", "{\\rtf1}"), kUTTypeRTF},
  };
  // The whole table is built before the first lookup, so all its files exist side by side in one
  // folder and need different names.
  for (const auto& row : cases) EXPECT_EQ(typeOf(row.path), row.type) << row.path;
}

TEST_F(TypeOfFileTest, SniffsTheContentOfUnknownExtensions) {
  // The bytes are a std::string because some rows contain zero bytes. Those rows pass the length,
  // as in std::string("a\0b", 3), since a bare literal would end at the first zero.
  const struct {
    std::string bytes;
    StringView type;
  } cases[] = {
      {"{\\rtf1\\ansi hello}", kUTTypeRTF},
      {"bplist00\xd1\x01\x02", kUTTypePropertyList},
      {"<?xml version=\"1.0\"?><plist/>", kUTTypeXML},
      {"\xEF\xBB\xBF\n  <!DOCTYPE HTML><p>x", kUTTypeHTML},
      {"<HTML><body>x", kUTTypeHTML},
      {"<p>a fragment is text</p>", kUTTypePlainText},
      {"caf\xC3\xA9 \xE2\x82\xAC", kUTTypePlainText},
      {"", kUTTypePlainText},
      {std::string("\xFF\xFEh\0i\0", 6), kUTTypePlainText},
      {"caf\xE9", kUTTypeData},  // Latin-1, not UTF-8
      {std::string("a\0b", 3), kUTTypeData},
  };
  // Numbers the rows so that no row reads a file written by another.
  int index = 0;
  for (const auto& row : cases) {
    // The same bytes are tried under a name with no extension and under one whose extension has no
    // type. Both must lead to sniffing and give the same answer.
    for (const std::string& name : {"sniffed" + std::to_string(index), "sniffed" + std::to_string(index) + ".unknownext"}) {
      EXPECT_EQ(typeOf(file(name, row.bytes)), row.type) << name;
    }
    ++index;
  }
  // UTF-8 cut off by the sniffed prefix still reads as text.
  std::string longText(64 * 1024 - 1, 'a');
  // The euro sign takes three bytes at offsets 65535 to 65537, so just one of them lies within the
  // first 64 KiB. A strict check of that prefix alone would see a broken sequence and answer data,
  // as for the Latin-1 row.
  EXPECT_EQ(typeOf(file("long", longText + "\xE2\x82\xAC")), kUTTypePlainText);
}

// The extension alone would suggest plain text, so this shows that the path has to exist before a
// type is given.
TEST_F(TypeOfFileTest, MissingPathIsAnError) {
  const Result<String> type = TypeRegistry::typeOfFile(root_ / "missing.txt");
  ASSERT_FALSE(type);
  // Looks just for the file name, which leaves the rest of the message free to change.
  EXPECT_NE(type.error().message.find("missing.txt"), std::string::npos);
}

// The two directions are not inverses: text/rtf and application/rtf both give RTF, but RTF gives
// back text/rtf. Letter case, spaces and quotes around the charset do not matter, and iso-8859-1,
// which has no type of its own here, falls back to plain text.
TEST(TypeRegistry, MapsMIMETypesBothWays) {
  const struct {
    StringView mimeType;
    std::optional<StringView> type;
  } toType[] = {
      {u"text/rtf", kUTTypeRTF},
      {u"application/rtf", kUTTypeRTF},
      {u"text/html", kUTTypeHTML},
      {u"text/plain", kUTTypePlainText},
      {u"text/plain;charset=utf-8", kUTTypeUTF8PlainText},
      {u"Text/Plain; Charset=\"UTF-8\"", kUTTypeUTF8PlainText},
      {u"text/plain;charset=utf-16", kUTTypeUTF16ExternalPlainText},
      {u"text/plain;charset=iso-8859-1", kUTTypePlainText},
      {u"application/xml", kUTTypeXML},
      {u"text/xml", kUTTypeXML},
      {u"application/vnd.oasis.opendocument.text", u"org.oasis-open.opendocument.text"},
      {u"application/x-com.ostrevan.private.actionatom8", u"com.ostrevan.private.actionatom8"},
      {u"image/png", std::nullopt},
      {u"", std::nullopt},
  };
  for (const auto& row : toType) {
    const std::optional<String> type = TypeRegistry::typeForMIMEType(row.mimeType);
    // The result owns its string while the table holds views, so it is viewed for the comparison.
    // Wrapping it in an optional keeps "no type" apart from an empty string.
    EXPECT_EQ(type ? std::optional<StringView>(*type) : std::nullopt, row.type) << toUtf8(row.mimeType);
  }
  // A known MIME type comes back in a single preferred spelling. No answer does not mean that the
  // type is undeclared, since the general text type has none either.
  const struct {
    StringView type;
    std::optional<StringView> mimeType;
  } toMIME[] = {
      {kUTTypeUTF8PlainText, u"text/plain;charset=utf-8"},
      {kUTTypePlainText, u"text/plain"},
      {kUTTypeRTF, u"text/rtf"},
      {kUTTypeHTML, u"text/html"},
      {u"com.microsoft.word.doc", u"application/msword"},
      {u"com.ostrevan.private.cclist", u"application/x-com.ostrevan.private.cclist"},
      {kUTTypeText, std::nullopt},
      {u"org.example.unknown", std::nullopt},
  };
  for (const auto& row : toMIME) {
    const std::optional<String> mimeType = TypeRegistry::preferredMIMEType(row.type);
    EXPECT_EQ(mimeType ? std::optional<StringView>(*mimeType) : std::nullopt, row.mimeType) << toUtf8(row.type);
  }
}

TEST(TypeRegistry, GivesPreferredExtensionsAndOwnersOfExtensions) {
  const struct {
    StringView type;
    std::optional<StringView> extension;
  } cases[] = {
      {kUTTypePlainText, u"txt"},
      {kUTTypeRTF, u"rtf"},
      {kUTTypeRTFD, u"rtfd"},
      {kUTTypeHTML, u"html"},
      {u"net.daringfireball.markdown", u"md"},
      {u"com.microsoft.word.wordml", u"xml"},
      {u"com.ostrevan.quorvane.qv9cleaner", u"quorvane9cleaner"},
      {u"com.ostrevan.quorvane.qv9library", u"quorvane9library"},
      {u"com.ostrevan.quorvane.qv9database", u"quorvane9data"},
      {u"com.ostrevan.quorvane.qv8cleaner", u"quorvane8cleaner"},
      {u"com.ostrevan.quorvane.qv8library", u"quorvane8library"},
      {u"com.ostrevan.quorvane.qv8database", u"quorvane8data"},
      {u"com.ostrevan.quorvane.qvcleaner", u"qvcleaner"},
      {u"com.ostrevan.quorvane.database", u"quorvanedata"},
      {u"com.ostrevan.quorvane.database6", u"qvDatabase"},
      {u"com.ostrevan.quorvane.ccleaner", u"ccleaner"},
      {u"com.ostrevan.quorvane.???", std::nullopt},
      {kUTTypeText, std::nullopt},
  };
  for (const auto& row : cases) {
    const std::optional<String> extension = TypeRegistry::preferredFilenameExtension(row.type);
    EXPECT_EQ(extension ? std::optional<StringView>(*extension) : std::nullopt, row.extension) << toUtf8(row.type);
  }
  // The order counts: the preferred extension comes first, so html here agrees with the HTML row
  // above.
  EXPECT_EQ(TypeRegistry::filenameExtensions(kUTTypeHTML), (std::vector<String>{u"html", u"htm"}));
  EXPECT_EQ(TypeRegistry::typeForFilenameExtension(u"XML", false), String(kUTTypeXML));  // declared before WordML
  // The second argument says whether the item is a folder. RTFD is a package, so it owns rtfd for
  // folders, and for files nobody does.
  EXPECT_EQ(TypeRegistry::typeForFilenameExtension(u"rtfd", true), String(kUTTypeRTFD));
  EXPECT_EQ(TypeRegistry::typeForFilenameExtension(u"rtfd", false), std::nullopt);
  // This extension also answers for a file, because database6 can be either a file or a folder.
  EXPECT_EQ(TypeRegistry::typeForFilenameExtension(u"qvDatabase", false), u"com.ostrevan.quorvane.database6");
  EXPECT_EQ(TypeRegistry::typeForFilenameExtension(u"", false), std::nullopt);
}

// A type moves back only behind its own subtypes, and the rest keep their order. In the first case
// text goes behind rtf, plain-text and html, while rtfd, which is unrelated to text, stays between
// its neighbours. In the third, the first xml moves just behind wordml, and the duplicate xml
// stays last instead of being merged.
TEST(TypeRegistry, SortsSubtypesBeforeTheirSupertypes) {
  const struct {
    std::vector<String> types;
    std::vector<String> sorted;
  } cases[] = {
      {{u"public.text", u"public.rtf", u"public.plain-text", u"com.apple.rtfd", u"public.html"},
       {u"public.rtf", u"public.plain-text", u"com.apple.rtfd", u"public.html", u"public.text"}},
      {{u"public.text", u"public.plain-text", u"public.utf8-plain-text"},
       {u"public.utf8-plain-text", u"public.plain-text", u"public.text"}},
      {{u"public.xml", u"com.microsoft.word.wordml", u"org.example.unknown", u"public.xml"},
       {u"com.microsoft.word.wordml", u"public.xml", u"org.example.unknown", u"public.xml"}},
      {{}, {}},
  };
  for (const auto& row : cases) EXPECT_EQ(TypeRegistry::sortedSubtypesFirst(row.types), row.sorted);
}

}  // namespace
}  // namespace qv::platform
