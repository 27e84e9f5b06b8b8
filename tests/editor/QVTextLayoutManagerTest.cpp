/*
 * Checks how the layout manager turns invisible characters into marks: which character gets which
 * mark, where it lands, in what colour, and how much text a query visits. The tests show text in a
 * TextViewHost, switch invisibles on and read the marks back through allMarks. The drawing colour
 * is static on QVTextLayoutManager, so it is shared by all views and outlives each test. The last
 * test follows a colour from the stored preference, through a posted notice, to the painted pixels
 * of two open views.
 */
#include "editor/textview/QVTextLayoutManager.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextCursor>
#include <cstdlib>

#include "editor/TextViewHost.h"
#include "helpers/QVPreferences.h"
#include "support/Screenshot.h"
#include "ui_platform/ColorConversion.h"

namespace qv::editor {
namespace {

const QColor defaultColor = QColor::fromRgbF(0.437f, 0.684f, 0.925f);

// The query takes the viewport's rectangle, so lines scrolled out of sight give no marks. A test
// that counts every mark has to show a text that fits.
std::vector<InvisibleMark> allMarks(TextViewHost& view) {
  return view.layoutManager->marksInRect(view.viewport()->rect());
}

TEST(QVTextLayoutManager, MarksEachInvisibleCharacterAtItsGlyph) {
  // A colour left behind by another test would fail the comparison with defaultColor below.
  QVTextLayoutManager::setInvisiblesDrawingColor(std::nullopt);
  TextViewHost view;
  view.showWithText(QStringLiteral("a b\tc\u00A0d\fe\n"));
  EXPECT_TRUE(allMarks(view).empty());  // off at first
  view.layoutManager->setShowsInvisibleCharacters(true);
  const auto marks = allMarks(view);
  ASSERT_EQ(marks.size(), 5u);
  // Positions count UTF-16 units from 0: the letters sit at the even places 0 to 8 and get no
  // mark, the invisibles at the odd places 1 to 9.
  const std::pair<int, char16_t> expected[] = {{1, 0x00B7}, {3, 0x2192}, {5, 0x2051}, {7, 0x21CB}, {9, 0x00B6}};
  for (size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].position, expected[i].first);
    EXPECT_EQ(marks[i].mark, expected[i].second);
    EXPECT_EQ(marks[i].color, defaultColor);
  }
  // The dot stands between "a" and "b"; the pilcrow after "e", on the same line.
  QTextCursor cursor(view.document());
  // cursorRect is relative to the viewport; adding the scroll value makes the result independent
  // of horizontal scrolling.
  const auto xAt = [&](int position) {
    cursor.setPosition(position);
    return view.cursorRect(cursor).x() + view.horizontalScrollBar()->value();
  };
  EXPECT_GT(marks[0].point.x(), xAt(1) - 1);
  EXPECT_LT(marks[0].point.x(), xAt(2));
  EXPECT_GT(marks[4].point.x(), xAt(9) - 1);
  EXPECT_NEAR(marks[4].point.y(), marks[0].point.y(), 3);
}

TEST(QVTextLayoutManager, MarksACarriageReturnLineFeedOnce) {
  TextViewHost view;
  view.showWithText(QStringLiteral("a\r\nb"));
  view.layoutManager->setShowsInvisibleCharacters(true);
  const auto marks = allMarks(view);
  // CR LF is one line end, so it gives one pilcrow and no extra mark for the CR.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].mark, 0x00B6);
}

