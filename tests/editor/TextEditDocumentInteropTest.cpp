// RTF saved by a text document opens in another word processor: LibreOffice converts it to HTML
// with the styles, colours and links the editor gave it. Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "editor/document/QVTextEditDocument.h"
#include "helpers/QVPreferences.h"
#include "platform/ChildProcess.h"
#include "platform/FileIO.h"
#include "platform/TypeRegistry.h"
#include "support/TemporaryFolder.h"

namespace qv::editor {
namespace {

namespace fs = std::filesystem;
// A fixed path, so an installation elsewhere counts as missing and the test is skipped.
const fs::path kOffice = "/usr/bin/soffice";

// True when `word` follows some `marker` within a few hundred bytes.
bool marked(const std::string& html, const std::string& marker, const std::string& word) {
  // Tries each marker in turn, as an early one may be too far from the word while a later one is
  // near. The distance counts from the start of the marker. This tests nearness and does not parse
  // the HTML, so a closing tag in between is not noticed.
  for (size_t at = html.find(marker); at != std::string::npos; at = html.find(marker, at + 1)) {
    const size_t found = html.find(word, at + marker.size());
    if (found != std::string::npos && found - at < 300) return true;
  }
  return false;
}

TEST(TextEditDocumentInterop, LibreOfficeReadsTheStylesColoursAndLinksOfASavedDocument) {
  if (!fs::exists(kOffice)) GTEST_SKIP() << "LibreOffice is not installed";
  test::TemporaryFolder folder;
  Font plain = QVPreferences::defaultRichFont();
  Font bold = plain;
  bold.traits.bold = true;
  Font italic = plain;
  italic.traits.italic = true;
  AttributedString text;
  text.append(u"plain ", {{AttributeName::Font, plain}});
  text.append(u"boldword", {{AttributeName::Font, bold}});
  // Plain spaces between the styled words keep each style in a run of its own.
  text.append(u" ", {{AttributeName::Font, plain}});
  text.append(u"italicword", {{AttributeName::Font, italic}});
  text.append(u" ", {{AttributeName::Font, plain}});
  text.append(u"redword", {{AttributeName::Font, plain}, {AttributeName::Color, Color::rgb(1, 0, 0)}});
  text.append(u" ", {{AttributeName::Font, plain}});
  text.append(u"linkword", {{AttributeName::Font, plain}, {AttributeName::Link, Url{u"https://example.org/page"}}});

  QVTextEditDocument document{String(platform::kUTTypeRTF)};
  document.setTextStorage(text);
  const fs::path rtf = folder / "saved.rtf";
  ASSERT_TRUE(document.save(rtf, platform::kUTTypeRTF, SaveOperation::SaveAs).ok());

  platform::ChildProcess::Options options;
  // env takes the leading HOME=... as a variable for the program it starts, so LibreOffice keeps
  // its profile in the temporary folder and leaves the user's own alone.
  options.arguments = {"HOME=" + (folder / "home").string(), kOffice.string(), "--headless", "--convert-to", "html",
                       "--outdir", (folder / "out").string(), rtf.string()};
  options.timeLimit = std::chrono::seconds(90);
  const auto result = platform::ChildProcess::run("/usr/bin/env", options);
  ASSERT_TRUE(result.succeeded()) << result.output;
  // The converter names its output after the input, so saved.rtf gives saved.html. A file that
  // cannot be read becomes an empty string and fails the check below.
  std::string html = platform::readFile(folder / "out" / "saved.html").value_or("");
  // Tags and colour values may come in either case, so all is compared in lower case; the words
  // and the link above are lower case for that reason. The lambda takes unsigned char because
  // tolower is undefined for negative values.
  std::transform(html.begin(), html.end(), html.begin(), [](unsigned char c) { return std::tolower(c); });
  ASSERT_FALSE(html.empty());
  EXPECT_TRUE(marked(html, "<b>", "boldword")) << html;
  EXPECT_TRUE(marked(html, "<i>", "italicword")) << html;
  EXPECT_TRUE(marked(html, "color=\"#ff0000\"", "redword")) << html;
  EXPECT_TRUE(marked(html, "<a href=\"https://example.org/page\"", "linkword")) << html;
  // "plain" stands before the first bold word, so it can follow a "<b>" only if the bold spread
  // backwards over it.
  EXPECT_FALSE(marked(html, "<b>", "plain")) << html;
}

}  // namespace
}  // namespace qv::editor
