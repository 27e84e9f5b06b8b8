// What the tests against LibreOffice share: a private profile folder, a conversion by the headless
// office, and a loose test of its HTML. Tests of this fixture are skipped where LibreOffice is not
// installed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/CaseMapping.h"
#include "platform/ChildProcess.h"
#include "platform/FileIO.h"
#include "platform/RtfTesting.h"

namespace qv::platform::testing {

namespace fs = std::filesystem;

inline const fs::path kOffice = "/usr/bin/soffice";

// True when `word` follows some `marker` within a few hundred bytes: the loose test of an HTML
// element that carries a property around a word.
inline bool marked(const std::string& html, const std::string& marker, const std::string& word) {
  for (size_t at = html.find(marker); at != std::string::npos; at = html.find(marker, at + 1)) {
    size_t found = html.find(word, at + marker.size());
    if (found != std::string::npos && found - at < 300) return true;
  }
  return false;
}

class LibreOfficeTest : public RtfTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kOffice)) GTEST_SKIP() << "LibreOffice is not installed";
    RtfTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "qv-interop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    if (!root_.empty()) fs::remove_all(root_);
    RtfTest::TearDown();
  }

  // `input` converted by LibreOffice to `format` (an extension, with its filter after a colon
  // where the extension leaves the choice open); empty when the conversion failed.
  std::string convert(const std::string& name, const std::string& input, const std::string& format,
                      const std::vector<std::string>& filter = {}) {
    std::ofstream(root_ / name, std::ios::binary) << input;
    ChildProcess::Options options;
    options.arguments = {"HOME=" + (root_ / "home").string(), kOffice.string(), "--headless"};
    options.arguments.insert(options.arguments.end(), filter.begin(), filter.end());
    options.arguments.insert(options.arguments.end(),
                             {"--convert-to", format, "--outdir", (root_ / "out").string(), (root_ / name).string()});
    options.timeLimit = std::chrono::seconds(90);
    ChildProcess::Result result = ChildProcess::run("/usr/bin/env", options);
    EXPECT_TRUE(result.succeeded()) << result.output;
    const std::string extension = format.substr(0, format.find(':'));
    return readFile(root_ / "out" / (fs::path(name).stem().string() + "." + extension)).value_or("");
  }

  // Words that each carry one property: bold, italic, red, a link, a yellow background; and a
  // centred paragraph.
  static AttributedString markedWords() {
    ParagraphStyle centred;
    centred.alignment = TextAlignment::Center;
    return text({
        {u"plain ", plain()},
        {u"boldword", {{AttributeName::Font, helvetica(12, true)}}},
        {u" ", plain()},
        {u"italicword", {{AttributeName::Font, helvetica(12, false, true)}}},
        {u" ", plain()},
        {u"redword", with(plain(), AttributeName::Color, Color::rgb(1, 0, 0))},
        {u" ", plain()},
        {u"linkword", with(plain(), AttributeName::Link, Url{u"https://example.org/page"})},
        {u" ", plain()},
        {u"markedword", with(plain(), AttributeName::BackgroundColor, Color::rgb(1, 1, 0))},
        {u"\n", plain()},
        {u"centredword", with(plain(), AttributeName::ParagraphStyle, centred)},
    });
  }

  // LibreOffice's HTML of markedWords() shows each property on its word.
  static void expectMarkedWords(const std::string& theirHtml) {
    const std::string html = toUtf8(lowercase(fromUtf8(theirHtml)));
    ASSERT_FALSE(html.empty());
    EXPECT_TRUE(marked(html, "<b>", "boldword")) << html;
    EXPECT_TRUE(marked(html, "<i>", "italicword")) << html;
    EXPECT_TRUE(marked(html, "color=\"#ff0000\"", "redword")) << html;
    EXPECT_TRUE(marked(html, "<a href=\"https://example.org/page\"", "linkword")) << html;
    EXPECT_TRUE(marked(html, "background: #ffff00", "markedword")) << html;
    EXPECT_TRUE(marked(html, "align=\"center\"", "centredword")) << html;
    EXPECT_FALSE(marked(html, "align=\"center\"", "plain")) << html;
  }

  // HTML whose words carry the properties of markedWords(), for LibreOffice to convert.
  static std::string theirMarkedWords() {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>"
           "<p>plain <b>bold</b> <i>italic</i> <font color=\"#ff0000\">red</font> "
           "<a href=\"https://example.org/page\">link</a> \xC3\xA9t\xC3\xA9 "
           "<span style=\"background: #ffff00\">marked</span></p>"
           "<p align=\"center\">centred</p></body></html>";
  }

  // Where `word` starts in `read`; a failure, and 0, where it is not found.
  static int64_t wordAt(const AttributedString& read, StringView word) {
    size_t found = read.string().find(word);
    EXPECT_NE(found, String::npos) << toUtf8(word) << " in " << toUtf8(read.string());
    return found == String::npos ? 0 : static_cast<int64_t>(found);
  }
  static Font fontOfWord(const AttributedString& read, StringView word) {
    return std::get<Font>(*read.attribute(AttributeName::Font, wordAt(read, word)));
  }

  // What we read of LibreOffice's conversion of theirMarkedWords() shows each property on its word.
  static void expectReadMarkedWords(const AttributedString& read) {
    const String& characters = read.string();
    auto at = [&](StringView word) { return wordAt(read, word); };
    auto font = [&](StringView word) { return fontOfWord(read, word); };

    EXPECT_NE(characters.find(u"plain bold italic red link \u00E9t\u00E9 marked\ncentred"), String::npos)
        << toUtf8(characters);
    EXPECT_FALSE(font(u"plain").traits.bold);
    EXPECT_TRUE(font(u"bold").traits.bold);
    EXPECT_TRUE(font(u"italic").traits.italic);
    EXPECT_FALSE(font(u"italic").traits.bold);
    const AttributeValue* red = read.attribute(AttributeName::Color, at(u"red"));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(std::get<Color>(*red), Color::rgb(1, 0, 0));
    const AttributeValue* marked = read.attribute(AttributeName::BackgroundColor, at(u"marked"));
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(std::get<Color>(*marked), Color::rgb(1, 1, 0));
    const AttributeValue* link = read.attribute(AttributeName::Link, at(u"link"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(std::get<Url>(*link), Url{u"https://example.org/page"});
    EXPECT_EQ(read.attribute(AttributeName::Link, at(u"red")), nullptr);
    const AttributeValue* centred = read.attribute(AttributeName::ParagraphStyle, at(u"centred"));
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(std::get<ParagraphStyle>(*centred).alignment, TextAlignment::Center);
    const AttributeValue* first = read.attribute(AttributeName::ParagraphStyle, at(u"plain"));
    EXPECT_TRUE(first == nullptr || std::get<ParagraphStyle>(*first).alignment != TextAlignment::Center);
  }

  fs::path root_;
};

}  // namespace qv::platform::testing