TEST(QVTextLayoutManager, ChoosesMarksByTheTable) {
  // The last argument of invisibleMarkFor answers whether a glyph exists for the character.
  const auto noGlyph = [] { return false; };
  const auto glyph = [] { return true; };
  struct Case {
    char32_t character;
    std::optional<char16_t> mark;
    std::optional<char16_t> unknownMark;  // with showUnknowns on
  };
  // The second column is checked with unknowns off and no glyph, the third with unknowns on and a
  // glyph present. So 0x01 becomes 0xFFFD even when a glyph exists, while U'a' stays unmarked.
  const Case cases[] = {
      {U' ', 0x00B7, 0x00B7},         {0xA0, 0x2051, 0x2051},       {U'\t', 0x2192, 0x2192},
      {0x21E4, 0x2192, 0x2192},       {0x21E5, 0x2192, 0x2192},     {U'\n', 0x00B6, 0x00B6},
      {0x0C, 0x21CB, 0x21CB},         {U'\r', std::nullopt, 0xFFFD}, {0x01, std::nullopt, 0xFFFD},
      {0x7F, std::nullopt, 0xFFFD},   {0x85, std::nullopt, 0xFFFD}, {0x9F, std::nullopt, 0xFFFD},
      {0x0378, std::nullopt, 0xFFFD},  // unassigned
      {U'a', std::nullopt, std::nullopt}, {0x2028, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(invisibleMarkFor(c.character, false, noGlyph), c.mark) << std::hex << static_cast<uint32_t>(c.character);
    EXPECT_EQ(invisibleMarkFor(c.character, true, glyph), c.unknownMark) << std::hex << static_cast<uint32_t>(c.character);
  }
  // An ordinary letter counts as unknown only when it has no glyph.
  EXPECT_EQ(invisibleMarkFor(U'a', true, noGlyph), char16_t{0xFFFD});
}

TEST(QVTextLayoutManager, TurningInvisiblesOnAgainTurnsUnknownsOff) {
  TextViewHost view;
  view.showWithText(QStringLiteral("a\u0001b"));
  view.layoutManager->setShowsInvisibleCharacters(true);
  EXPECT_TRUE(allMarks(view).empty());
  view.layoutManager->setShowUnknowns(true);
  ASSERT_EQ(allMarks(view).size(), 1u);
  EXPECT_EQ(allMarks(view)[0].mark, 0xFFFD);
  // Setting the flag to true resets unknowns even though it was already true. A caller that wants
  // both must set unknowns last.
  view.layoutManager->setShowsInvisibleCharacters(true);
  EXPECT_FALSE(view.layoutManager->showUnknowns());
  EXPECT_TRUE(allMarks(view).empty());
}

TEST(QVTextLayoutManager, VisitsOnlyTheLinesInTheRectangle) {
  TextViewHost view;
  QStringList lines;
  for (int i = 0; i < 5000; ++i) lines << QStringLiteral("a b");
  view.showWithText(lines.join('\n'), QSize(300, 200));
  view.layoutManager->setShowsInvisibleCharacters(true);
  // Each line takes 4 positions with its break, so the text has about 20000 and its middle lies
  // near 10000, far past the 1000 checked below. Visiting all lines would give nearly 10000 marks.
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
  const auto marks = allMarks(view);
  ASSERT_FALSE(marks.empty());
  EXPECT_LT(marks.size(), 50u);  // about ten lines of a dot and a pilcrow each
  EXPECT_GT(marks.front().position, 1000);
}

// Compares the summed difference of the three channels, so slightly blended pixels still match:
// (250, 3, 2) differs from pure red by 5 + 3 + 2 = 10, which is below 12.
bool imageHasColour(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel(image.pixel(x, y));
      if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
              std::abs(pixel.blue() - colour.blue()) < 12) {
        return true;
      }
    }
  }
  return false;
}

// Reads the preference anew at each call, and gives nullopt when no colour is stored.
std::optional<QColor> preferredInvisiblesColor() {
  const std::optional<Color> color = QVPreferences::colorForKey(u"TextEditorInvisiblesColor");
  return color ? std::optional(ui::toQColor(*color)) : std::nullopt;
}

// The whole road of a colour change: the preference, the post of the editor preferences pane on the
// session bus, every view's next paint.
TEST(QVTextLayoutManager, RecoloursEveryOpenViewWhenTheColourNoticeArrives) {
  auto center = platform::DistributedNotificationCenter::defaultCenter();
  ASSERT_TRUE(center->isConnected()) << "runs under dbus-run-session";
  QVTextLayoutManager::setInvisiblesDrawingColor(std::nullopt);
  TextViewHost first(preferredInvisiblesColor);
  TextViewHost second(preferredInvisiblesColor);
  for (TextViewHost* view : {&first, &second}) {
    view->showWithText(QStringLiteral("a b c d e f g\n"));
    view->layoutManager->setShowsInvisibleCharacters(true);
  }
  const QColor red(255, 0, 0);
  QVPreferences::setColor(Color::rgb(1, 0, 0, 1, ColorSpace::DeviceRGB), u"TextEditorInvisiblesColor");
  // Storing the preference alone must not recolour anything; otherwise the checks after the post
  // would pass without the notice having any effect.
  EXPECT_FALSE(imageHasColour(second.viewport()->grab().toImage(), red));
  center->post(u"QVAppearanceInvisiblesColorChangedNotification");
  QElapsedTimer waited;
  waited.start();
  // The notice comes back over the bus through the event loop, so events are pumped until the
  // shared colour changes. After 5 seconds the loop gives up and the expectations below fail.
  while (QVTextLayoutManager::invisiblesDrawingColor() != red && waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_EQ(allMarks(first).front().color, red);
  EXPECT_EQ(allMarks(second).front().color, red);
  EXPECT_TRUE(imageHasColour(second.viewport()->grab().toImage(), red));
  // The stored colour would otherwise be seen by later tests in the same process.
  QVPreferences::removeObjectForKey(u"TextEditorInvisiblesColor");
}

}  // namespace
}  // namespace qv::editor
