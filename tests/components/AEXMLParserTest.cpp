/*
 * Parses short literal XML documents and checks the element tree that results: values, names,
 * attributes and children. Most tests go through the static AEXMLDocument::read, which yields a
 * Result holding a shared document or an error. The last test calls load on a document it already
 * owns, so the partly built tree stays reachable after a failure.
 */
#include "components/AEXMLParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv {
namespace {

// Records a failed read without ending the test, then hands back a fresh document from make() so
// that the pointer can still be dereferenced. Tests that expect a failure call AEXMLDocument::read
// directly.
std::shared_ptr<AEXMLDocument> read(std::string_view xml, AEXMLOptions options = {}) {
  Result<std::shared_ptr<AEXMLDocument>> document = AEXMLDocument::read(xml, options);
  EXPECT_TRUE(document.ok()) << xml << ": " << (document.ok() ? "" : document.error().message);
  return document.ok() ? *document : AEXMLDocument::make();
}

TEST(AEXMLParser, GivesTextOnlyToTheMostRecentElement) {
  const auto document = read("<a>\n  <b> x </b>\n</a>");
  EXPECT_EQ(document->root()->value(), u"\n  ");  // not trimmed: a has a child
  EXPECT_EQ(document->root()->childNamed(u"b")->value(), u"x");

  AEXMLOptions untrimmed;
  untrimmed.parserSettings.shouldTrimWhitespace = false;
  EXPECT_EQ(read("<a>\n  <b> x </b>\n</a>", untrimmed)->root()->childNamed(u"b")->value(), u" x ");

  // Once b has started, a no longer collects text: y is neither appended to x nor given to b,
  // which is already closed.
  const auto mixed = read("<a>x<b/>y</a>");
  EXPECT_EQ(mixed->root()->value(), u"x");
  EXPECT_EQ(mixed->root()->childNamed(u"b")->value(), std::nullopt);

  // No text at all gives no value, while text that trims to nothing gives an empty string.
  EXPECT_EQ(read("<a></a>")->root()->value(), std::nullopt);
  EXPECT_EQ(read("<a> </a>")->root()->value(), u"");
  // Trimming also removes a no-break space and a line separator, not just ASCII white space.
  EXPECT_EQ(read("<a>\u00a0x\u2028</a>")->root()->value(), u"x");
}

TEST(AEXMLParser, ResolvesEntitiesAndIgnoresCdataAndComments) {
  const auto document = read(
      "<!DOCTYPE a [<!ENTITY who \"world\">]>"
      "<a k=\"&amp;&lt;&who;\"><b>1 &amp; 2 &#233; &who;</b><c><![CDATA[raw]]><!-- note --></c></a>");
  const auto root = document->root();
  EXPECT_EQ(root->attributes().at(u"k"), u"&<world");
  EXPECT_EQ(root->childNamed(u"b")->value(), u"1 & 2 \u00e9 world");
  EXPECT_EQ(root->childNamed(u"c")->value(), std::nullopt);
}

TEST(AEXMLParser, ReportsNamesWithOrWithoutNamespacePrefixes) {
  const std::string_view xml = "<x:a xmlns:x=\"urn:x\" x:k=\"v\"><x:b/></x:a>";
  const auto qualified = read(xml);
  EXPECT_EQ(qualified->root()->name(), u"x:a");
  EXPECT_EQ(qualified->root()->attributes(), (AEXMLElement::Attributes{{u"x:k", u"v"}, {u"xmlns:x", u"urn:x"}}));

  AEXMLOptions namespaces;
  // Element names then lose their prefix and the xmlns declaration leaves the attributes, but
  // attribute names keep theirs: x:k stays x:k.
  namespaces.parserSettings.shouldProcessNamespaces = true;
  const auto local = read(xml, namespaces);
  EXPECT_EQ(local->root()->name(), u"a");
  EXPECT_EQ(local->root()->children().front()->name(), u"b");
  EXPECT_EQ(local->root()->attributes(), (AEXMLElement::Attributes{{u"x:k", u"v"}}));
}

TEST(AEXMLParser, LoadsExternalEntitiesOnlyWhenAsked) {
  const std::filesystem::path secret = std::filesystem::temp_directory_path() / "qv-xml-secret.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before either
  // read. The first read's [] therefore means that the entity was skipped, not that the file was
  // absent.
  std::ofstream(secret) << "secret";
  const std::string xml = "<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + secret.string() + "\">]><a>[&e;]</a>";
  EXPECT_EQ(read(xml)->root()->value(), u"[]");

  AEXMLOptions resolving;
  resolving.parserSettings.shouldResolveExternalEntities = true;
  EXPECT_EQ(read(xml, resolving)->root()->value(), u"[secret]");

  const std::string network = "<!DOCTYPE a [<!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">]><a>[&e;]</a>";
  Result<std::shared_ptr<AEXMLDocument>> fetched = AEXMLDocument::read(network, resolving);
  // Both a refusal and an empty entity are accepted for a network address; text between the
  // brackets is not.
  EXPECT_TRUE(!fetched.ok() || (*fetched)->root()->value() == u"[]");
  std::filesystem::remove(secret);
}

TEST(AEXMLParser, RefusesAnEntityExpansionBomb) {
  std::string xml = "<!DOCTYPE a [<!ENTITY e0 \"xxxxxxxxxx\">";
  // Each entity repeats the one before it ten times, so e9 stands for 10 * 10^9 = 10^10 characters
  // although the document is under a kilobyte.
  for (int i = 1; i < 10; ++i) {
    const std::string previous = "&e" + std::to_string(i - 1) + ";";
    xml += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) xml += previous;
    xml += "\">";
  }
  xml += "]><a>&e9;</a>";
  EXPECT_FALSE(AEXMLDocument::read(xml).ok());
}

TEST(AEXMLParser, KeepsWhatItBuiltBeforeAFailure) {
  const auto document = AEXMLDocument::make();
  const Result<void> loaded = document->load("<a><b>x</b><c>");
  ASSERT_FALSE(loaded.ok());
  EXPECT_TRUE(loaded.error().message.starts_with("XML error at line 1: ")) << loaded.error().message;
  // b was closed before the input ended, so it keeps its value although c and a are still open.
  EXPECT_EQ(document->root()->childNamed(u"b")->value(), u"x");
  EXPECT_FALSE(AEXMLDocument::read("").ok());
}

}  // namespace
}  // namespace qv
