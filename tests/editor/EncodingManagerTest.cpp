// The shared encoding list, the pop-up's fill rules, the pop-up's refills and the customise panel.
#include "editor/document/EncodingManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>

#include "editor/document/EncodingPopUpButtonCell.h"
#include "editor/document/SelectEncodingsPanel.h"
#include "helpers/QVPreferences.h"
#include "platform/TextEncodings.h"
#include "support/Screenshot.h"

namespace qv::editor {
namespace {

using platform::TextEncodings;
using Kind = EncodingPopUpItem::Kind;

constexpr uint32_t kShiftJIS = 0x80000A01;  // core 0x0A01; 8 is the DOS Japanese code page
constexpr uint32_t kMacJapanese = 0x80000001;

// The encoding manager is shared by the whole process, so each test starts by putting the default
// list back, whatever the test before it left there.
class EncodingList : public ::testing::Test {
 protected:
  void SetUp() override { EncodingManager::sharedInstance().revertToDefault(); }
  EncodingManager& manager() { return EncodingManager::sharedInstance(); }
};

// Reduces the contents to the kinds of their rows, so the layout of a pop-up can be compared in
// one step.
std::vector<Kind> kindsOf(const EncodingPopUpContents& contents) {
  std::vector<Kind> kinds;
  for (const auto& item : contents.items) kinds.push_back(item.kind);
  return kinds;
}

TEST(EncodingDefaults, ListTheTenEncodingsInOrderThenTheCStringEncodingOnce) {
  const std::vector<uint32_t> ten = {TextEncodings::UTF16,  TextEncodings::UTF8, TextEncodings::MacRoman,
                                     TextEncodings::WindowsLatin1, kMacJapanese, kShiftJIS,
                                     0x80000002, 0x80000003, 0x80000019, 0x80000632};
  const std::vector<uint32_t> list = EncodingManager::defaultEncodings();
  ASSERT_GE(list.size(), ten.size());
  // Only the first ten are compared here, because an eleventh entry depends on the system the test
  // runs on.
  EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.begin() + 10), ten);
  const uint32_t cString = TextEncodings::defaultCStringEncoding().number;
  EXPECT_EQ(std::count(list.begin(), list.end(), cString), 1);
  // The C string encoding is added only when it is not among the ten. If it is UTF-8, for example,
  // the list stays at ten entries; otherwise there are eleven.
  EXPECT_EQ(list.size(), std::find(ten.begin(), ten.end(), cString) != ten.end() ? 10u : 11u);
}

TEST(EncodingDefaults, AllAvailableEncodingsPutUnicodeFirst) {
  const auto all = EncodingManager::allAvailableStringEncodings();
  ASSERT_FALSE(all.empty());
  // Goes from false to true once, at the first encoding that is not Unicode. It is updated after
  // the check, so a Unicode encoding found later fails while the leading ones pass.
  bool pastUnicode = false;
  for (uint32_t number : all) {
    const bool unicode = TextEncodings::withNumber(number)->macEncoding == TextEncodings::UnicodeCore;
    EXPECT_FALSE(pastUnicode && unicode) << number;
    pastUnicode = pastUnicode || !unicode;
  }
}

