// Link and data detection marking the lines on screen.
#include "editor/textview/TextDetectionMarks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "editor/textview/QVCoreTextView.h"
#include "support/Screenshot.h"

namespace qv::editor {
namespace {

class DetectionMarks : public testing::Test {
 protected:
  // The marks depend on which lines are on screen, so the view needs a real size and must be shown
  // before a test fills it.
  void SetUp() override {
    view.resize(400, 200);
    view.show();
  }
  // The marked ranges (start, length) with their underline style.
  std::vector<std::tuple<int, int, QTextCharFormat::UnderlineStyle>> marked() const {
    std::vector<std::tuple<int, int, QTextCharFormat::UnderlineStyle>> found;
    for (const QTextEdit::ExtraSelection& mark : view.detectionMarks()) {
      // Cursor positions count from the start of the document, not of the line.
      found.emplace_back(mark.cursor.selectionStart(), mark.cursor.selectionEnd() - mark.cursor.selectionStart(),
                         mark.format.underlineStyle());
    }
    return found;
  }

  // Declared before the marks, which are built on it; members are destroyed in reverse order, so
  // the view outlives them.
  QVCoreTextView view;
  TextDetectionMarks marks{view};
};

using Mark = std::tuple<int, int, QTextCharFormat::UnderlineStyle>;
constexpr auto link = QTextCharFormat::SingleUnderline;
constexpr auto date = QTextCharFormat::DotLine;

TEST_F(DetectionMarks, MarksLinksAndDatesAsTheSwitchesSayWithoutTouchingTheText) {
  view.setPlainText("see www.example.com,\nmail me@example.org on 2024-03-07.");
  EXPECT_TRUE(marked().empty());

  marks.setDetectsLinks(true);
  // "see " takes 4 characters and the comma after the link is left out. The second line starts at
  // 21, and "mail " puts the address at 26.
  EXPECT_EQ(marked(), (std::vector<Mark>{{4, 15, link}, {26, 14, link}}));
  marks.setDetectsDates(true);
  EXPECT_EQ(marked(), (std::vector<Mark>{{4, 15, link}, {26, 14, link}, {44, 10, date}}));
  EXPECT_EQ(view.extraSelections().size(), 4);  // the current-line band and the three marks
  EXPECT_FALSE(view.document()->isUndoAvailable());
  saveScreenshot(view, "TextDetectionMarks", QSize(400, 120));

  marks.setDetectsLinks(false);
  EXPECT_EQ(marked(), (std::vector<Mark>{{44, 10, date}}));
  marks.setDetectsDates(false);
  EXPECT_TRUE(marked().empty());
}

TEST_F(DetectionMarks, FollowTypingOnceTheEventLoopTurns) {
  marks.setDetectsLinks(true);
  QTest::keyClicks(&view, "go to https://qv.example/a b");
  QCoreApplication::processEvents();
  // "go to " takes 6 characters and the address 20, ending at the space. Deleting "b" and the
  // space and typing "bc" joins two more characters to it, hence 22 below.
  EXPECT_EQ(marked(), (std::vector<Mark>{{6, 20, link}}));
  QTest::keyClick(&view, Qt::Key_Backspace);
  QTest::keyClick(&view, Qt::Key_Backspace);
  QTest::keyClicks(&view, "bc");
  QCoreApplication::processEvents();
  EXPECT_EQ(marked(), (std::vector<Mark>{{6, 22, link}}));
}

TEST_F(DetectionMarks, OnlyTheLinesOnScreenAreReadAndLaidOut) {
  QString text;
  for (int line = 0; line < 50000; ++line) text += line % 1000 == 0 || line == 49999 ? "www.example.com\n" : "plain words\n";
  view.setRichText(false);
  view.setPlainText(text);
  marks.setDetectsLinks(true);
  EXPECT_EQ(marked(), (std::vector<Mark>{{0, 15, link}}));
  // A block that was never laid out has no lines. Reading its geometry for the marks would force a
  // layout, which is too slow for a text of this length.
  EXPECT_EQ(view.document()->findBlockByNumber(25000).layout()->lineCount(), 0);

  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  // Marks follow a scroll only after the event loop has run, as they do after typing.
  QCoreApplication::processEvents();
  const int last = view.document()->findBlockByNumber(49999).position();
  EXPECT_EQ(marked(), (std::vector<Mark>{{last, 15, link}}));
  EXPECT_EQ(view.document()->findBlockByNumber(25000).layout()->lineCount(), 0);
}

}  // namespace
}  // namespace qv::editor
