/*
 * Draws action rows off screen and checks single pixels for the box shape, the selection ring and
 * the colours a row starts with. RedBox sets up a small red row, paint() renders it into an image,
 * and the tests read pixels where one shape or state differs from another. A paint uses up the
 * selection flag, so it has to be set again before each paint that should show the ring. RowSample
 * stacks several kinds of row for a screenshot.
 */
#include "cleaner_editor/QVActionContainerView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cleaner_editor/QVMiniContainerView.h"
#include "cleaner_editor/ThemeValue.h"
#include "engine/QVActionAtom.h"
#include "platform/Log.h"
#include "support/Screenshot.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SystemColors.h"

namespace qv::cleaner_editor {
namespace {

// Fully opaque, so storing it premultiplied and reading it back gives the same value.
constexpr QRgb kRed = 0xffff0000;

// One paint of `view` onto a transparent image at DPR 1.
QImage paint(QVActionContainerView& view) {
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // DrawChildren without DrawWindowBackground keeps Qt from filling the widget's background, so
  // pixels the row leaves unpainted stay transparent.
  view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// A pixel given in the view's unflipped coordinates (y up from the bottom edge).
QRgb pixelAt(const QImage& image, int x, int yUp) { return image.pixel(x, image.height() - 1 - yUp); }

struct RedBox {
  QVActionContainerView view;
  RedBox(bool asContainer, bool headerOnly) {
    view.resize(200, 80);
    view.setBackgroundColor(QColor(kRed));
    view.setDrawAsContainer(asContainer);
    view.setHeaderOnly(headerOnly);
  }
};

TEST(QVActionContainerView, CutsTheBottomLeftCornerOfContainersOnly) {
  // The box r is the bounds inset by 2: (2, 2, 196, 76). The header strip is 33 high at its top.
  const struct {
    bool asContainer;
    bool headerOnly;
    // The corner probes sit 5 in from their corner: (7, 7) from the box corner (2, 2), and (7, 50)
    // from the lone header's bottom edge at 78 - 33 = 45. In the 80-high image, yUp 7 is row 80 -
    // 1 - 7 = 72.
    int x, yUp;
    bool filled;
    const char* what;
  } cases[] = {
      {true, false, 7, 7, false, "5 pt inside the corner lies in the 15-pt notch"},
      {false, false, 7, 7, true, "5 pt inside the corner lies within the radius-6 rounding"},
      {true, false, 100, 20, true, "the body of a box with details"},
      {true, true, 100, 20, false, "a header-only row draws no body"},
      {true, true, 7, 50, false, "a container's lone header is notched"},
      {true, false, 7, 50, true, "the header over a shown body is rounded, not notched"},
      {false, true, 7, 50, true, "a plain row's lone header is rounded"},
  };
  for (const auto& c : cases) {
    RedBox box(c.asContainer, c.headerOnly);
    const QRgb pixel = pixelAt(paint(box.view), c.x, c.yUp);
    // The match is exact, so a blended edge pixel would count as unfilled.
    EXPECT_EQ(pixel == kRed, c.filled) << c.what << ": " << std::hex << pixel;
  }
}

TEST(QVActionContainerView, DrawsTheSelectionRingForOnePaintAndNeverIntoTheDragImage) {
  RedBox box(false, false);
  const QRgb focusedRing = ui::systemColor(ui::SystemColor::AlternateSelectedControl, ui::Appearance::Light).rgba();
  // Row 1 from the top lies wholly in the 4-pt ring around r's top edge at y = 2.
  const auto ringPixel = [](const QImage& image) { return image.pixel(100, 1); };

  box.view.setDrawSelected(true);
  box.view.setEmphasized(true);
  EXPECT_EQ(ringPixel(paint(box.view)), focusedRing);
  EXPECT_FALSE(box.view.drawSelected());
  EXPECT_NE(ringPixel(paint(box.view)), focusedRing) << "the ring needs asking for again";

  box.view.setDrawSelected(true);
  box.view.setEmphasized(false);
  EXPECT_EQ(ringPixel(paint(box.view)),
            ui::systemColor(ui::SystemColor::SecondarySelectedControl, ui::Appearance::Light).rgba());

  box.view.setDrawSelected(true);
  const QImage drag = box.view.draggingImage();
  EXPECT_EQ(drag.size(), box.view.size());
  EXPECT_NE(ringPixel(drag), focusedRing);
  // The row is unemphasised here, so the low alpha is what rules out an opaque ring in the
  // unfocused colour.
  EXPECT_LT(qAlpha(ringPixel(drag)), 128) << "only the thin border reaches outside r";
  // This also needs draggingImage() to have cleared the selection: had it stayed set, the new
  // paint would carry the ring and differ.
  EXPECT_EQ(drag, paint(box.view)) << "the drag image is the unselected row";
  EXPECT_FALSE(box.view.drawSelected());
  EXPECT_FALSE(box.view.drawForCache());
}

TEST(QVActionContainerView, AddsALighterInnerRingInTheDarkAppearance) {
  // Row 4 from the top lies just inside the outer ring, under the inner ring's 1-pt stroke at y = 4.
  RedBox light(false, false);
  light.view.setDrawSelected(true);
  // The 4-pt ring centred on y = 2 covers y 0 to 4, so row 4 is the first one clear of it.
  EXPECT_EQ(paint(light.view).pixel(100, 4), kRed);

  RedBox dark(false, false);
  QPalette palette = dark.view.palette();
  // Changing the window colour alone is enough for the view to take the dark appearance.
  palette.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
  dark.view.setPalette(palette);
  dark.view.setDrawSelected(true);
  EXPECT_NE(paint(dark.view).pixel(100, 4), kRed);
  EXPECT_EQ(paint(dark.view).pixel(100, 4), kRed) << "only while selected";
}

TEST(QVActionContainerView, StartsWithTheDocumentedLook) {
  QVActionContainerView view;
  EXPECT_EQ(view.borderColor().name(), QStringLiteral("#8c8c8c"));
  EXPECT_EQ(view.headerHeight(), 35.0);
  EXPECT_EQ(view.backgroundColor(), ui::systemColor(ui::SystemColor::WindowBackground, ui::Appearance::Light));
  EXPECT_FALSE(view.drawSelected() || view.drawAsContainer() || view.emphasized() || view.headerOnly() ||
               view.drawForCache());
}

TEST(QVMiniContainerView, OptionsOnlyReportOnStandardOutput) {
  platform::Log::Capture capture;
  QVMiniContainerView view;
  view.setOptions();
  EXPECT_EQ(capture.outLines(), std::vector<std::string>{"Set those options"});
}

// A column of rows as the action list shows them, each with its title in the category colour.
class RowSample : public QWidget {
 public:
  RowSample() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(2);
    addRow(u"find", "Find and Replace: \"colour\" with \"color\"", true, false, true);
    addRow(u"if.match.text", "If Text Matches: \"^#\"", true, true, true);
    addRow(u"if.match.font", "If Font Matches: Any, All sizes", true, true, false);
    addRow(u"applycleaner.static", "Apply Cleaner: Remove Extra Spaces", true, false, false);
    addRow(u"style.text.font", "Set Font: Helvetica, 12pt, Bold", false, false, true);
    addRow(u"runtime.usernote", "Note: tidy the quotes first", true, false, false);
    addRow(u"runtime.processlist", "Process List: Abbreviations", true, false, false, true);
    addRow(u"line.sort", "Sort Lines", true, false, false, true);
    // The fixed row heights add up to 417; seven gaps of 2 and margins of 20 make 451, so in a
    // 500-high sample the stretch takes what is left and keeps the rows at the top.
    layout->addStretch();
    selected_ = rows_.at(0);
  }

  void selectFirstRow() {
    selected_->setDrawSelected(true);
    selected_->setEmphasized(true);
  }

 private:
  // A row with a field is 80 high whatever `compact` says; a header-only row is 30 high when
  // compact and 39 otherwise.
  void addRow(StringView identifier, const char* title, bool enabled, bool container, bool withField,
              bool compact = false) {
    const ActionAtomPtr atom = QVActionAtom::make(identifier);
    // The parent widget owns the row, so rows_ can hold plain pointers.
    QVActionContainerView* row = compact ? new QVMiniContainerView(this) : new QVActionContainerView(this);
    // A note takes the looked-up colour as its background under a fixed dark title; other rows
    // have a near-white background and put that colour in the title.
    const bool note = atom->isUserNote();
    row->setBackgroundColor(note ? ThemeValue::colorLookup(atom.get(), ui::Appearance::Light, true)
                                 : QColor(0xfa, 0xfa, 0xfa));
    row->setDrawAsContainer(container);
    row->setHeaderOnly(!withField);
    auto* rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(14, 9, 14, withField ? 12 : 9);
    auto* label = new QLabel(QString::fromUtf8(title), row);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     note ? QColor(0x55, 0x4a, 0x10) : ThemeValue::colorLookup(atom.get(), ui::Appearance::Light, enabled));
    label->setPalette(palette);
    rowLayout->addWidget(label);
    if (withField) {
      rowLayout->addSpacing(8);
      rowLayout->addWidget(new QLineEdit(QStringLiteral("colour"), row));
    }
    row->setFixedHeight(withField ? 80 : compact ? 30 : 39);
    // Brings the header down from its default 35 to the row's own height.
    if (compact) row->setHeaderHeight(30);
    layout()->addWidget(row);
    rows_.push_back(row);
  }

  std::vector<QVActionContainerView*> rows_;
  QVActionContainerView* selected_ = nullptr;
};

TEST(QVActionContainerView, Screenshot) {
  RowSample sample;
  sample.resize(520, 500);
  sample.ensurePolished();
  // Selected last, because the ring lasts for one paint and an earlier paint would use it up.
  sample.selectFirstRow();
  EXPECT_TRUE(saveScreenshot(sample, QStringLiteral("QVActionContainerView"), QSize(520, 500)));
}

}  // namespace
}  // namespace qv::cleaner_editor
