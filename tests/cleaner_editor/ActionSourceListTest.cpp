/*
 * Exercises the palette from which actions are added to a cleaner. Its rows come from two sources,
 * a built-in catalogue of 47 rows and a library group passed in as a function; the info type picks
 * one or both, and the filter narrows them by name. Chosen rows leave the palette in two ways:
 * through the delegate when they are added, and as MIME data, decoded back into atoms here, when
 * they are dragged. Headers and separators take up row numbers like other rows but can be neither
 * added nor dragged, so the tests look rows up by name where they can.
 */
#include "cleaner_editor/ActionSourceList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "cleaner_editor/ActionSourceListDelegate.h"
#include "cleaner_editor/ThemeValue.h"
#include "engine/QVActionAtomPasteboard.h"
#include "library/GroupItem.h"
#include "platform/PropertyList.h"
#include "support/Screenshot.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SegmentedControl.h"
#include "ui_platform/SystemColors.h"

namespace qv::cleaner_editor {
namespace {

using Cell = ActionSourceListModel::Cell;

// Three cleaners, a label and a separator, so each kind of cell occurs. Upper Case, Trim Spaces
// and lower CASE differ in their letter case to try the filter.
Group sampleLibrary() {
  return Group(u"Library", u"##Library",
               {makeTokenItem(u"#UPPER", u"Upper Case", u"Makes every letter a capital."),
                makeLabelItem(u"Spaces"),
                makeTokenItem(u"#TRIM", u"Trim Spaces", u"Removes the blanks at both ends."),
                makeSeparatorItem(),
                makeTokenItem(u"#LOWER", u"lower CASE", u"Makes every letter small.")});
}

// Keeps one entry per call rather than one flat list, so a test can tell three rows added together
// from three separate additions.
struct RecordingDelegate : ActionSourceListDelegate {
  std::vector<std::vector<ActionInfo>> calls;
  void addActions(const std::vector<ActionInfo>& rows) override { calls.push_back(rows); }
};

std::vector<String> namesOf(const std::vector<ActionInfo>& rows) {
  std::vector<String> names;
  for (const ActionInfo& row : rows) names.push_back(row.name);
  return names;
}

// Gives the position among the rows now shown, so the result is out of date once the filter or
// type changes. Without a match it is -1, which doubleClicked takes as empty space.
int rowNamed(const ActionSourceList& list, StringView name) {
  const auto& rows = list.filteredList();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The list is a child of window but also a member declared after it. Members are destroyed in
// reverse order, so the list detaches itself before window goes and is not deleted a second time
// by its parent.
struct Palette {
  QWidget window;  // the editor's sidebar: the palette is not a window of its own
  ActionSourceList list{&window, sampleLibrary};
  RecordingDelegate delegate;
  Palette() {
    list.setDelegate(&delegate);
    window.resize(260, 600);
    list.resize(260, 600);
  }
  // Focus and key tests need an active window. A failed ASSERT here leaves only this helper, not
  // the test that called it.
  void show() {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void doubleClickRow(int row) {
    const QRect rect = list.table()->visualRect(list.table()->model()->index(row, 0));
    // The view takes a double click only on the row the first click pressed.
    QTest::mouseClick(list.table()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list.table()->viewport(), Qt::LeftButton, {}, rect.center());
  }
};

QPalette darkPalette() {
  QPalette palette;
  const QColor window(0x2b, 0x2b, 0x2d), base(0x1f, 0x1f, 0x21), text(0xe8, 0xe8, 0xea);
  // Several roles share a colour; roles not named in this function keep the default palette's
  // values.
  for (auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase}) palette.setColor(role, window);
  palette.setColor(QPalette::Base, base);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, text);
  palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8a, 0x8e));
  return palette;
}