TEST(EncodingPopUpFill, FollowsTheEntryAndSelectionRules) {
  const std::vector<uint32_t> list = {TextEncodings::UTF8, TextEncodings::MacRoman};
  struct Case {
    const char* name;
    std::vector<uint32_t> list;
    uint32_t encoding;
    bool automatic;
    std::vector<Kind> kinds;
    // The index counts every row, "Automatic" included. MacRoman is second in the list, so it is
    // row 2 when "Automatic" takes row 0. An unlisted encoding added after two listed ones,
    // without "Automatic", is also row 2.
    int selected;
  } cases[] = {
      {"automatic selected", list, TextEncodings::NoEncoding, true,
       {Kind::Automatic, Kind::Encoding, Kind::Encoding, Kind::Separator, Kind::Customize}, 0},
      {"listed encoding", list, TextEncodings::MacRoman, true,
       {Kind::Automatic, Kind::Encoding, Kind::Encoding, Kind::Separator, Kind::Customize}, 2},
      {"unlisted with automatic stays automatic", list, kShiftJIS, true,
       {Kind::Automatic, Kind::Encoding, Kind::Encoding, Kind::Separator, Kind::Customize}, 0},
      {"unlisted without automatic is appended", list, kShiftJIS, false,
       {Kind::Encoding, Kind::Encoding, Kind::Encoding, Kind::Separator, Kind::Customize}, 2},
      {"none without automatic selects the first", list, TextEncodings::NoEncoding, false,
       {Kind::Encoding, Kind::Encoding, Kind::Separator, Kind::Customize}, 0},
      {"empty list", {}, TextEncodings::NoEncoding, false, {Kind::Customize}, 0},
      {"empty list with automatic", {}, TextEncodings::NoEncoding, true,
       {Kind::Automatic, Kind::Separator, Kind::Customize}, 0},
  };
  for (const Case& c : cases) {
    const auto contents = EncodingManager::popUpContents(c.list, c.encoding, c.automatic);
    EXPECT_EQ(kindsOf(contents), c.kinds) << c.name;
    EXPECT_EQ(contents.selectedIndex, c.selected) << c.name;
  }
  const auto appended = EncodingManager::popUpContents(list, kShiftJIS, false);
  EXPECT_EQ(appended.items[2].encoding, kShiftJIS);
  EXPECT_EQ(appended.items[2].title, u"Japanese (Shift JIS)");
  const auto automatic = EncodingManager::popUpContents(list, TextEncodings::NoEncoding, true);
  EXPECT_EQ(automatic.items[0].title, u"Automatic");
  EXPECT_EQ(automatic.items[0].tag, -1);
  EXPECT_EQ(automatic.items[0].encoding, TextEncodings::NoEncoding);
  EXPECT_EQ(automatic.items.back().title, u"Customize Encodings List\u2026");
}

TEST_F(EncodingList, ChangesAreStoredAndARevertRemovesTheKey) {
  // No stored value means the default list is in use.
  EXPECT_TRUE(QVPreferences::objectForKey(kEncodingsDefaultsKey).isNone());
  // NoEncoding is dropped on the way in: three numbers are given and two are stored, in the order
  // given.
  manager().setEnabledEncodings({TextEncodings::MacRoman, TextEncodings::NoEncoding, TextEncodings::UTF8});
  const auto stored = QVPreferences::arrayForKey(kEncodingsDefaultsKey);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 2u);
  EXPECT_EQ((*stored)[0].unsignedOr(), TextEncodings::MacRoman);
  EXPECT_EQ(manager().enabledEncodings(), (std::vector<uint32_t>{TextEncodings::MacRoman, TextEncodings::UTF8}));

  manager().clearAll();
  EXPECT_TRUE(manager().enabledEncodings().empty());
  // An empty list is stored as an empty array, which differs from a missing key: the first means
  // no encodings, the second the defaults.
  EXPECT_EQ(QVPreferences::arrayForKey(kEncodingsDefaultsKey)->size(), 0u);

  manager().revertToDefault();
  EXPECT_TRUE(QVPreferences::objectForKey(kEncodingsDefaultsKey).isNone());
  EXPECT_EQ(manager().enabledEncodings(), EncodingManager::defaultEncodings());
}

// Collects the encodings in row order. Rows without data, such as the separator and the customise
// row, are left out.
std::vector<uint32_t> rowEncodings(const EncodingPopUpButtonCell& popUp) {
  std::vector<uint32_t> encodings;
  for (int i = 0; i < popUp.count(); ++i) {
    if (popUp.itemData(i).isValid()) encodings.push_back(popUp.itemData(i).value<quint32>());
  }
  return encodings;
}

