// The parameter editor base and the generic layouts, driven through a fake row (FakeActionRow.h).
#include "cleaner_editor/QVCleanerAction.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/CleanerEditorUIFactory.h"
#include "cleaner_editor/ResultModiferOptionsController.h"
#include "cleaner_editor/ResultModifiersPresenter.h"
#include "cleaner_editor/WrappingTextField.h"
#include "client/QVClient.h"
#include "engine/QV9Identifier.h"
#include "engine/QVCleanerActionManager.h"
#include "library/QV9Cleaner.h"
#include "platform/Log.h"
#include "support/DesktopActionRows.h"
#include "support/FakeActionRow.h"
#include "support/Screenshot.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

TEST(GenericLayouts, QuoteEditorShowsTheDefaultsAndStoresAnIntegerWidth) {
  EditedAtom quote(u"text.quote");
  EXPECT_EQ(quote.control<QSpinBox>(u"quote_level")->value(), 1);
  EXPECT_EQ(quote.control<QLineEdit>(u"quote_prefix")->text(), " ");
  EXPECT_EQ(quote.control<QLineEdit>(u"quote_marker")->text(), ">");
  EXPECT_EQ(quote.control<QLineEdit>(u"quote_postfix")->text(), " ");
  EXPECT_EQ(quote.control<QSpinBox>(u"wrap_amount")->value(), 65);

  // Setting the value from code makes the spin box emit valueChanged just as typing does, so the
  // write to the atom runs without simulated input.
  quote.control<QSpinBox>(u"wrap_amount")->setValue(72);
  ASSERT_TRUE(quote.stored(u"wrap_amount")->isInteger());
  EXPECT_EQ(quote.stored(u"wrap_amount")->integerValue(), 72);
  // The list has to match exactly, so this also shows that loading the defaults reported no
  // change.
  EXPECT_EQ(quote.row.changed, std::vector<String>{u"wrap_amount"});
}

TEST(GenericLayouts, SortCheckBoxesStoreBooleans) {
  EditedAtom sort(u"line.sort");
  for (StringView key : {u"reversed", u"match_case", u"skip_whitespace", u"ignore_diacritic", u"numeric", u"use_regex"}) {
    SCOPED_TRACE(toUtf8(key));
    QCheckBox* box = sort.control<QCheckBox>(key);
    ASSERT_NE(box, nullptr);
    // The boxes share one editor and the earlier ones are already ticked, so this also shows that
    // ticking one leaves the next alone.
    EXPECT_FALSE(box->isChecked());
    box->click();
    // The type is checked first, so a number such as 1 would not pass for true.
    ASSERT_TRUE(sort.stored(key)->isBool());
    EXPECT_TRUE(sort.stored(key)->boolValue());
  }
}

TEST(GenericLayouts, TypingWritesThroughTheProxyAndOutsideChangesShowInTheField) {
  EditedAtom quote(u"text.quote");
  QLineEdit* marker = quote.control<QLineEdit>(u"quote_marker");
  // The field starts with the default ">", which has to go for the typed character to be the whole
  // value.
  marker->clear();
  QTest::keyClicks(marker, "|");
  EXPECT_EQ(quote.atom->stringParamWithKey(u"quote_marker"), u"|");

  // This writes through the row's parameters, not the field, so the field has to follow changes it
  // did not make.
  quote.row.parameters().setValue(Value(u"#"), u"quote_marker");
  EXPECT_EQ(marker->text(), "#");
  quote.row.parameters().setNilValueForKey(u"quote_marker");
  // A removed value leaves the field empty; it does not bring back the default ">".
  EXPECT_EQ(marker->text(), "");
  // The list holds this one removal, so emptying the field by hand above was not reported as one.
  EXPECT_EQ(quote.row.removed, std::vector<String>{u"quote_marker"});
}