TEST(ActionSourceList, ListsTheCatalogueThenTheCleanersWithTheirCellsAndHeights) {
  Palette palette;
  palette.show();
  const auto& rows = palette.list.filteredList();
  // The 47 rows of the catalogue, the "Cleaners" header at row 47, and the five library items from
  // row 48 on.
  ASSERT_EQ(rows.size(), 47u + 1u + 5u);

  int headers = 0, separators = 0, actions = 0;
  for (size_t i = 0; i < 47; ++i) {
    const Cell cell = ActionSourceListModel::cellFor(rows[i]);
    // Each comparison adds 0 or 1. The totals 6, 4 and 37 make up 47, so each catalogue row falls
    // into one of the three kinds.
    headers += cell == Cell::group;
    separators += cell == Cell::separator;
    actions += cell == Cell::main;
  }
  EXPECT_EQ(headers, 6);
  EXPECT_EQ(separators, 4);
  EXPECT_EQ(actions, 37);
  EXPECT_EQ(rows[0].name, u"Text");
  EXPECT_EQ(rows[47].name, u"Cleaners");
  EXPECT_EQ(namesOf({rows.begin() + 48, rows.end()}),
            (std::vector<String>{u"Upper Case", u"Spaces", u"Trim Spaces", u"-", u"lower CASE"}));

  // The first cleaner, the label, the spacer: an ordinary cell, a header, a separator.
  const struct {
    // Counted from the header at 47: 48 is Upper Case, 49 the label Spaces, 51 the separator
    // behind Trim Spaces.
    int row;
    Cell cell;
    const char* identifier;
    int height;
  } cells[] = {{48, Cell::main, "MainCell", 25}, {49, Cell::group, "GroupCell", 35}, {51, Cell::separator, "SeparatorCell", 10}};
  QTableView& table = *palette.list.table();
  for (const auto& c : cells) {
    const QModelIndex index = table.model()->index(c.row, 0);
    EXPECT_EQ(index.data(ActionSourceListModel::CellRole).toInt(), static_cast<int>(c.cell)) << c.row;
    EXPECT_EQ(ActionSourceListModel::cellIdentifier(c.cell), QString::fromLatin1(c.identifier));
    EXPECT_EQ(table.rowHeight(c.row), c.height) << c.row;
    // Only ordinary cells can be selected, which keeps headers and separators out of whatever is
    // added.
    EXPECT_EQ(index.flags().testFlag(Qt::ItemIsSelectable), c.cell == Cell::main) << c.row;
  }
  EXPECT_EQ(table.model()->index(0, 0).data().toString(), QStringLiteral("TEXT"));  // headers upper-cased
  saveScreenshot(palette.window, "ActionSourceList", QSize(260, 600));
}

