/*
 * Puts the pasteboard on top of Qt's clipboard and looks at each exchange from both sides: what
 * the pasteboard writes is read back as MIME data, and MIME data set directly on the clipboard is
 * read through the pasteboard. Types are translated between the two naming schemes on the way. The
 * clipboard is a single object shared by the whole process, so each test starts by clearing it.
 */
#include "ui_platform/ClipboardPasteboard.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMimeData>

#include "ui_platform/QtString.h"

namespace qv::ui {
namespace {

using platform::PasteboardReadingClass;

class ClipboardPasteboardTest : public testing::Test {
 protected:
  // Contents left by an earlier test would otherwise show up in the types and items of the next.
  void SetUp() override { QGuiApplication::clipboard()->clear(); }
  ClipboardPasteboard pasteboard;
  QClipboard& clipboard = *QGuiApplication::clipboard();
};

TEST_F(ClipboardPasteboardTest, WritesEachTypeUnderItsMimeTypes) {
  // Three well-known types and one private one. RTF goes out under two MIME names, text/rtf and
  // application/rtf, while the private type keeps its own name behind "application/x-".
  pasteboard.declareTypes({String(platform::PasteboardTypeString), String(platform::PasteboardTypeRTF),
                           String(platform::PasteboardTypeHTML), u"com.ostrevan.private.cclist"});
  pasteboard.setString(u"caf\u00E9", platform::PasteboardTypeString);
  pasteboard.setString(u"{\\rtf1 x}", platform::PasteboardTypeRTF);
  pasteboard.setString(u"<b>x</b>", platform::PasteboardTypeHTML);
  // The zero byte in the middle shows that data is passed on by length and not as a C string. The
  // expected value needs its explicit length of 4 for the same reason: without it QByteArray would
  // stop after two bytes.
  pasteboard.setData({1, 2, 0, 3}, u"com.ostrevan.private.cclist");
  const QMimeData* mime = clipboard.mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->text(), QStringLiteral("caf\u00E9"));
  // Plain text is written as UTF-8 here, so the one character U+00E9 becomes the two bytes C3 A9.
  EXPECT_EQ(mime->data(QStringLiteral("text/plain;charset=utf-8")), QByteArray("caf\xC3\xA9"));
  EXPECT_EQ(mime->data(QStringLiteral("text/rtf")), QByteArray("{\\rtf1 x}"));
  EXPECT_EQ(mime->data(QStringLiteral("application/rtf")), QByteArray("{\\rtf1 x}"));
  EXPECT_EQ(mime->html(), QStringLiteral("<b>x</b>"));
  EXPECT_EQ(mime->data(QStringLiteral("application/x-com.ostrevan.private.cclist")), QByteArray("\x01\x02\x00\x03", 4));
}

TEST_F(ClipboardPasteboardTest, ReadsWhatAnotherApplicationCopied) {
  auto* mime = new QMimeData;
  mime->setText(QStringLiteral("from elsewhere \u2014"));
  mime->setData(QStringLiteral("application/rtf"), "{\\rtf1 y}");
  mime->setData(QStringLiteral("image/png"), "not ours");
  // The clipboard takes ownership of the data, so the test must not delete it.
  clipboard.setMimeData(mime);
  EXPECT_EQ(pasteboard.string(platform::PasteboardTypeString), String(u"from elsewhere \u2014"));
  EXPECT_EQ(pasteboard.string(platform::PasteboardTypeRTF), String(u"{\\rtf1 y}"));
  // The PNG entry has no pasteboard type here and is left out of the list.
  EXPECT_EQ(pasteboard.types(), (std::vector<String>{String(platform::PasteboardTypeString),
                                                     String(platform::PasteboardTypeRTF)}));
}

TEST_F(ClipboardPasteboardTest, RoundTripsRichAndPlainText) {
  // The font has a family and a bold trait but no face names. What is checked after the round trip
  // is the trait, not the whole font.
  AttributedString rich(u"bold", {{AttributeName::Font, Font{u"", u"Serif", u"", 12, {true, false}}}});
  pasteboard.replaceObjects({rich});
  // Rich text is offered in two forms, so a program that knows only plain text can still paste it.
  EXPECT_TRUE(clipboard.mimeData()->hasFormat(QStringLiteral("text/rtf")));
  EXPECT_EQ(clipboard.text(), QStringLiteral("bold"));
  const auto objects = pasteboard.readObjects({PasteboardReadingClass::attributedString});
  ASSERT_EQ(objects.size(), 1u);
  const auto& read = std::get<AttributedString>(objects[0]);
  EXPECT_EQ(read.string(), u"bold");
  const auto* font = std::get_if<Font>(read.attribute(AttributeName::Font, 0));
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->traits.bold);

  pasteboard.replaceObjects({String(u"plain")});
  // Replacing must drop the earlier types too; a leftover RTF entry would still hold "bold" next
  // to the new plain text.
  EXPECT_FALSE(clipboard.mimeData()->hasFormat(QStringLiteral("text/rtf")));
  EXPECT_EQ(pasteboard.readObjects({PasteboardReadingClass::string}),
            (std::vector<platform::PasteboardObject>{String(u"plain")}));
}

TEST_F(ClipboardPasteboardTest, AnEmptyClipboardHasNoItems) {
  EXPECT_TRUE(pasteboard.items().empty());
  pasteboard.setString(u"x", platform::PasteboardTypeString);
  pasteboard.clearContents();
  const QMimeData* mime = clipboard.mimeData();
  // An empty clipboard may give no data object at all or one without formats; both count as
  // cleared.
  EXPECT_TRUE(mime == nullptr || mime->formats().isEmpty());
  EXPECT_TRUE(pasteboard.items().empty());
}

}  // namespace
}  // namespace qv::ui