TEST(GenericLayouts, ScriptFieldEditsTheSourceTheScriptActionRuns) {
  EditedAtom script(u"runtime.javascript");
  auto* field = script.control<WrappingTextField>(u"script");
  EXPECT_TRUE(field->toPlainText().contains("function textHandler(text)"));  // the new action's template
  // Selecting everything lets the single keystroke replace the whole template.
  field->selectAll();
  QTest::keyClicks(field, "x");
  EXPECT_EQ(script.atom->stringParamWithKey(u"script"), u"x");
}

TEST(GenericLayouts, ListChoiceOffersTheRowsListsAndStoresTheChosenName) {
  auto atom = QVCleanerActionManager::shared().newActionAtom(u"runtime.processlist");
  FakeActionRow row(atom);
  // The lists and the stored name are both set before loadView(), so the menu opens filled and
  // with "Places" selected.
  row.lists = {{{u"Names", u"u1"}}, {{u"Places", u"u2"}}};
  atom->setParamValue(Value(u"Places"), u"list_name");
  QVCleanerAction editor(u"action-runtime-processlist");
  editor.setDelegate(&row);
  editor.loadView();
  QComboBox* lists = editor.popupButton();
  ASSERT_EQ(lists->count(), 2);
  EXPECT_EQ(lists->currentText(), "Places");

  // Qt sends activated only for a user's choice, so the test emits it by hand. Emitting it does
  // not itself move the menu's selection.
  emit lists->activated(0);
  EXPECT_EQ(atom->stringParamWithKey(u"list_name"), u"Names");
  row.lists.push_back({{u"Things", u"u3"}});
  // Adding to the row's lists does not by itself refill the menu; this call makes the editor read
  // them again.
  editor.updatedUserListArray();
  EXPECT_EQ(lists->count(), 3);
  // After the refill the selection follows the name stored in the atom, not the "Places" the menu
  // opened with.
  EXPECT_EQ(lists->currentText(), "Names");
}

TEST(ParameterEditor, UnknownIdentifierGetsTheMissingLayoutAndItsRowStillBuilds) {
  // Keeps the atom and the editor it is handed, so that the test can look at what the manager and
  // the factory built between them.
  struct FakeContainer : CleanerActionContainer {
    void setActionAtom(ActionAtomPtr given) override { atom = std::move(given); }
    void connectActionController(std::unique_ptr<CleanerActionEditor> given) override { editor = std::move(given); }
    ActionAtomPtr atom;
    std::unique_ptr<CleanerActionEditor> editor;
  };
  // A manager of its own keeps the fake factory out of the shared one that other tests use.
  QVCleanerActionManager manager;
  manager.setUIFactory(std::make_shared<CleanerEditorUIFactory>(
      [](CleanerActionContainerKind) { return std::make_unique<FakeContainer>(); }));
  const auto atom = QVActionAtom::make(u"no.such");
  std::unique_ptr<CleanerActionContainer> container = manager.actionController(atom);
  ASSERT_NE(container, nullptr);
  // The static cast is sound because the lambda above makes nothing but FakeContainer. The dynamic
  // cast gives null if the editor is of another class, which the next assertion catches.
  auto* editor = dynamic_cast<QVCleanerAction*>(static_cast<FakeContainer&>(*container).editor.get());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->nibName(), QVCleanerActionManager::MissingEditorLayout);
  manager.setUIFactory(nullptr);
}

TEST(ParameterEditor, FactoryMakesOnlyKnownClassesFromKnownLayouts) {
  // The container maker returns null, which does not matter here because makeEditor() is the only
  // call. Each failing case below changes either the class or the layout and keeps the other
  // valid.
  CleanerEditorUIFactory factory([](CleanerActionContainerKind) { return std::unique_ptr<CleanerActionContainer>(); });
  EXPECT_NE(factory.makeEditor(u"QVCleanerAction", u"action-text-wrap"), nullptr);
  EXPECT_EQ(factory.makeEditor(u"QVNoSuchEditor", u"action-text-wrap"), nullptr);
  EXPECT_EQ(factory.makeEditor(u"QVCleanerAction", u"action-no-such-layout"), nullptr);
}