TEST(ActionSourceList, FiltersByNameInAnyLetterCaseAndAddsTheOtherTypesMatches) {
  Palette palette;
  const struct {
    // Type 0 filters both sources as one list. Types 1 and 2 show the matches of their own source
    // first, then a separator and the matches of the other: "case" gives Title Case, then the
    // cleaners for 1, and the reverse for 2. When one side has no match the separator is left out,
    // as with "trim".
    int infoType;
    const char16_t* filter;
    std::vector<String> names;
  } cases[] = {
      // Headers are tested like other rows: none of them contains "case", so all vanish.
      {0, u"case", {u"Title Case", u"Upper Case", u"lower CASE"}},
      {0, u"CASE", {u"Title Case", u"Upper Case", u"lower CASE"}},
      {1, u"case", {u"Title Case", u"-", u"Upper Case", u"lower CASE"}},
      {2, u"case", {u"Upper Case", u"lower CASE", u"-", u"Title Case"}},
      {1, u"trim", {u"Trim Spaces"}},  // no separator before the first rows
      {2, u"spaces", {u"Spaces", u"Trim Spaces"}},
      {0, u"nothing like this", {}},
  };
  // One palette serves all the cases, so each sets both type and filter and must not be affected
  // by the case before it.
  for (const auto& c : cases) {
    palette.list.setInfoType(c.infoType);
    palette.list.setFilter(c.filter);
    EXPECT_EQ(palette.list.filter(), c.filter);
    EXPECT_EQ(namesOf(palette.list.filteredList()), c.names) << c.infoType << " " << toUtf8(c.filter);
    EXPECT_EQ(palette.list.typeControl()->selectedSegment(), c.infoType);
  }
  // Typing into the field filters too; clearing it shows the whole list of the type again.
  palette.list.setInfoType(2);
  palette.list.filterField()->clear();
  QTest::keyClicks(palette.list.filterField(), "lower");
  EXPECT_EQ(namesOf(palette.list.filteredList()), (std::vector<String>{u"lower CASE"}));
  palette.list.filterField()->clear();
  // Rows of the other source join in only while a filter is set, so clearing it leaves just the
  // five library items.
  EXPECT_EQ(palette.list.filteredList(), palette.list.fullList());
  EXPECT_EQ(palette.list.fullList().size(), 5u);

  // Choosing a segment of the type control changes the type.
  const QList<QToolButton*> segments = palette.list.typeControl()->findChildren<QToolButton*>();
  // The three buttons stand for types 0, 1 and 2 in that order, so the one at index 1 leads to the
  // catalogue alone.
  ASSERT_EQ(segments.size(), 3);
  QTest::mouseClick(segments[1], Qt::LeftButton);
  EXPECT_EQ(palette.list.infoType(), 1);
  EXPECT_EQ(palette.list.fullList().size(), 47u);

  // A type outside the three keeps the list it had.
  palette.list.setInfoType(2);
  palette.list.setInfoType(7);
  EXPECT_EQ(palette.list.fullList().size(), 5u);
}

TEST(ActionSourceList, ScreenshotFiltered) {
  Palette palette;
  // The letter occurs in names from both sources, so the picture shows the catalogue's matches,
  // the separator and the cleaners' matches.
  palette.list.setFilter(u"e");
  palette.list.setInfoType(1);
  saveScreenshot(palette.window, "ActionSourceList-filtered", QSize(260, 600));
}

TEST(ActionSourceList, ScreenshotDark) {
  Palette palette;
  // Set on the window, from which the list inherits it, and before showing, so the first paint is
  // already dark.
  palette.window.setPalette(darkPalette());
  palette.show();
  palette.list.table()->setCurrentIndex(palette.list.table()->model()->index(rowNamed(palette.list, u"Wrap Lines"), 0));
  saveScreenshot(palette.window, "ActionSourceList-dark", QSize(260, 600));
}

TEST(ActionSourceList, AddsDoubleClickedAndSelectedRowsButNeverGroupRows) {
  Palette palette;
  palette.show();
  palette.doubleClickRow(0);  // the "Text" header
  // Calls the handler directly for the label and for -1, so the refusal does not depend on where a
  // click would land.
  palette.list.doubleClicked(rowNamed(palette.list, u"Spaces"));
  palette.list.doubleClicked(-1);  // empty space
  EXPECT_TRUE(palette.delegate.calls.empty());

  palette.doubleClickRow(rowNamed(palette.list, u"Wrap Lines"));
  ASSERT_EQ(palette.delegate.calls.size(), 1u);
  ASSERT_EQ(palette.delegate.calls[0].size(), 1u);
  // A catalogue row is known by its value, the action's identifier; a cleaner's row, checked
  // further down, by its cleaner token.
  EXPECT_EQ(palette.delegate.calls[0][0].value, u"text.wrap");

  palette.list.table()->selectRow(rowNamed(palette.list, u"Trim Spaces"));
  palette.list.addSelected();
  ASSERT_EQ(palette.delegate.calls.size(), 2u);
  EXPECT_EQ(palette.delegate.calls[1][0].cleanerToken, u"#TRIM");

  // Return in the table is the add command.
  QTest::keyClick(palette.list.table(), Qt::Key_Return);
  // Trim Spaces is still selected, so Return adds it once more, as a third call.
  EXPECT_EQ(palette.delegate.calls.size(), 3u);
  EXPECT_TRUE(palette.list.isVisible());  // a sidebar stays
}

