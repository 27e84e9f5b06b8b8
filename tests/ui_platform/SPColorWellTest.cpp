/*
 * Joins a colour well to its menu grid and to a colour dialog, and checks how a choice in either
 * one reaches the well. The grid takes over the well's colour when the menu is about to open, so
 * the tests emit aboutToShow themselves instead of opening a menu. A chosen swatch changes the
 * well, whereas a removal is only passed on as a signal. The drawing test reads single pixels from
 * a rendered image.
 */
#include "ui_platform/SPColorWell.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidgetAction>

#include "support/Screenshot.h"
#include "ui_platform/SPColorPicker.h"

namespace qv::ui {
namespace {

QImage render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Leaving out DrawWindowBackground keeps unpainted pixels at alpha 0, which the check of the
  // empty last row depends on.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(SPColorWell, OpeningTheMenuSelectsTheWellsColourAndLeavingTheGridRestoresIt) {
  SPColorWell well;
  well.setColor(QColor(255, 60, 38));
  SPColorPicker& picker = well.colorPicker();
  emit well.colorPickerMenu().aboutToShow();
  EXPECT_EQ(picker.selectionIndex(), 65);
  picker.setSelectionIndex(3);  // the pointer moved over the grid
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&picker, &leave);
  EXPECT_EQ(picker.selectionIndex(), 65);
}

TEST(SPColorWell, TakesAChosenSwatchAndPassesRemovalOn) {
  SPColorWell well;
  well.setCanRemoveColor(true);
  QSignalSpy changed(&well, &SPColorWell::colorChanged);
  QSignalSpy removal(&well, &SPColorWell::removeColorRequested);
  SPColorPicker& picker = well.colorPicker();
  emit well.colorPickerMenu().aboutToShow();

  picker.setSelectionIndex(30);
  // Setting the index and calling sendAction() takes the place of a click on the grid.
  picker.sendAction();
  EXPECT_EQ(well.color(), picker.colors()[30]);
  EXPECT_EQ(changed.count(), 1);

  picker.setSelectionIndex(0);
  picker.sendAction();
  EXPECT_EQ(removal.count(), 1);
  EXPECT_EQ(well.color(), picker.colors()[30]);  // removal is the owner's to do
}

TEST(SPColorWell, ShowColorsOpensOneDialogThatEditsTheWell) {
  QWidget window;
  auto* well = new SPColorWell(&window);
  QSignalSpy displayed(well, &SPColorWell::colorPanelDisplayed);
  QSignalSpy changed(well, &SPColorWell::colorChanged);
  well->showColorPanel();
  // The second call signals again but reuses the first dialog, so two signals go with one
  // QColorDialog.
  well->showColorPanel();
  EXPECT_EQ(displayed.count(), 2);
  const auto dialogs = window.findChildren<QColorDialog*>();
  ASSERT_EQ(dialogs.size(), 1);
  dialogs[0]->setCurrentColor(QColor(10, 20, 30));
  EXPECT_EQ(well->color(), QColor(10, 20, 30));
  EXPECT_EQ(changed.count(), 1);
  dialogs[0]->close();
}

TEST(SPColorWell, DrawsTheClearColourAsWhiteWithARedDiagonalAndShiftsForItsBorder) {
  SPColorWell well;
  well.resize(40, 24);
  well.setColor(Qt::transparent);
  const QRect area = well.wellRect();
  // From 40 by 24, margins of 2 leave 36 by 20; the shifted border takes one more row, hence 19
  // here and 20 for the plain one.
  EXPECT_EQ(area, QRect(2, 2, 36, 19));
  const QImage image = render(well);
  EXPECT_EQ(image.pixelColor(area.x() + 2, area.y() + 2), QColor(Qt::white));
  const QColor diagonal = image.pixelColor(area.center());
  // Bounds instead of an exact colour allow for a diagonal blended with the white beneath it.
  EXPECT_GT(diagonal.red(), 200);
  EXPECT_LT(diagonal.green(), 120);
  EXPECT_EQ(image.pixelColor(20, 23).alpha(), 0);  // the shifted border leaves the last row empty

  well.setBorderType(SPColorWell::BorderType::Plain);
  EXPECT_EQ(well.wellRect(), QRect(2, 2, 36, 20));
  EXPECT_EQ(render(well).pixelColor(20, 23).rgb(), QColor::fromRgbF(0.45f, 0.45f, 0.45f).rgb());
}

TEST(SPColorWell, Screenshot) {
  QWidget sheet;
  sheet.setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(&sheet);
  for (const QColor& color : {QColor(0, 102, 245), QColor(Qt::transparent), QColor(255, 168, 57)}) {
    auto* sample = new SPColorWell;
    sample->setColor(color);
    sample->setFixedSize(44, 24);
    layout->addWidget(sample);
  }
  EXPECT_TRUE(saveScreenshot(sheet, "SPColorWell", QSize(180, 48)));

  SPColorWell well;
  well.setColor(QColor(0, 102, 245));
  QMenu& menu = well.colorPickerMenu();
  emit menu.aboutToShow();
  // The cast relies on the menu's first action being the QWidgetAction that holds the view.
  QWidget* view = static_cast<QWidgetAction*>(menu.actions().first())->defaultWidget();
  EXPECT_TRUE(saveScreenshot(*view, "SPColorWellMenu", view->size()));
}

}  // namespace
}  // namespace qv::ui