// An editor whose title names the cleaner it applies, as the apply-cleaner editor's does.
class CleanerTitledEditor : public QVCleanerAction {
 public:
  using QVCleanerAction::QVCleanerAction;
  // Giving a key makes calculateTitle() use the alternative format and look up that parameter's
  // value as a cleaner, whose name replaces "%@".
  std::optional<String> altTitleParameterKey() const override { return String(u"cleaner_name"); }
};

TEST(ParameterEditor, TitleFillsTheAlternativeFormatWithTheCleanersNameOnlyWhenOneIsSet) {
  auto atom = QVActionAtom::make(u"applycleaner", {{u"cleaner_name", Value(u"#SCRUB")}});
  FakeActionRow row(atom);
  CleanerTitledEditor editor(u"action-basic");
  editor.setDelegate(&row);
  EXPECT_EQ(editor.calculateTitle(), u"Apply " + QVClient::shared()->nameFor(u"#SCRUB"));

  // An empty name counts as not set, so the format comes back with its "%@" still in place.
  atom->setParamValue(Value(u""), u"cleaner_name");
  EXPECT_EQ(editor.calculateTitle(), u"Apply %@");
  // The plain class has no override, so its title is the action's own localized one.
  QVCleanerAction plain(u"action-basic");
  plain.setDelegate(&row);
  EXPECT_EQ(plain.calculateTitle(), QVCleanerActionManager::localizedCustomTitle(u"applycleaner"));
}

TEST(ParameterEditor, WithoutARowTheEditorHasNoAtomAndEmptyLists) {
  QVCleanerAction editor(u"action-text-quote");
  // The layout loads although no delegate was set, so the controls exist with no atom behind them.
  editor.loadView();
  EXPECT_EQ(editor.atom(), nullptr);
  EXPECT_EQ(editor.parameters(), nullptr);
  EXPECT_TRUE(editor.userListArray().empty());
  EXPECT_EQ(editor.calculateTitle(), u"");
  editor.findChild<QSpinBox*>("wrap_amount")->setValue(10);  // writes nowhere, and does not crash
}

TEST(ParameterEditor, ReturnBreaksALineOnlyInTheNoteField) {
  EditedAtom note(u"runtime.usernote");
  // Guards the keystrokes below: they go to editField1(), while the result is read from the "text"
  // parameter.
  ASSERT_EQ(note.editor.editField1(), note.control<WrappingTextField>(u"text"));
  QTest::keyClicks(note.editor.editField1(), "a");
  QTest::keyClick(note.editor.editField1(), Qt::Key_Return);
  QTest::keyClicks(note.editor.editField1(), "b");
  EXPECT_EQ(note.atom->stringParamWithKey(u"text"), u"a\nb");

  EditedAtom insert(u"text.insert");
  WrappingTextField* text = insert.control<WrappingTextField>(u"text");
  QTest::keyClicks(text, "a");
  // Return neither adds a line break nor disturbs what was typed, so the stored text stays "a".
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(insert.atom->stringParamWithKey(u"text"), u"a");
}

