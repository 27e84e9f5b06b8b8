// The Text Editing pane: font lists, colour wells that tell other processes, and resets.
#include "app/QVPrefsEditorController.h"

#include <gtest/gtest.h>

#include "helpers/QVPreferences.h"

namespace qv::app {
namespace {

class CountingFonts : public FontFamilySource {
 public:
  // Deliberately unsorted and with one lower-case name. By character code "Z" (90) comes before
  // "a" (97), so "abc" goes last, where an order ignoring case would put it first.
  QStringList families() const override { return {"Zapf", "DejaVu Sans", "Courier", "abc"}; }
  QStringList fixedPitchFamilies() const override {
    ++fixedPitchReads;
    return {"Mono B", "Courier", "Mono B"};  // a family with two fixed-pitch faces
  }
  // Mutable because the const override has to count its calls.
  mutable int fixedPitchReads = 0;
};

struct Pane {
  // The pane is declared last because it is given the fonts and a callback that appends to posted;
  // both must exist before it and outlive it. Loading the view here lets the tests use its
  // controls at once.
  Pane() : pane(fonts, [this](const QString& name) { posted << name; }) { pane.ensureViewLoaded(); }
  CountingFonts fonts;
  QStringList posted;
  QVPrefsEditorController pane;
};

TEST(QVPrefsEditorController, ListsFamiliesByCharacterCodeAndReadsFixedPitchOnce) {
  Pane p;
  EXPECT_EQ(p.pane.richFontFamilyList(), (QStringList{"Courier", "DejaVu Sans", "Zapf", "abc"}));
  // The source gives "Mono B", "Courier", "Mono B"; sorting and dropping the repeat leaves two
  // names.
  EXPECT_EQ(p.pane.plainFontFamilyList(), (QStringList{"Courier", "Mono B"}));
  EXPECT_EQ(p.pane.plainFontFamilyList(), (QStringList{"Courier", "Mono B"}));
  EXPECT_EQ(p.fonts.fixedPitchReads, 1);
}

TEST(QVPrefsEditorController, EachWellChangeStoresItsColourAndPostsItsOwnNoticeOnce) {
  Pane p;
  p.pane.currentLineColorControl()->setColor(QColor::fromRgbF(1, 0, 0));
  EXPECT_EQ(p.posted, QStringList{QVPrefsEditorController::currentLineColorChangedNotification});
  // The result fits a mix with 55 percent white: red stays 0.45 * 1 + 0.55 = 1, while green and
  // blue become 0.45 * 0 + 0.55 = 0.55.
  const QColor adjusted = p.pane.adjustedLineColor();
  EXPECT_NEAR(adjusted.redF(), 1.0, 1e-3);
  EXPECT_NEAR(adjusted.greenF(), 0.55, 1e-3);
  EXPECT_NEAR(adjusted.blueF(), 0.55, 1e-3);
  // The store keeps the colour as chosen, not the lightened one.
  EXPECT_EQ(QVPreferences::stringForKey(u"TextEditorCurrentLineColor2"), String(u"RGB:1.0 0.0 0.0"));

  p.posted.clear();
  p.pane.invisiblesColorControl()->setColor(QColor::fromRgbF(0, 0, 1));
  EXPECT_EQ(p.posted, QStringList{QVPrefsEditorController::invisiblesColorChangedNotification});
  EXPECT_EQ(p.pane.adjustedLineColor(), adjusted);
}

TEST(QVPrefsEditorController, ResettingOneColourLeavesTheOther) {
  Pane p;
  p.pane.invisiblesColorControl()->setColor(QColor::fromRgbF(0, 0, 1));
  p.pane.currentLineColorControl()->setColor(QColor::fromRgbF(0, 1, 0));
  // Forgets the notices of the two changes above, so that an empty list at the end speaks for the
  // reset alone.
  p.posted.clear();

  p.pane.resetInvisiblesColor();
  // This dictionary holds written values without the registered defaults, so a count of 0 means
  // the key was removed, not overwritten with its default.
  const Value::Dictionary stored = QVPreferences::store()->persistentDomain();
  EXPECT_EQ(stored.count(u"TextEditorInvisiblesColor"), 0u);
  EXPECT_EQ(stored.count(u"TextEditorCurrentLineColor2"), 1u);
  // The registered default ("RGB:0.0 0.7 1.0") shows again.
  EXPECT_NEAR(p.pane.invisiblesColorControl()->color().greenF(), 0.7, 1e-3);
  EXPECT_NEAR(p.pane.invisiblesColorControl()->color().blueF(), 1.0, 1e-3);
  EXPECT_TRUE(p.posted.isEmpty());
}

}  // namespace
}  // namespace qv::app