TEST(ActionSourceList, SelectsSeveralRowsAndAddsAndDragsThemTogetherInTableOrder) {
  Palette palette;
  palette.show();
  QTableView& table = *palette.list.table();
  const int wrap = rowNamed(palette.list, u"Wrap Lines"), upper = rowNamed(palette.list, u"Upper Case"),
            trim = rowNamed(palette.list, u"Trim Spaces");
  // Chosen out of order, with Ctrl as the desktop's lists take it.
  for (int row : {upper, wrap, trim}) {
    const QModelIndex index = table.model()->index(row, 0);
    // A simulated click reaches a row only if it lies inside the viewport, and these rows are too
    // far apart to count on that.
    table.scrollTo(index);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier, table.visualRect(index).center());
  }
  ASSERT_EQ(table.selectionModel()->selectedRows().size(), 3);
  palette.list.addSelected();
  ASSERT_EQ(palette.delegate.calls.size(), 1u);
  EXPECT_EQ(namesOf(palette.delegate.calls[0]), (std::vector<String>{u"Wrap Lines", u"Upper Case", u"Trim Spaces"}));

  // The caller owns the object that mimeData returns, hence the unique_ptr.
  std::unique_ptr<QMimeData> mime(table.model()->mimeData(table.selectionModel()->selectedIndexes()));
  ASSERT_NE(mime, nullptr);
  const QByteArray bytes = mime->data(table.model()->mimeTypes().value(0));
  Result<Value> read = platform::readPropertyList(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read->isArray());
  std::vector<String> dragged;
  // Several rows travel as one array with an entry per row, and each entry has to make an atom by
  // itself.
  for (const Value& entry : *read->array()) {
    ActionAtomPtr atom = QVActionAtomPasteboard::makeWithPasteboardPropertyList(entry, ActionAtomPasteboardType);
    ASSERT_NE(atom, nullptr);
    // A catalogue action has no cleaner name, so its text ends in the joining space, as in
    // "text.wrap ".
    dragged.push_back(atom->identifier() + u" " + atom->stringParamWithKey(u"cleaner_name"));
  }
  EXPECT_EQ(dragged, (std::vector<String>{u"text.wrap ", u"applycleaner.static #UPPER", u"applycleaner.static #TRIM"}));
}

TEST(ActionSourceList, ClosesAfterAddingWhenItIsAWindowOfItsOwn) {
  // Without a parent the list is a window of its own and hides once something has been added;
  // inside the sidebar it stays open.
  ActionSourceList popup(nullptr, sampleLibrary);
  RecordingDelegate delegate;
  popup.setDelegate(&delegate);
  popup.show();
  popup.doubleClicked(rowNamed(popup, u"Upper Case"));
  EXPECT_EQ(delegate.calls.size(), 1u);
  EXPECT_FALSE(popup.isVisible());
}

TEST(ActionSourceList, DownOrTabInTheFilterFieldMovesIntoTheTable) {
  // Each key gets a new palette, so the second starts without the row the first one selected.
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Tab}) {
    Palette palette;
    palette.show();
    palette.list.filterField()->setFocus();
    palette.list.setFilter(u"wrap");
    QTest::keyClick(palette.list.filterField(), key);
    // With nothing selected beforehand, the move picks the first row that passes the filter, and
    // both the current index and the selection have to follow it.
    EXPECT_EQ(palette.list.table()->currentIndex().row(), 0) << key;
    EXPECT_TRUE(palette.list.table()->selectionModel()->isRowSelected(0, {})) << key;
    EXPECT_TRUE(palette.list.table()->hasFocus()) << key;
    EXPECT_EQ(palette.list.filter(), u"wrap");  // the key went to the table, not into the text
  }
  // With a row selected already, the selection stays.
  Palette palette;
  palette.show();
  const int trim = rowNamed(palette.list, u"Trim Spaces");
  palette.list.table()->selectRow(trim);
  palette.list.filterField()->setFocus();
  QTest::keyClick(palette.list.filterField(), Qt::Key_Down);
  EXPECT_EQ(palette.list.table()->currentIndex().row(), trim);
}