TEST(ParameterEditor, ALongNoteGrowsTheRowAndASmallEditDoesNot) {
  EditedAtom note(u"runtime.usernote");
  note.editor.resize(300, note.editor.sizeHint().height());
  // Runs the layout at once instead of waiting for an event, so the height taken next is the
  // settled one.
  note.editor.layout()->activate();
  const double before = note.editor.height();
  // Loading and resizing may already have reported a height, so both the flag and the counter
  // start afresh before the edit.
  note.editor.clearHeightChanged();
  note.row.heightReports = 0;

  QTest::keyClicks(note.editor.editField1(), "x");
  EXPECT_EQ(note.row.heightReports, 0);
  EXPECT_FALSE(note.editor.heightChanged());

  // At a width of 300, 400 wide letters cannot fit on one line, so the note must wrap and the
  // editor must grow.
  note.editor.editField1()->setPlainText(QString(400, u'w'));
  EXPECT_GT(note.editor.height(), before + 20);
  EXPECT_GE(note.row.heightReports, 1);
  EXPECT_TRUE(note.editor.autoSizing());

  // A narrower row wraps the note into more lines, which the next layout reports.
  note.editor.show();
  // Counted after show(), so that a report caused by showing is not taken for one caused by the
  // narrower width.
  const int reports = note.row.heightReports;
  note.editor.resize(150, note.editor.height());
  // No event loop runs in the test, so layout requests still in the queue are delivered here by
  // hand.
  QCoreApplication::sendPostedEvents();
  EXPECT_GT(note.row.heightReports, reports);
}

TEST(ParameterEditor, EditOnTheBaseClassOnlyWarns) {
  EditedAtom wrap(u"text.wrap");
  // A copy, so the comparison at the end would notice a change made in place.
  const Value::Dictionary before = wrap.atom->parameters();
  // Started after the editor is built, so anything logged during set-up stays out of the exact
  // comparison.
  platform::Log::Capture log;
  wrap.editor.editAction();
  EXPECT_EQ(log.systemLines(), std::vector<std::string>{"WARNING!! editAction called on base class - no action taken"});
  EXPECT_EQ(wrap.atom->parameters(), before);
}

TEST(ParameterEditor, OnlyConditionalAtomsGetAResultModifierPopover) {
  EditedAtom condition(u"if.match.attribute");
  ASSERT_NE(condition.editor.resultModifiers(), nullptr);
  EXPECT_NE(condition.editor.resultModifiers()->modifierOptionsController(), nullptr);
  EditedAtom wrap(u"text.wrap");
  ASSERT_NE(wrap.editor.resultModifiers(), nullptr);
  // Both kinds of editor have a presenter, so it is the options controller that tells a
  // conditional from other actions, and code using it has to allow for null.
  EXPECT_EQ(wrap.editor.resultModifiers()->modifierOptionsController(), nullptr);
}

// Every conditional gets the modifier button; the line-group condition also edits its group size.
TEST(GenericLayouts, ConditionsOnAttributesAndLineGroupsHaveAModifierButton) {
  for (StringView key : {u"if.match.attribute", u"if.match.text.processlines"}) {
    SCOPED_TRACE(toUtf8(key));
    EditedAtom condition(key);
    QPushButton* button = condition.control<QPushButton>(u"modifiersButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Modify Results");
    condition.atom->setParamValue(Value(Value::Dictionary{{u"result_modifier_invert", true}}), u"result_modifier_options");
    // The options were set straight on the atom, so the button's title is refreshed by an explicit
    // call.
    condition.editor.resultModifiers()->updateModifiersTitle();
    EXPECT_EQ(button->text(), "Modify Results: Invert");
  }
  // A new atom, so the count starts from its default and not from anything the loop stored.
  EditedAtom lines(u"if.match.text.processlines");
  QSpinBox* count = lines.control<QSpinBox>(u"count");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->value(), 1);
  count->setValue(3);
  EXPECT_EQ(lines.stored(u"count")->integerValue(), 3);
  EditedAtom basic(u"text.delete");  // the layout it shares stays empty for other actions
  EXPECT_EQ(basic.control<QSpinBox>(u"count"), nullptr);
  EXPECT_EQ(basic.control<QPushButton>(u"modifiersButton"), nullptr);
}

