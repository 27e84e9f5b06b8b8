#include "platform/WordMlReader.h"

#include <gtest/gtest.h>

#include "platform/OfficeTesting.h"

namespace qv::platform {
namespace {

using testing::helvetica;

class WordMlReaderTest : public testing::OfficeTest {};

TEST_F(WordMlReaderTest, ReadsTextRunPropertiesLinksAndProperties) {
  const std::string file =
      "<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?>"
      "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\" "
      "xmlns:wx=\"http://schemas.microsoft.com/office/word/2003/auxHint\" "
      "xmlns:o=\"urn:schemas-microsoft-com:office:office\">"
      "<o:DocumentProperties><o:Title>T</o:Title><o:Author>A</o:Author><o:Keywords>k1, k2</o:Keywords>"
      "</o:DocumentProperties>"
      "<w:body><wx:sect><w:p><w:r><w:rPr><w:b w:val=\"on\"/></w:rPr><w:t>bold</w:t></w:r>"
      "<w:hlink w:dest=\"https://example.org/\"><w:r><w:t>link</w:t></w:r></w:hlink></w:p>"
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b w:val=\"off\"/><w:u w:val=\"single\"/>"
      "<w:sz w:val=\"20\"/></w:rPr><w:t>small</w:t></w:r></w:p>"
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr></wx:sect></w:body></w:wordDocument>";
  Result<RichTextDocument> read = WordMlReader::read(file);
  ASSERT_TRUE(read.ok()) << read.error().message;
  ParagraphStyle centred;
  centred.alignment = TextAlignment::Center;
  EXPECT_EQ(read->text,
            text({{u"bold", {{AttributeName::Font, helvetica(12, true)}}},
                  {u"link", with(plain(), AttributeName::Link, Url{u"https://example.org/"})},
                  {u"\n", plain()},
                  {u"small", {{AttributeName::Font, helvetica(10)},
                              {AttributeName::Underline, int64_t{1}},
                              {AttributeName::ParagraphStyle, centred}}}}));
  EXPECT_EQ(read->attributes.title, u"T");
  EXPECT_EQ(read->attributes.author, u"A");
  EXPECT_EQ(read->attributes.keywords, (std::vector<String>{u"k1", u"k2"}));
  EXPECT_EQ(read->attributes.paperSize, (Size{612, 792}));
}

TEST_F(WordMlReaderTest, RefusesWhatIsNotWordXml) {
  for (const char* bytes : {"", "<w:wordDocument", "<html><body/></html>",
                            "<wordDocument xmlns=\"urn:other\"><body/></wordDocument>"}) {
    EXPECT_FALSE(WordMlReader::read(bytes).ok()) << bytes;
  }
}

}  // namespace
}  // namespace qv::platform