TEST(ActionSourceList, ShowsACleanerRowWithItsToolTipInTheApplyColour) {
  Palette palette;
  palette.show();
  const int row = rowNamed(palette.list, u"Upper Case");
  const QModelIndex index = palette.list.table()->model()->index(row, 0);
  // Names of ordinary rows are indented by two spaces for display only; looking the row up still
  // uses the bare name.
  EXPECT_EQ(index.data().toString(), QStringLiteral("  Upper Case"));
  EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), QStringLiteral("-- Upper Case --\n\nMakes every letter a capital.\n"));
  EXPECT_EQ(index.data(ActionSourceListModel::ActionIDRole).toString(), QStringLiteral("applycleaner.static"));
  EXPECT_FALSE(palette.list.table()->model()->index(0, 0).data(Qt::ToolTipRole).isValid());

  // The text is drawn in the apply colour: the row's darkest pixels are that colour's.
  const QColor green = ThemeValue::color(ThemeValue::ActionType::apply, ui::Appearance::Light);
  palette.list.table()->scrollTo(index);
  const QRect rect = palette.list.table()->visualRect(index);
  // The row is grabbed by its rectangle, so it has to be completely in view for its text to be in
  // the image.
  ASSERT_TRUE(palette.list.table()->viewport()->rect().contains(rect));
  const QImage image = palette.list.table()->viewport()->grab(rect).toImage();
  bool found = false;
  for (int y = 0; y < image.height() && !found; ++y) {
    // One pixel of exactly the expected colour is enough; smoothed glyph edges blend with the
    // background and would not match.
    for (int x = 0; x < image.width() && !found; ++x) found = image.pixelColor(x, y).rgb() == green.rgb();
  }
  EXPECT_TRUE(found);
}

TEST(ActionSourceList, DragsANewAtomForARowAndNothingForAGroupRow) {
  Palette palette;
  const auto* model = palette.list.table()->model();
  const QModelIndex header = model->index(0, 0);
  const QModelIndex cleaner = model->index(rowNamed(palette.list, u"Upper Case"), 0);
  EXPECT_FALSE(header.flags().testFlag(Qt::ItemIsDragEnabled));
  // A header by itself yields no data at all, so no drag with an empty content can start.
  EXPECT_EQ(std::unique_ptr<QMimeData>(model->mimeData({header})), nullptr);

  // The header is dropped from the mixed selection and the cleaner's row remains. For this single
  // row the property list is turned into an atom directly, without going through an array first.
  std::unique_ptr<QMimeData> mime(model->mimeData({header, cleaner}));
  ASSERT_NE(mime, nullptr);
  const QString type = model->mimeTypes().value(0);
  EXPECT_EQ(type, QStringLiteral("application/x-com.ostrevan.private.actionatom8"));
  const QByteArray bytes = mime->data(type);
  Result<Value> read = platform::readPropertyList(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  ASSERT_TRUE(read.ok());
  ActionAtomPtr atom = QVActionAtomPasteboard::makeWithPasteboardPropertyList(*read, ActionAtomPasteboardType);
  ASSERT_NE(atom, nullptr);
  EXPECT_EQ(atom->identifier(), u"applycleaner.static");
  EXPECT_EQ(atom->stringParamWithKey(u"cleaner_name"), u"#UPPER");
}

}  // namespace
}  // namespace qv::cleaner_editor