// The two conditions' rows in the cleaner editor's list, as the desktop makes them.
TEST(GenericLayouts, ScreenshotOfConditionRows) {
  // Nothing below names this object, so its work is done by its constructor and destructor.
  // Declared before the list, it also outlives it.
  DesktopActionRows rows;
  ActionAtomPtr attribute = QVCleanerActionManager::shared().newActionAtom(u"if.match.attribute");
  attribute->setParamValue(Value(Value::Dictionary{{u"result_modifier_skip", 1}, {u"result_modifier_limit", 2}}),
                           u"result_modifier_options");
  attribute->setChildren({QVCleanerActionManager::shared().newActionAtom(u"style.text.color")});
  ActionAtomPtr lines = QVCleanerActionManager::shared().newActionAtom(u"if.match.text.processlines");
  lines->setParamValue(Value(2), u"count");
  lines->setChildren({QVCleanerActionManager::shared().newActionAtom(u"text.wrap")});
  // The root holds the top-level actions as its children; the two conditions in turn hold the
  // actions nested under them.
  ActionAtomPtr root = QVActionAtom::make(QV9Identifier::cleanerActions);
  root->setChildren({attribute, lines});
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  cleaner->setCoreAction(root);
  ActionListController list;
  list.loadCleaner(cleaner);
  EXPECT_TRUE(saveScreenshot(list, "ConditionRows", QSize(560, 330)));
}

TEST(GenericLayouts, Screenshots) {
  // The second value ends up in the screenshot's name, as in "QVCleanerAction-Quote", so it has to
  // be unique in the table.
  const std::vector<std::pair<StringView, QString>> samples{
      {u"text.quote", "Quote"},           {u"line.sort", "Sort"},          {u"runtime.usernote", "Note"},
      {u"text.titlecase", "TitleCase"},   {u"text.insert", "Insert"},      {u"runtime.javascript", "Script"},
      {u"style.attribute.remove", "Attribute"}, {u"text.wrap", "Wrap"},    {u"no.such", "Missing"},
      {u"text.copytoclip", "Basic"},      {u"runtime.repeat", "Repeat"},   {u"style.text.adjustsize", "AdjustSize"},
      {u"runtime.shellscript", "Shell"},  {u"text.hyperlinks2text", "Hyperlinks"}, {u"style.text.superscript", "Script2"},
      {u"runtime.processlist", "ProcessList"}, {u"if.match.attribute", "MatchAttribute"},
      {u"if.match.text.processlines", "ProcessLines"}};
  for (const auto& [key, name] : samples) {
    auto atom = QVCleanerActionManager::shared().newActionAtom(key);
    // Replaces whatever the manager returned with a bare atom that carries the unknown identifier,
    // so the missing layout is drawn.
    if (key == u"no.such") atom = QVActionAtom::make(key);
    if (key == u"runtime.usernote") atom->setParamValue(Value(u"Check the addresses before sending.\nKeep the signature."), u"text");
    // Matches the one list given to the row below, so the menu has an entry to select.
    if (key == u"runtime.processlist") atom->setParamValue(Value(u"Names"), u"list_name");
    if (key == u"runtime.javascript") {
      atom->setParamValue(Value(u"function performAction (controller, text, params)\n{\n  return text.toUpperCase();\n}"), u"script");
    }
    FakeActionRow row(atom);
    row.lists = {{{u"Names", u"u1"}}};
    // The layout is looked up from the atom, so each sample shows the one the manager picks for
    // that action.
    QVCleanerAction editor(QVCleanerActionManager::shared().editorLayout(*atom).nibName);
    editor.setDelegate(&row);
    editor.loadView();
    editor.setAutoFillBackground(true);
    // Where text wraps, the height depends on the width, so it is worked out for the 420 used in
    // the screenshot; other layouts use their size hint. Heights below 32 are raised to 32.
    const int height = editor.layout()->hasHeightForWidth() ? editor.layout()->totalHeightForWidth(420) : editor.sizeHint().height();
    EXPECT_TRUE(saveScreenshot(editor, "QVCleanerAction-" + name, QSize(420, std::max(32, height))));
  }
}

}  // namespace
}  // namespace qv::cleaner_editor
