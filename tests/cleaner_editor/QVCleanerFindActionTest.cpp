// The find editors, driven through a fake row (FakeActionRow.h) as the row container drives them.
#include "cleaner_editor/QVCleanerFindAction.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "cleaner_editor/CleanerEditorUIFactory.h"
#include "cleaner_editor/FindParameterLayouts.h"
#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/QVExtractTextAction.h"
#include "cleaner_editor/QVRegexOptionsController.h"
#include "editor/findfield/QVTextField.h"
#include "editor/find/QVTextFindInsertData.h"
#include "editor/find/QVTextFindParams.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "support/DesktopActionRows.h"
#include "support/FakeActionRow.h"
#include "support/Screenshot.h"

namespace qv::cleaner_editor {
namespace {

using editor::QVTextField;

// The layouts go into a registry shared by the whole process, so they are added once for the
// suite, before its first test. The two plain TESTs on the options controller build no find editor
// and do without them.
class FindEditors : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { addFindParameterLayouts(ParameterLayoutRegistry::shared()); }
};

using FindEdited = EditedAtom<QVCleanerFindAction>;
using ExtractEdited = EditedAtom<QVExtractTextAction>;

// Whether the layout row of `field` is shown.
bool rowShown(QVCleanerAction& editor, QWidget* field) {
  // Asks the form layout whether the row is switched on, not whether the widget is on screen, so
  // it works on an editor that was not shown. The cast relies on the editor's layout being a
  // QFormLayout, and the field must be part of that form.
  return static_cast<QFormLayout*>(editor.layout())->isRowVisible(field);
}

// Replaces the selection instead of setting the text, so the field sees an ordinary edit of its
// document and ends up holding exactly `text`. It needs neither focus nor a visible window, as key
// events would.
void typeInto(QVTextField& field, const QString& text) {
  field.selectAll();
  field.insertPlainText(text);
}

// The marker keeps a missing or non-string value apart from a stored empty string, which several
// tests expect as a real result.
String storedString(const Value* value) { return value != nullptr && value->isString() ? *value->string() : String(u"<none>"); }

TEST(RegexOptionsController, LettersAndFlagsReadEachOther) {
  QVRegexOptionsController options;
  EXPECT_EQ(options.regexOptions(), u"m");  // a new popover has only lines set

  // "m" is already on, so this call changes nothing by itself; with the comments flag added the
  // letters become "m,x".
  options.setMatchLines(true);
  options.setAllowComments(true);
  EXPECT_EQ(options.regexOptions(), u"m,x");

  // The four flags stand in the order in which the letters are written: m, s, w, x.
  struct Case {
    const char16_t* letters;
    bool lines, dotAll, words, comments;
  };
  // The cases show that capitals count, that commas may be left out ("SM" sets lines and dotAll),
  // that unknown letters such as i and q set no flag, and that an empty string clears the flags.
  for (const Case& c : {Case{u"m", true, false, false, false}, Case{u"SM", true, true, false, false},
                        Case{u"s,w,x", false, true, true, true}, Case{u"", false, false, false, false},
                        Case{u"i,q", false, false, false, false}}) {
    // One controller serves the whole loop, so each case also shows that the letters replace the
    // old flags and do not add to them: "" after "s,w,x" must read as four times false.
    options.setRegexOptions(c.letters);
    EXPECT_EQ((std::tuple{options.matchLines(), options.dotMatchesAll(), options.unicodeWords(), options.allowComments()}),
              (std::tuple{c.lines, c.dotAll, c.words, c.comments}))
        << ui::toQString(c.letters).toStdString();
  }
  options.setRegexOptions(u"xwsm");
  EXPECT_EQ(options.regexOptions(), u"m,s,w,x");  // always in this order
}

TEST(RegexOptionsController, CheckBoxesEditTheFlags) {
  QVRegexOptionsController options;
  const QList<QCheckBox*> boxes = options.findChildren<QCheckBox*>();
  // Stops the test here if a box is missing, because the lines below index the list directly. The
  // boxes come in the order of the letters: 0 is "m", 1 is "s", 2 is "w".
  ASSERT_EQ(boxes.size(), 4);
  EXPECT_TRUE(boxes[0]->isChecked());
  boxes[0]->setChecked(false);
  boxes[2]->setChecked(true);
  EXPECT_EQ(options.regexOptions(), u"w");
  // The other direction: new letters must move the boxes too, and "s" also unticks the box for "w"
  // that was ticked above.
  options.setRegexOptions(u"s");
  EXPECT_TRUE(boxes[1]->isChecked());
  EXPECT_FALSE(boxes[2]->isChecked());
}

TEST_F(FindEditors, OptionsPopoverOpensOnTheStoredLettersAndStoresWhatItHoldsWhenItCloses) {
  FindEdited find(u"find.regex");
  QVRegexOptionsController& popover = find.editor.optionsController();
  QAbstractButton& button = *find.editor.optionsButton();
  // The button doubles as a display of the stored letters, so its text is checked along with the
  // parameter throughout this test.
  EXPECT_EQ(button.text(), "m");

  find.editor.showOptions(&button);
  ASSERT_TRUE(popover.isVisible());
  EXPECT_TRUE(popover.matchLines());
  EXPECT_FALSE(popover.dotMatchesAll() || popover.unicodeWords() || popover.allowComments());

  // This changes the popover alone. The parameter and the button's text are checked after the
  // close, which is when the letters are stored.
  popover.setAllowComments(true);
  find.editor.showOptions(&button);  // a second press closes it
  EXPECT_FALSE(popover.isVisible());
  EXPECT_EQ(storedString(find.stored(u"regex_options")), u"m,x");
  EXPECT_EQ(button.text(), "m,x");

  find.editor.showOptions(&button);
  popover.setMatchLines(false);
  // With both flags off no letter is left. The parameter then holds an empty string and is not
  // removed, while the button shows the word "None" in its place.
  popover.setAllowComments(false);
  popover.close();  // an outside click closes it the same way
  EXPECT_EQ(storedString(find.stored(u"regex_options")), u"");
  EXPECT_EQ(button.text(), "None");
}

TEST_F(FindEditors, CaptureGroupsAreThoseOfTheRegularExpression) {
  FindEdited condition(u"if.match.text");
  QVCleanerFindAction& editor = condition.editor;
  // Typed while the find is still literal, so the same text can be read both ways: no groups now,
  // two once the type changes.
  typeInto(*editor.findField(), "(a)(b)");
  EXPECT_EQ(editor.validCaptureGroupList(), std::vector<String>{u"$0"});  // a literal pattern has no groups

  editor.setFindType(1);
  // "$0" is the whole match and is offered even without groups; the two parentheses of "(a)(b)"
  // add "$1" and "$2".
  EXPECT_EQ(editor.validCaptureGroupList(), (std::vector<String>{u"$0", u"$1", u"$2"}));
  typeInto(*editor.findField(), "(");
  EXPECT_EQ(editor.validCaptureGroupList(), std::vector<String>{u"$0"});  // does not compile
  // "(?:x)" groups without capturing, so only "(y)" counts and the list ends at "$1".
  typeInto(*editor.findField(), "(?:x)(y)");
  EXPECT_EQ(editor.validCaptureGroupList(), (std::vector<String>{u"$0", u"$1"}));
}

TEST_F(FindEditors, CaptureGroupPopUpFollowsThePatternAndStoresTheChosenGroup) {
  FindEdited remove(u"find.delete");
  remove.editor.setFindType(1);
  QComboBox& groups = *remove.control<QComboBox>(u"capture_group");
  // No pattern has been typed yet, so the pop-up offers just the whole match.
  EXPECT_EQ(groups.count(), 1);

  typeInto(*remove.editor.findField(), "(\\w+)@(\\w+)");  // the row hears "find" and tells the editor
  ASSERT_EQ(groups.count(), 3);
  EXPECT_EQ(groups.itemText(2), "$2");
  groups.setCurrentIndex(2);
  // QComboBox emits activated only for a choice made by the user, and setCurrentIndex is not one.
  // The signal is therefore sent by hand, or nothing would be stored.
  emit groups.activated(2);
  EXPECT_EQ(remove.stored(u"capture_group")->integerValue(), 2);

  // A third group makes the pop-up refill with "$0" to "$3". Refilling must not lose the choice,
  // so index 2 has to be set again from the stored value.
  typeInto(*remove.editor.findField(), "(\\w+)@(\\w+)\\.(\\w+)");
  EXPECT_EQ(groups.count(), 4);
  EXPECT_EQ(groups.currentIndex(), 2);  // the stored group stays chosen
}

TEST_F(FindEditors, SwitchingToARegularExpressionShowsItsOptionsRecoloursAndRetitles) {
  FindEdited find(u"find");
  QVCleanerFindAction& editor = find.editor;
  EXPECT_EQ(editor.calculateTitle(), u"Find and Replace");
  // The granularity and options rows take turns: a literal find shows the first, a regular
  // expression the second.
  EXPECT_TRUE(rowShown(editor, editor.granularityButton()));
  EXPECT_FALSE(rowShown(editor, editor.optionsButton()));
  EXPECT_FALSE(editor.findField()->useRegexSyntax());
  ASSERT_NE(editor.optionsLabel(), nullptr);

  // Starts as false, so that it can only become true if the signal arrives with true.
  bool announced = false;
  QObject::connect(&editor, &QVCleanerFindAction::isRegularExpressionChanged, [&announced](bool regex) { announced = regex; });
  QComboBox& type = *find.control<QComboBox>(u"type");
  type.setCurrentIndex(1);
  emit type.activated(1);  // the user's choice in the type control

  EXPECT_EQ(find.stored(u"type")->integerValue(), 1);
  EXPECT_TRUE(announced);
  // The row is told once for one change of type. It does not get the new title with the call
  // count; the next line asks the editor for it.
  EXPECT_EQ(find.row.titleChanges, 1);
  EXPECT_EQ(editor.calculateTitle(), u"Find and Replace Regular Expression");
  EXPECT_FALSE(rowShown(editor, editor.granularityButton()));
  EXPECT_TRUE(rowShown(editor, editor.optionsButton()));
  EXPECT_EQ(editor.optionsButton()->text(), "m");
  EXPECT_TRUE(editor.findField()->useRegexSyntax());
  EXPECT_TRUE(editor.replaceField()->useRegexSyntax());

  editor.setRegexOptions(u"");
  EXPECT_EQ(editor.optionsButton()->text(), "None");
  // Written to the row's parameters, past the editor's own setters, so the rows, the colouring and
  // the title can only go back to literal if the editor listens to its parameters.
  find.row.parameters().setValue(Value(int64_t{0}), u"type");  // a change from outside (undo) shows too
  EXPECT_TRUE(rowShown(editor, editor.granularityButton()));
  EXPECT_FALSE(editor.replaceField()->useRegexSyntax());
  EXPECT_EQ(editor.calculateTitle(), u"Find and Replace");
}

TEST_F(FindEditors, AccessorsReadAndWriteTheParameters) {
  FindEdited condition(u"if.match.text");
  QVCleanerFindAction& editor = condition.editor;
  EXPECT_FALSE(editor.matchCase());  // stored as the integer 0
  EXPECT_TRUE(editor.ignoreCase());
  // There is no parameter of its own for ignoring case: the setter stores the opposite under
  // "match_case", so false here becomes a stored true and ticks the box.
  editor.setIgnoreCase(false);
  EXPECT_TRUE(condition.stored(u"match_case")->boolValue());
  EXPECT_TRUE(condition.control<QCheckBox>(u"match_case")->isChecked());
  // The number is the position in the pop-up, counted from zero, so 3 selects the fourth entry.
  editor.setGranularity(3);
  EXPECT_EQ(condition.control<QComboBox>(u"granularity")->currentText(), "Ends With");
  // An unknown key reads as 0, the same as a stored 0, so the result cannot tell the two apart.
  EXPECT_EQ(editor.paramInteger(u"no such key"), 0);
  editor.setFindString(u"cat");
  EXPECT_EQ(storedString(condition.stored(u"find")), u"cat");
  // The condition has nothing to replace, and callers must be ready for a null field.
  EXPECT_EQ(editor.replaceField(), nullptr);
}

TEST_F(FindEditors, RecentSearchFillsTheReplacementOnlyWhereThereIsAReplaceField) {
  // One search is applied to two editors: "find", which has a replace field, and "find.delete",
  // which has none.
  editor::QVTextFindParams search;
  search.findValue = u"(\\d+)";
  search.replaceValue = u"X";
  search.type = 1;
  search.granularity = 2;
  search.matchCase = false;
  search.dotMatchesAll = true;

  FindEdited find(u"find");
  find.editor.height();  // as the row does when it lays the editor out
  find.editor.applyTextParams(search);
  EXPECT_EQ(storedString(find.stored(u"find")), u"(\\d+)");
  EXPECT_EQ(storedString(find.stored(u"replace")), u"X");
  EXPECT_EQ(find.editor.replaceField()->stringValue(), "X");
  EXPECT_EQ(find.stored(u"type")->integerValue(), 1);
  EXPECT_EQ(find.stored(u"granularity")->integerValue(), 2);
  EXPECT_FALSE(find.stored(u"match_case")->boolValue());
  // Of the flags set above only dotMatchesAll has a letter, giving "s". The "m" of a new find is
  // gone, because the search's options replace the stored ones.
  EXPECT_EQ(storedString(find.stored(u"regex_options")), u"s");  // case is not an option letter here
  EXPECT_EQ(find.editor.calculateTitle(), u"Find and Replace Regular Expression");
  // Several parameters change in applyTextParams, yet the row has had a single height report by
  // now.
  EXPECT_EQ(find.row.heightReports, 1);

  FindEdited remove(u"find.delete");
  remove.editor.applyTextParams(search);
  EXPECT_EQ(storedString(remove.stored(u"find")), u"(\\d+)");
  // The search's "X" is dropped here. The parameter is present but empty, or the helper would give
  // its marker.
  EXPECT_EQ(storedString(remove.stored(u"replace")), u"");
  // "(\\d+)" has one group, so the pop-up holds "$0" and "$1"; it was refilled without any typing
  // in the field.
  EXPECT_EQ(remove.control<QComboBox>(u"capture_group")->count(), 2);
}

TEST_F(FindEditors, ExtractionIsAlwaysARegularExpression) {
  ExtractEdited extract(u"text.extract");
  QVExtractTextAction& editor = extract.editor;
  // Stores the value that means literal in the other find editors. The lines below show that the
  // extraction editor does not go by it.
  extract.row.parameters().setValue(Value(int64_t{0}), u"type");
  EXPECT_TRUE(editor.isRegularExpression());
  EXPECT_TRUE(editor.findField()->useRegexSyntax());
  EXPECT_EQ(editor.findField()->fieldStyle(), 1);
  // A null button, not a hidden row: this editor has no granularity control to ask about.
  EXPECT_EQ(editor.granularityButton(), nullptr);
  EXPECT_TRUE(rowShown(editor, editor.optionsButton()));
  EXPECT_EQ(editor.calculateTitle(), u"Extract Matches");
  typeInto(*editor.findField(), "(a)");
  EXPECT_EQ(editor.validCaptureGroupList(), (std::vector<String>{u"$0", u"$1"}));
  EXPECT_EQ(extract.control<QComboBox>(u"capture_group")->count(), 2);
  // Ticking by code is enough here, unlike with a combo box, because a check box also signals a
  // change that the user did not make.
  extract.control<QCheckBox>(u"append_result")->setChecked(true);
  EXPECT_TRUE(extract.stored(u"append_result")->boolValue());
}

TEST_F(FindEditors, OnlyTheLinkActionOffersADataListAndTheLinkSwitch) {
  FindEdited links(u"find.assignlinks");
  links.row.lists = {{{u"Sites", u"u1"}}};
  // The editor does not watch the row's lists; it has to be told that they are there before the
  // pop-up can show them.
  links.editor.updatedUserListArray();
  ASSERT_NE(links.control<QComboBox>(u"list_name"), nullptr);
  EXPECT_EQ(links.control<QComboBox>(u"list_name")->itemText(0), "Sites");
  EXPECT_TRUE(links.control<QCheckBox>(u"createlinks")->isChecked());
  // Nobody tells the editor about this second list, so the pop-up can learn of it only when it
  // opens.
  links.row.lists.push_back({{u"Shops", u"u2"}});
  QComboBox& lists = *links.control<QComboBox>(u"list_name");
  QTest::mousePress(&lists, Qt::LeftButton);  // opening the pop-up reads the lists again
  EXPECT_EQ(lists.count(), 2);
  // The press left a pop-up window open, which is closed before the next editor is made.
  lists.hidePopup();

  FindEdited find(u"find");
  EXPECT_EQ(find.control<QComboBox>(u"list_name"), nullptr);
  EXPECT_EQ(find.control<QCheckBox>(u"createlinks"), nullptr);
}

TEST_F(FindEditors, OnlyTheConditionHasAResultModifierButton) {
  FindEdited condition(u"if.match.text");
  // A control that an editor does not have comes back as null, which is how the plain find is
  // checked at the end.
  QPushButton* button = condition.control<QPushButton>(u"modifiersButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Modify Results");
  FindEdited find(u"find");
  EXPECT_EQ(find.control<QPushButton>(u"modifiersButton"), nullptr);
}

TEST_F(FindEditors, ALiteralFindIsOfferedOnlyTheEscapesLiteralPatternsKnow) {
  const editor::QVTextFindInsertData data = editor::QVTextFindInsertData::load();
  FindEdited find(u"find");
  find.editor.setFindType(0);
  // The categories are chosen by the field type number, and the editor works that number out anew
  // from its current find type. It therefore has to be read again after each setFindType().
  const std::vector<String> literal = data.categoryList(find.editor.findFieldType());
  EXPECT_EQ(literal, std::vector<String>{u"cat-literal-chars"});
  // The order counts as well as the contents, since the vectors are compared item by item.
  const std::vector<String> escapes = data.itemsOfCategory(literal.front());
  EXPECT_EQ(escapes, (std::vector<String>{u"replace-tab", u"replace-lf", u"replace-cr", u"replace-backslash"}));
  find.editor.setFindType(1);
  EXPECT_EQ(data.categoryList(find.editor.findFieldType()).front(), u"cat-textchar");  // classes, sets, anchors...
  FindEdited links(u"find.assignlinks");
  links.editor.setFindType(0);
  // Being tied to a data list adds a second category, even though this find is literal too.
  EXPECT_EQ(data.categoryList(links.editor.findFieldType()), (std::vector<String>{u"cat-literal-chars", u"cat-find-variables"}));
}

TEST_F(FindEditors, InsertPopoverWorksOnTheFieldBeingEditedAndRestoresItsBackground) {
  FindEdited links(u"find.assignlinks");
  QVCleanerFindAction& editor = links.editor;
  editor.resize(480, editor.sizeHint().height());
  editor.show();
  // A field gets the focus only in an active window, and the popover is aimed by focus, so the
  // test waits for the window and stops if it does not become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  QVTextField& replace = *editor.replaceField();
  typeInto(replace, "ab");
  replace.setFocus();
  // textCursor() returns a copy, so the move to position 1, between "a" and "b", takes effect only
  // when the cursor is set back below.
  QTextCursor between = replace.textCursor();
  between.setPosition(1);
  replace.setTextCursor(between);
  // Taken before the popover opens, because opening it recolours the field and closing it must
  // bring this very colour back.
  const QColor background = replace.palette().color(QPalette::Base);

  editor.insertSpecialTextChars();
  editor::QVTextFindInsertController& popover = editor.insertTextController();
  ASSERT_TRUE(popover.isVisible());
  EXPECT_TRUE(editor.isReplaceField());
  // The replace field of an action over a data list, of a literal or a regular-expression find.
  EXPECT_EQ(editor.findFieldType() & 3, 3);
  EXPECT_EQ(replace.palette().color(QPalette::Base), editor::QVTextFindInsertController::focusedFieldBackgroundColor());
  editor.insertSpecialTextChars();  // already shown: nothing
  EXPECT_TRUE(popover.isVisible());

  editor.findField()->setFocus();  // as the popover takes the focus on a desktop
  // This call has to come before the focus check: it is what hands the focus back to the replace
  // field, the one the popover was opened for.
  QTextEdit* target = editor.currentFieldEditor();
  EXPECT_TRUE(replace.hasFocus());
  EXPECT_EQ(target, &replace);
  EXPECT_EQ(replace.textCursor().position(), 1);  // the insertion goes where the user left it
  popover.close();
  EXPECT_EQ(replace.palette().color(QPalette::Base), background);

  editor.findField()->setFocus();
  editor.insertSpecialTextChars();
  EXPECT_FALSE(editor.isReplaceField());
  // The same action gives 3 for its replace field and 2 for its find field, so only the lowest bit
  // differs between them.
  EXPECT_EQ(editor.findFieldType() & 3, 2);
  popover.close();
}

TEST_F(FindEditors, FactoryMakesTheFindEditorsByClassName) {
  // The factory needs a maker for row containers, but this test asks for editors only, so a maker
  // that returns null will do.
  CleanerEditorUIFactory factory([](CleanerActionContainerKind) -> std::unique_ptr<CleanerActionContainer> { return nullptr; });
  addFindEditorClasses(factory);
  const QVCleanerActionManager& manager = QVCleanerActionManager::shared();
  for (const char16_t* key : {u"find", u"find.delete", u"find.assignlinks", u"if.match.text", u"text.extract"}) {
    const ActionAtomPtr atom = manager.newActionAtom(key);
    // The class and nib names come from the action manager, so the test also covers that its names
    // agree with those registered with the factory.
    const CleanerActionEditorLayout layout = manager.editorLayout(*atom);
    std::unique_ptr<CleanerActionEditor> made = factory.makeEditor(layout.editorClass, layout.nibName);
    ASSERT_NE(dynamic_cast<QVCleanerFindAction*>(made.get()), nullptr) << ui::toQString(key).toStdString();
    // "text.extract" has to pass both casts, since the extraction editor is a find editor as well;
    // the other four must fail this one.
    EXPECT_EQ(dynamic_cast<QVExtractTextAction*>(made.get()) != nullptr, String(key) == u"text.extract");
  }
}

TEST_F(FindEditors, InARealRowTheTitleAndTheCaptureGroupsFollowTheEdits) {
  // Declared first so that it is destroyed last, after the row made below.
  DesktopActionRows rows;
  const ActionAtomPtr atom = QVCleanerActionManager::shared().newActionAtom(u"find.delete");
  std::unique_ptr<CleanerActionContainer> made = QVCleanerActionManager::shared().actionController(atom);
  auto* row = dynamic_cast<QVObjcActionContainer*>(made.get());
  ASSERT_NE(row, nullptr);
  row->containerView();
  auto* editor = dynamic_cast<QVCleanerFindAction*>(row->actionController());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(row->actionName(), u"Delete Matches");

  // Set on the editor and read from the row, so the new title has to travel up to the container.
  editor->setFindType(1);
  EXPECT_EQ(row->actionName(), u"Delete Regular Expression Matches");
  typeInto(*editor->findField(), "(a)(b)");
  // Two groups and the whole match make three entries.
  EXPECT_EQ(editor->captureGroupButton()->count(), 3);
  EXPECT_TRUE(saveScreenshot(row->containerView(), "QVCleanerFindAction-row", QSize(480, row->containerView().sizeHint().height())));
}

TEST_F(FindEditors, ALongPatternGrowsItsRowAndAShortOneShrinksItAgain) {
  DesktopActionRows rows;
  const ActionAtomPtr atom = QVCleanerActionManager::shared().newActionAtom(u"find");
  std::unique_ptr<CleanerActionContainer> made = QVCleanerActionManager::shared().actionController(atom);
  auto* row = dynamic_cast<QVObjcActionContainer*>(made.get());
  ASSERT_NE(row, nullptr);
  QWidget& view = row->containerView();
  // A fixed, narrow width, so that the text typed below must wrap. The heights compared later hold
  // for this width.
  view.resize(420, view.sizeHint().height());
  view.show();
  QCoreApplication::sendPostedEvents();
  auto* editor = dynamic_cast<QVCleanerFindAction*>(row->actionController());
  ASSERT_NE(editor, nullptr);
  row->heightChangedNotification();
  // The baseline is measured, not written as a number, since it depends on font and style; later
  // heights are compared with it.
  const double oneLine = row->viewHeight();

  // 120 letters without a space leave no word boundary to break at, so the row grows only if the
  // field also wraps inside a word.
  typeInto(*editor->findField(), QString(120, u'x'));
  EXPECT_GT(row->viewHeight(), oneLine + 20);
  typeInto(*editor->replaceField(), QString(120, u'y'));  // the replace field counts as well
  const double grown = row->viewHeight();
  // Measured from the one-line height again, so it takes in the growth of both fields: more than
  // 20 for the first, more than 40 for the two together.
  EXPECT_GT(grown, oneLine + 40);
  view.resize(420, static_cast<int>(grown));
  // The field's new height goes up the nested layouts one posted request a level.
  for (int level = 0; level < 6; ++level) QCoreApplication::sendPostedEvents();
  // Checks the widget itself: the row may report a new height while the field inside still has its
  // old one.
  EXPECT_GT(editor->findField()->height(), 2 * editor->findField()->minimumSizeHint().height());
  EXPECT_TRUE(saveScreenshot(view, "QVCleanerFindAction-longpattern", QSize(420, static_cast<int>(grown))));

  typeInto(*editor->findField(), QStringLiteral("x"));
  typeInto(*editor->replaceField(), QStringLiteral("y"));
  // Allows a difference of one pixel after growing and shrinking.
  EXPECT_NEAR(row->viewHeight(), oneLine, 1);
}

TEST_F(FindEditors, Screenshots) {
  const auto shoot = [](QVCleanerAction& editor, const QString& name) {
    // The height comes from the size hint at this moment, so an editor must have its texts and
    // options set before it is passed in.
    editor.resize(460, editor.sizeHint().height());
    EXPECT_TRUE(saveScreenshot(editor, name, QSize(460, editor.sizeHint().height())));
  };
  FindEdited literal(u"find");
  literal.editor.setFindString(u"colour");
  literal.editor.setReplaceString(u"color");
  literal.editor.setGranularity(2);
  shoot(literal.editor, "QVCleanerFindAction-literal");

  FindEdited regex(u"find.regex");
  regex.editor.setFindString(u"^(\\w+)\\s+(\\d{2,4})$");
  regex.editor.setReplaceString(u"$2 \\t$1");
  regex.editor.setRegexOptions(u"m,x");
  shoot(regex.editor, "QVCleanerFindAction-regex");

  ExtractEdited extract(u"text.extract");
  extract.editor.setFindString(u"[\\w.]+@([\\w.]+)");
  shoot(extract.editor, "QVExtractTextAction");

  QVRegexOptionsController options;
  options.setRegexOptions(u"m,s");
  options.adjustSize();
  EXPECT_TRUE(saveScreenshot(options, "QVRegexOptionsController", options.sizeHint()));

  FindEdited condition(u"if.match.text");
  // Set to a regular expression so that the two groups of the pattern appear in the pop-up
  // pictured below.
  condition.editor.setFindType(1);
  condition.editor.setFindString(u"(\\d+)-(\\d+)");
  shoot(condition.editor, "QVCleanerFindAction-condition");
  QComboBox& groups = *condition.control<QComboBox>(u"capture_group");
  condition.editor.show();
  groups.showPopup();
  // An open combo box list lives in a window of its own, so a picture of the editor would not
  // contain it.
  QWidget* menu = groups.view()->window();
  EXPECT_TRUE(saveScreenshot(*menu, "QVCleanerFindAction-capturegroups", menu->size()));
  groups.hidePopup();
}

}  // namespace
}  // namespace qv::cleaner_editor
