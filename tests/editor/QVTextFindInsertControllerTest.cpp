/*
 * Drives the insert popover without a real find pane. A small hand-made data set supplies
 * categories and rows, and a fake delegate supplies the field type and the editor to write into.
 * The tests pick a category and a row, set negate, count and capture, then compare the sample text
 * or the text that insertCharacters() puts into the field. The delegate has to be set before
 * viewWillAppear(), because the field type it reports decides which category list the popover
 * opens with.
 */
#include "editor/find/QVTextFindInsertController.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

#include "editor/findfield/QVTextField.h"
#include "platform/Log.h"
#include "support/Screenshot.h"

namespace qv::editor {
namespace {

// Answers with the field type and editor it was given and counts the closings. It doesn't own the
// editor; null stands for no field being edited.
class FakeDelegate : public QVTextFindInsertDelegate {
 public:
  explicit FakeDelegate(int64_t fieldType, QTextEdit* editor) : fieldType_(fieldType), editor_(editor) {}
  int64_t findFieldType() const override { return fieldType_; }
  QTextEdit* currentFieldEditor() override { return editor_; }
  void popoverClosed() override { ++closed; }
  int closed = 0;

 private:
  int64_t fieldType_;
  QTextEdit* editor_;
};

Value item(StringView name, StringView value) {
  return Value(Value::Dictionary{{u"name", Value(name)}, {u"value", Value(value)}});
}

// A small data set: a category of classes with a header, a separator and a "-" row, and a group.
QVTextFindInsertData sampleData() {
  // "cat-textchar" has a template but no "template-negate", and it leaves out "show-count", which
  // the first test sees as shown. "cat-groups" turns the count off explicitly.
  Value::Dictionary defn{
      {u"cat-textchar", Value(Value::Dictionary{{u"name", Value(u"Characters")}, {u"show-options", Value(true)},
                                                {u"template", Value(u"[$0]")}})},
      {u"cat-groups", Value(Value::Dictionary{{u"name", Value(u"Groups")}, {u"show-count", Value(false)}})},
      {u"hdr", Value(Value::Dictionary{{u"name", Value(u"Letters")}, {u"special", Value(u"header")}})},
      {u"a", item(u"Letter a", u"a")},
      {u"sep", Value(Value::Dictionary{{u"name", Value(u"-")}, {u"special", Value(u"separator")}})},
      {u"dash", item(u"-", u"-")},
      {u"digit", item(u"Digit", u"0-9")},
      {u"paren", Value(Value::Dictionary{{u"name", Value(u"Capture")}, {u"special", Value(u"group")},
                                         {u"tag-open", Value(u"(")}, {u"tag-close", Value(u")")}})},
  };
  // Turns ids into a string array. Each id in the lists below is a key of "defn", for categories
  // and rows alike.
  auto list = [](std::initializer_list<const char16_t*> ids) {
    Value::Array array;
    for (const char16_t* id : ids) array.emplace_back(id);
    return Value(array);
  };
  // Field type 0 opens on the first id of "insert-find-list", field type 1 on the first id of
  // "insert-replace-list".
  return QVTextFindInsertData(Value::Dictionary{
      {u"insert-find-list", list({u"cat-textchar", u"cat-groups"})},
      {u"insert-replace-list", list({u"cat-groups"})},
      {u"category-defn", Value(Value::Dictionary{{u"cat-textchar", list({u"hdr", u"a", u"sep", u"dash", u"digit"})},
                                                 {u"cat-groups", list({u"paren"})}})},
      {u"defn", Value(defn)},
  });
}

TEST(QVTextFindInsertController, InsertsTheSampleTextWithTemplateCountAndCapture) {
  QTextEdit field;
  FakeDelegate delegate(0, &field);
  QVTextFindInsertController popover(sampleData());
  popover.setDelegate(&delegate);
  popover.viewWillAppear();
  EXPECT_EQ(popover.selectedCategory(), QStringLiteral("cat-textchar"));
  EXPECT_TRUE(popover.isPropertyOptionsShown());
  EXPECT_TRUE(popover.isCountOptionsShown());

  // Rows count headers and separators too: hdr 0, a 1, sep 2, dash 3, digit 4.
  popover.chooseItem(4);
  popover.setCountType(5);
  popover.setCountMin(3);
  // With count type 5 a maximum of 0 means no upper limit, so the range is written {3,} and not
  // {3,0}.
  popover.setCountMax(0);
  EXPECT_TRUE(popover.isMaximumShown());
  EXPECT_EQ(popover.sampleText(), QStringLiteral("[0-9]{3,}"));
  popover.setCapture(true);
  popover.insertCharacters();
  // The order is template, count, capture: 0-9 becomes [0-9], then [0-9]{3,}, then ([0-9]{3,}).
  EXPECT_EQ(field.toPlainText(), QStringLiteral("([0-9]{3,})"));

  // Negated, the category has no negated template: the plain value.
  popover.setNegate(true);
  popover.setCapture(false);
  // Type 2 is the plus sign, which needs no minimum. It goes straight behind the bare value, hence
  // 0-9+ without brackets.
  popover.setCountType(2);
  EXPECT_FALSE(popover.isMinimumShown());
  EXPECT_EQ(popover.sampleText(), QStringLiteral("0-9+"));
}

TEST(QVTextFindInsertController, HeadersSeparatorsAndDashRowsCannotBeChosen) {
  QVTextFindInsertController popover(sampleData());
  popover.viewWillAppear();
  EXPECT_FALSE(popover.isRowSelectable(0));
  EXPECT_TRUE(popover.isRowSelectable(1));
  EXPECT_FALSE(popover.isRowSelectable(2));
  // This row has no "special" key, so the dash alone makes it unselectable.
  EXPECT_FALSE(popover.isRowSelectable(3));
  popover.chooseItem(1);
  // Choosing a row that can't be selected leaves the earlier choice, row 1, in place.
  popover.chooseItem(3);
  EXPECT_EQ(popover.selectedItemIndex(), 1);
  EXPECT_EQ(popover.sampleText(), QStringLiteral("[a]"));
}

TEST(QVTextFindInsertController, AGroupItemWrapsTheSelectionAndIgnoresTheCount) {
  QVFindTextField field;
  field.setStringValue(QStringLiteral("xabc"));
  field.moveCursor(QTextCursor::End);
  // The token becomes one pill that takes a single text position, so the field holds five
  // positions: x, a, b, c and the pill.
  field.insertTextToken(QVTextToken::anyWordToken());
  QTextCursor cursor = field.textCursor();
  cursor.setPosition(1);
  cursor.setPosition(5, QTextCursor::KeepAnchor);  // "abc" and the pill
  field.setTextCursor(cursor);
  FakeDelegate delegate(0, &field);
  QVTextFindInsertController popover(sampleData());
  popover.setDelegate(&delegate);
  popover.viewWillAppear();
  popover.selectWithCategory(QStringLiteral("cat-groups"));
  EXPECT_FALSE(popover.isCountOptionsShown());
  // Type 2 would add a plus sign, but the group category offers no count, so the result has none.
  popover.setCountType(2);
  popover.insertCharacters();
  // The tags go around the selection and the pill stays a token: x, then "(", abc, the pill's own
  // (\w+), then ")".
  EXPECT_EQ(field.patternString(), u"x(abc(\\w+))");

  // Nothing is selected here, so the two tags end up side by side. The popover keeps its category
  // when the delegate changes.
  QVFindTextField empty;
  FakeDelegate emptyDelegate(0, &empty);
  popover.setDelegate(&emptyDelegate);
  popover.insertCharacters();
  EXPECT_EQ(empty.stringValue(), QStringLiteral("()"));
}

TEST(QVTextFindInsertController, AReplaceFieldHidesTheOptionsWhateverTheCategorySays) {
  // The null editor is enough because this test never inserts.
  FakeDelegate delegate(1, nullptr);
  QVTextFindInsertController popover(sampleData());
  popover.setDelegate(&delegate);
  popover.viewWillAppear();
  EXPECT_EQ(popover.selectedCategory(), QStringLiteral("cat-groups"));
  // This category asks for the options itself, but field type 1 overrules it.
  popover.selectWithCategory(QStringLiteral("cat-textchar"));
  EXPECT_FALSE(popover.isPropertyOptionsShown());
  EXPECT_FALSE(popover.isCountOptionsShown());
}

TEST(QVTextFindInsertController, InsertingWithoutATargetChangesNothingAndSaysWhy) {
  // Has to exist before the first insert so that it collects both log lines.
  platform::Log::Capture log;
  QVTextFindInsertController popover(sampleData());
  // The first insert has no delegate, the second has a delegate without an editor. Each case has
  // its own message, and the order of the expected lines tells them apart.
  popover.insertCharacters();
  FakeDelegate delegate(0, nullptr);
  popover.setDelegate(&delegate);
  popover.insertCharacters();
  EXPECT_EQ(log.systemLines(), (std::vector<std::string>{"Insert Character delegate not properly set up. Insert ignored.",
                                                         "Could not find current field editor. Insert ignored."}));
}

TEST(QVTextFindInsertController, OpensOnControlSpaceAndTellsTheDelegateWhenItCloses) {
  QVFindTextField field;
  FakeDelegate delegate(0, &field);
  QVTextFindInsertController popover;
  popover.setDelegate(&delegate);
  // Attaching makes the field's Control+Space open the popover, so the key is sent to the field
  // and not to the popover.
  popover.attachTo(field);
  QTest::keyClick(&field, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_TRUE(popover.isVisible());
  popover.hide();
  // Exactly one notice per closing: a second one would make this 2.
  EXPECT_EQ(delegate.closed, 1);
}

TEST(QVTextFindInsertController, Screenshot) {
  QVFindTextField field;
  FakeDelegate delegate(0, &field);
  QVTextFindInsertController popover;
  popover.setDelegate(&delegate);
  popover.viewWillAppear();
  popover.chooseItem(2);
  // Type 5 brings the maximum field into the picture along with its value.
  popover.setCountType(5);
  popover.setCountMin(2);
  popover.setCountMax(4);
  popover.setCapture(true);
  EXPECT_TRUE(saveScreenshot(popover, QStringLiteral("QVTextFindInsertController"), QSize(340, 420)));
}

}  // namespace
}  // namespace qv::editor
