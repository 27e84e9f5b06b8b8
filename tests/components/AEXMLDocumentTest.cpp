/*
 * Covers the document around an XML tree: its header line, its root, loading and decoding. A
 * document is itself an element whose children include the root, and writing it gives the header
 * followed by the root alone.
 */
#include "components/AEXMLDocument.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

const platform::TextEncoding& latin1() { return *platform::TextEncodings::withNumber(platform::TextEncodings::ISOLatin1); }

TEST(AEXMLDocument, WritesTheDeclarationAndTheRootOnly) {
  const auto document = AEXMLDocument::make(AEXMLElement::make(u"a"));
  // A second top-level child is accepted into the tree but left out of both texts below.
  document->addChild(u"second");
  EXPECT_EQ(document->xmlText(), u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n<a />");
  EXPECT_EQ(document->compactXmlText(), u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><a />");
  EXPECT_EQ(document->name(), u"AEXMLDocument");
}

TEST(AEXMLDocument, WritesTheVersionWithAFraction) {
  // A whole number keeps one decimal, so 2 is written as "2.0".
  const std::pair<double, String> cases[] = {{1.0, u"1.0"}, {1.1, u"1.1"}, {2, u"2.0"}};
  for (const auto& [version, text] : cases) {
    AEXMLOptions::DocumentHeader header;
    header.version = version;
    EXPECT_EQ(header.headerText(), u"<?xml version=\"" + text + u"\" encoding=\"utf-8\" standalone=\"no\"?>");
  }
}

TEST(AEXMLDocument, AnEmptyDocumentHasAnErrorRoot) {
  const auto document = AEXMLDocument::make();
  // The root is never null: an error element stands in for it, and is also what gets written.
  EXPECT_EQ(document->root()->error(), AEXMLError::rootElementMissing);
  EXPECT_EQ(document->root()->name(), u"Error");
  EXPECT_TRUE(document->xmlText().ends_with(u"?>\n<Error />"));
}

TEST(AEXMLDocument, LoadingReplacesTheChildren) {
  const auto document = *AEXMLDocument::read(std::string_view("<a/>"));
  ASSERT_TRUE(document->load("<b/>").ok());
  ASSERT_EQ(document->children().size(), 1u);
  EXPECT_EQ(document->root()->name(), u"b");
  EXPECT_EQ(document->root()->parent(), document);
}

TEST(AEXMLDocument, ReadsATextInAnEncoding) {
  const auto latin = AEXMLDocument::read(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\u00e9</a>", latin1());
  ASSERT_TRUE(latin.ok());
  EXPECT_EQ((*latin)->root()->value(), u"\u00e9");
  // The text is first turned into bytes of the given encoding. ISO Latin 1 has no euro sign, so
  // the read fails before any element is built.
  EXPECT_FALSE(AEXMLDocument::read(u"<a>\u20ac</a>", latin1()).ok());
}

}  // namespace
}  // namespace qv
