// The preview window, driven offscreen on the QTextBrowser engine (the WebEngine window is checked
// on a virtual display by WebEngineWindowTest).
#include "app/MarkdownPreviewController.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextLayout>
#include <filesystem>

#include "platform/Log.h"
#include "platform/ResourceDirectory.h"
#include "support/Screenshot.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

// Feeds HTML and templates to the preview controller and reads the outcome from the source view,
// the web view's address and the style popup. The fixture pairs the program's own resource folder
// with a temporary support folder, so user style sheets come just from what write() puts there.
// SetUp fills folders_ after the fixture is constructed, so a controller has to be built in a test
// body, once both paths are known. The closing test takes another way in: MarkdownAction hands
// Markdown text to a presenter, and the result is looked up in the shared window.
class MarkdownPreviewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(support_.isValid());
    folders_ = {platform::resourceDirectory(), fs::path(support_.path().toStdString())};
  }
  // Parent folders are made first because QFile creates a file but not its directory. A failed
  // open leaves this helper and marks the test failed, yet the calling test goes on running.
  void write(const fs::path& path, const QByteArray& contents) {
    fs::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }

  QTemporaryDir support_;
  MarkdownPreviewController::Folders folders_;
};

TEST_F(MarkdownPreviewControllerTest, ShowsOnlyTheLastPreviewInTheTemplateWithItsSourceColoured) {
  MarkdownPreviewController controller(folders_, {}, WebPageView::Engine::TextBrowser);
  controller.setHTMLString("<p>first</p>");
  controller.setHTMLString("<h1>Title</h1>\n<p>Some <a href=\"https://example.org/\">linked</a> text.</p>");
  const QString source = controller.sourceTextView().toPlainText();
  EXPECT_FALSE(source.contains("first"));
  EXPECT_TRUE(source.contains("<h1>Title</h1>"));
  EXPECT_TRUE(source.contains("href=\"Default.css\""));
  // Looks for the common start of the placeholder names, so one check covers an unfilled style
  // sheet slot as well as an unfilled results slot.
  EXPECT_FALSE(source.contains("{markdown_"));
  // The page's relative style sheet resolves to the built-in default.
  EXPECT_EQ(controller.webView().currentUrl(),
            QUrl::fromLocalFile(QString::fromStdString((folders_.resources / "CSSTemplates" / "Default.css").string())));
  // Colours are display-only: the text itself carries none, only the Courier 14 font.
  QTextDocument* document = controller.sourceTextView().document();
  // Highlighting sits in the block layout, where a range's start counts from the beginning of its
  // block; the offset into the whole text is therefore reduced by block.position(). A range must
  // cover the piece exactly: "<h1>" needs one of length 4 starting at its "<", and a longer range
  // over the same characters does not count. The first occurrence of the piece is the one
  // examined.
  auto colourOf = [&](const QString& piece) {
    const int at = static_cast<int>(source.indexOf(piece));
    const QTextBlock block = document->findBlock(at);
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      if (range.start == at - block.position() && range.length == piece.size()) return range.format.foreground().color();
    }
    return QColor();
  };
  EXPECT_EQ(colourOf("<h1>"), QColor(Qt::blue));
  EXPECT_EQ(colourOf("\"utf-8\""), QColor(Qt::red));
  EXPECT_EQ(colourOf("\"https://example.org/\""), QColor(Qt::red));
  // An invalid QColor is the lambda's answer when no range matches, so this expects the heading's
  // text to have no colour run of its own.
  EXPECT_EQ(colourOf("Title"), QColor());
  QTextCursor cursor(controller.sourceTextView().document());
  // charFormat() describes the character before the cursor, so position 1 reads the first
  // character of the source.
  cursor.setPosition(1);
  EXPECT_EQ(cursor.charFormat().font().pointSize(), 14);
  EXPECT_EQ(cursor.charFormat().font().family(), "Courier");
  EXPECT_FALSE(cursor.charFormat().hasProperty(QTextFormat::ForegroundBrush));
  controller.templatePopupButton().setCurrentIndex(0);
  saveScreenshot(controller, "MarkdownPreviewController", QSize(900, 520));
}

