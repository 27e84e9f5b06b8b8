// The built-in rows that change attributes rather than characters, run on attributed texts.
#include <gtest/gtest.h>

#include "library/BaseCleaners.h"
#include "platform/AttributedString.h"
#include "platform/UserDefaults.h"

namespace qv {
namespace {

// Builds a fresh table for each test and runs rows straight on attributed text, without starting
// an engine.
class StyleRows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The in-memory defaults must be in place before the table is built, because building reads a
    // setting that decides whether the beta row is added.
    platform::UserDefaults::setStandard(platform::UserDefaults::inMemory());
    table_ = std::make_shared<BaseCleaners>();
  }

  // Takes the text by value, so the action edits a copy and the caller can run row after row on
  // the same unchanged input.
  AttributedString clean(const String& token, AttributedString text) const {
    const CleanerPtr cleaner = table_->cleaner(token);
    EXPECT_NE(cleaner, nullptr) << toUtf8(token);
    // A failed EXPECT does not stop the function, so this check keeps an unknown token from
    // dereferencing null; the text then comes back unchanged.
    if (cleaner) cleaner->action()->performAction(text);
    return text;
  }

  std::shared_ptr<BaseCleaners> table_;
};

TEST_F(StyleRows, AlignmentRowsSetTheirAlignment) {
  ParagraphStyle style;
  // Set so that a row replacing the whole paragraph style, rather than its alignment alone, would
  // fail the comparison.
  style.lineSpacing = 3;
  const AttributedString text(u"a\n", {{AttributeName::ParagraphStyle, style}});
  const std::pair<const char16_t*, TextAlignment> rows[] = {
      {u"#PARAGRAPH_ALIGN_LEFT", TextAlignment::Left},
      {u"#PARAGRAPH_ALIGN_RIGHT", TextAlignment::Right},
      {u"#PARAGRAPH_ALIGN_CENTER", TextAlignment::Center},
      {u"#PARAGRAPH_ALIGN_FULL", TextAlignment::Justified},
  };
  for (const auto& [token, alignment] : rows) {
    ParagraphStyle expected = style;
    expected.alignment = alignment;
    EXPECT_EQ(clean(token, text), AttributedString(u"a\n", {{AttributeName::ParagraphStyle, expected}}))
        << toUtf8(token);
  }
  ParagraphStyle cleared = style;
  cleared.tabStops.clear();
  EXPECT_EQ(clean(u"#PARAGRAPH_CLEARTABSTOPS", text),
            AttributedString(u"a\n", {{AttributeName::ParagraphStyle, cleared}}));
}

TEST_F(StyleRows, ColourAndLigatureRowsChangeOneAttribute) {
  const AttributedString text(
      u"fi", {{AttributeName::Color, Color::white()}, {AttributeName::BackgroundColor, Color::black()}});
  EXPECT_EQ(clean(u"#REMOVE_FORECOLOR_FROM_TEXT", text),
            AttributedString(u"fi", {{AttributeName::BackgroundColor, Color::black()}}));
  EXPECT_EQ(clean(u"#REMOVE_BACKCOLOR_FROM_TEXT", text), AttributedString(u"fi", {{AttributeName::Color, Color::white()}}));
  // The input has no attributes here, so disabling must write an explicit 0 instead of merely
  // leaving the ligature attribute out.
  EXPECT_EQ(clean(u"#DISABLE_LIGATURES", AttributedString(u"fi")),
            AttributedString(u"fi", {{AttributeName::Ligature, int64_t{0}}}));
  EXPECT_EQ(clean(u"#ENABLE_LIGATURES", AttributedString(u"fi")),
            AttributedString(u"fi", {{AttributeName::Ligature, int64_t{1}}}));
}

}  // namespace
}  // namespace qv