// Both pop-ups are set up once and then left alone, so each later difference in their rows comes
// from a change of the shared list.
TEST_F(EncodingList, PopUpsFollowEveryChangeOfTheList) {
  manager().setEnabledEncodings({TextEncodings::UTF8, TextEncodings::MacRoman, kShiftJIS});
  EncodingPopUpButtonCell plain;
  plain.setup(kShiftJIS, false);
  EncodingPopUpButtonCell automatic;
  automatic.setup(kShiftJIS, true);
  EXPECT_EQ(automatic.selectedEncoding(), kShiftJIS);

  // Unticking the selected encoding: the plain pop-up keeps it at the end, the other falls back.
  manager().setEnabledEncodings({TextEncodings::UTF8, TextEncodings::MacRoman});
  EXPECT_EQ(rowEncodings(plain), (std::vector<uint32_t>{TextEncodings::UTF8, TextEncodings::MacRoman, kShiftJIS}));
  EXPECT_EQ(plain.selectedEncoding(), kShiftJIS);
  EXPECT_TRUE(automatic.hasDefaultEntry());
  EXPECT_EQ(automatic.selectedEncoding(), TextEncodings::NoEncoding);

  manager().clearAll();
  EXPECT_EQ(automatic.count(), 3);  // "Automatic", separator, customise
  manager().revertToDefault();
  // The three rows besides the encodings are "Automatic", the separator and the customise row.
  EXPECT_EQ(automatic.count(), static_cast<int>(EncodingManager::defaultEncodings().size()) + 3);
}

TEST_F(EncodingList, ChoosingCustomizeOpensThePanelAndKeepsTheSelection) {
  EncodingPopUpButtonCell popUp;
  popUp.setup(TextEncodings::MacRoman, false);
  int opened = 0;
  // Replaces the opening of the real panel with a counter, so no window appears.
  popUp.setCustomizeHandler([&] { ++opened; });
  const int before = popUp.currentIndex();
  // The customise row comes last. Choosing it is an action and not a selection, so the pop-up has
  // to go back to the row it had before.
  popUp.setCurrentIndex(popUp.count() - 1);
  emit popUp.activated(popUp.count() - 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(popUp.currentIndex(), before);
  EXPECT_EQ(popUp.selectedEncoding(), TextEncodings::MacRoman);
  // Selecting that row from code must leave the selection alone as well.
  popUp.selectItemAtIndex(popUp.count() - 1);
  EXPECT_EQ(popUp.currentIndex(), before);
}

TEST_F(EncodingList, PanelTicksTheListAndEditsIt) {
  SelectEncodingsPanel panel;
  QListWidget& rows = panel.encodingMatrix();
  ASSERT_EQ(rows.count(), static_cast<int>(EncodingManager::allAvailableStringEncodings().size()));
  int ticked = 0;
  // The comparison adds 1 for each ticked row, and the total must equal the length of the default
  // list.
  for (int i = 0; i < rows.count(); ++i) ticked += rows.item(i)->checkState() == Qt::Checked;
  EXPECT_EQ(ticked, static_cast<int>(EncodingManager::defaultEncodings().size()));

  // Unticking the first row (Unicode UTF-16) takes it out of the list at once.
  ASSERT_EQ(rows.item(0)->data(Qt::UserRole).value<quint32>(), TextEncodings::UTF16);
  // Changing the tick from code is enough to reach the manager; the panel has no separate step to
  // apply it.
  rows.item(0)->setCheckState(Qt::Unchecked);
  const auto& list = manager().enabledEncodings();
  EXPECT_EQ(std::find(list.begin(), list.end(), TextEncodings::UTF16), list.end());

  panel.selectAll();
  for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.item(i)->checkState(), Qt::Checked);
  panel.revertToDefault();
  // The first row was unticked by hand and ticked again by selectAll(), so this shows that the
  // revert keeps a default encoding ticked.
  EXPECT_EQ(rows.item(0)->checkState(), Qt::Checked);
  saveScreenshot(panel, "SelectEncodingsPanel", QSize(360, 440));
}

TEST_F(EncodingList, ThePanelServesAModalDialogAndOutlivesIt) {
  // Made on the heap because the test deletes it itself, halfway through.
  auto* dialog = new QDialog();
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  ASSERT_EQ(QApplication::activeModalWidget(), dialog);
  SelectEncodingsPanel::showPanel();
  // The panel is a child of the modal dialog, since application modality would otherwise block
  // input to it.
  EXPECT_EQ(SelectEncodingsPanel::shared().parentWidget(), dialog);
  delete dialog;  // takes that panel with it
  // The earlier panel was deleted with its parent, so this call must provide a new one rather than
  // use the old pointer.
  SelectEncodingsPanel::showPanel();
  EXPECT_TRUE(SelectEncodingsPanel::shared().isVisible());
  // The shared panel stays after the test, so it is hidden to keep it out of the way of later
  // ones.
  SelectEncodingsPanel::shared().hide();
}

}  // namespace
}  // namespace qv::editor