TEST_F(MarkdownPreviewControllerTest, ListsTheUsersStyleSheetsAfterASeparator) {
  for (const char* name : {"b.css", "A.css", "c.css"}) write(folders_.applicationSupport / "CSSTemplates" / name, "");
  MarkdownPreviewController controller(folders_, {}, WebPageView::Engine::TextBrowser);
  controller.menuNeedsUpdate();
  QStringList items;
  for (int i = 0; i < controller.templatePopupButton().count(); ++i) {
    // QComboBox has no call that tells whether a row is a separator; it marks such rows with
    // "separator" in the accessible description role. Mapping them to "-" lets the whole popup be
    // compared as one list.
    items << (controller.templatePopupButton().itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator"
                  ? QString("-")
                  : controller.templatePopupButton().itemText(i));
  }
  // The built-in names come from the controller, so adding a bundled style sheet does not break
  // the test; just "Default" at the front is fixed.
  QStringList expected = controller.arrayOfBuiltInCSS();
  EXPECT_EQ(expected.front(), "Default");
  expected << "-" << "A.css" << "b.css" << "c.css";
  EXPECT_EQ(items, expected);
}

TEST_F(MarkdownPreviewControllerTest, AMissingTemplateKeepsThePreviousPage) {
  MarkdownPreviewController controller(folders_, {}, WebPageView::Engine::TextBrowser);
  controller.setHTMLString("<p>kept</p>");
  platform::Log::Capture log;
  // The new HTML is handed over before the load that fails, so finding "kept" afterwards shows
  // that neither call rewrote the source view.
  controller.setMarkdownHTML("<p>new</p>");
  controller.updateWithTemplateURL(QUrl::fromLocalFile(support_.path() + "/missing.html"), std::nullopt);
  EXPECT_TRUE(controller.sourceTextView().toPlainText().contains("kept"));
  ASSERT_EQ(log.systemLines().size(), 1u);
  // rfind with position 0 can match at the very start or not at all, which makes this a
  // starts-with test.
  EXPECT_EQ(log.systemLines()[0].rfind("Error loading template: ", 0), 0u) << log.systemLines()[0];
}

TEST_F(MarkdownPreviewControllerTest, ClickedLinksOpenInTheBrowserAndThePageReadsOnlyItsStyleSheets) {
  QList<QUrl> opened;
  MarkdownPreviewController controller(folders_, [&](const QUrl& url) { opened << url; },
                                       WebPageView::Engine::TextBrowser);
  controller.setHTMLString("<p>x</p>");
  const QUrl page = controller.webView().currentUrl();
  EXPECT_FALSE(controller.webView().navigate(QUrl("https://example.org/"), NavigationKind::LinkClicked));
  // A clicked file link is refused like the web link above, but it does not reach the opener
  // either: the list below holds one address after two clicks.
  EXPECT_FALSE(controller.webView().navigate(QUrl::fromLocalFile("/etc/passwd"), NavigationKind::LinkClicked));
  EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.org/")});
  EXPECT_EQ(controller.webView().currentUrl(), page);
  // The page reads its style sheet, and no other file.
  write(fs::path(support_.path().toStdString()) / "outside.css", "p { color: red }");
  auto* browser = controller.webView().findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->loadResource(QTextDocument::StyleSheetResource, QUrl("Default.css")).isValid());
  // The file was written above and exists, so an invalid result means the read was refused, not
  // that nothing was found.
  EXPECT_FALSE(browser->loadResource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(support_.path() + "/outside.css"))
                   .isValid());
}

}  // namespace
}  // namespace qv::app

namespace qv::app {
namespace {

TEST(MarkdownPreviewWindowPresenter, ShowsTheMarkdownActionsPreviewInTheSharedWindow) {
  // shared() takes no engine argument, so the engine is chosen through the environment, before
  // anything below asks for the shared window.
  qputenv("QV_WEB_VIEW", "textbrowser");
  MarkdownAction::setPreviewPresenter(std::make_shared<MarkdownPreviewWindowPresenter>());
  MarkdownAction::showPreview(u"# Heading\n\nSome *text*.");
  // The presenter slot is static and would carry over into later tests. The window outlives the
  // presenter, as the checks below still find it visible.
  MarkdownAction::setPreviewPresenter(nullptr);
  MarkdownPreviewController& shared = MarkdownPreviewController::shared();
  EXPECT_TRUE(shared.isVisible());
  EXPECT_TRUE(shared.sourceTextView().toPlainText().contains("<h1>Heading</h1>"));
  EXPECT_TRUE(shared.sourceTextView().toPlainText().contains("<em>text</em>"));
}

}  // namespace
}  // namespace qv::app
