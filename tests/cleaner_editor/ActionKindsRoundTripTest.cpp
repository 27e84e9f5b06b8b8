// Every action kind of the palette, as a user meets it: the atom the palette makes, shown in a real
// row and edited through its editor, saved in the user's library and read back keeps its
// parameters; and the preview shows what `quorvane clean` makes of the same text with that cleaner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>

#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/CleanerPreviewController.h"
#include "cleaner_editor/QVCleanerAction.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "editor/window/EditWindowRegistry.h"
#include "engine/CleanerActionManager.h"
#include "library/MyLibrary.h"
#include "platform/ChildProcess.h"
#include "support/DesktopActionRows.h"
#include "support/FakeEditWindow.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

const QString kSample = QStringLiteral(
    "  Dear  Ann,\n\n\"Thanks\" for the notes -- see https://example.org/a?b=1.\nline two\tend  \nline two\tend  \n"
    "caf\u00E9 \u65E5\u672C Zebra apple 42 <b>bold</b>\n");

std::vector<String> paletteKinds() {
  std::vector<String> kinds;
  for (const ActionInfo& row : CleanerActionManager::shared().list())
    if (!row.isGroup) kinds.push_back(row.value);
  return kinds;
}

Value::Dictionary withoutHeight(Value::Dictionary parameters) {
  parameters.erase(String(u"height"));
  return parameters;
}

// Edits the controls of `editor` one after the other, as a user would, until one of them changes
// the atom's parameters; false when none does. Controls that nothing names are not tried.
bool editSomeControl(QVCleanerAction& editor, const QVActionAtom& atom) {
  const Value::Dictionary before = atom.parameters();
  for (QWidget* control : editor.findChildren<QWidget*>()) {
    if (control->objectName().isEmpty() || !control->isEnabled()) continue;
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      box->click();
    } else if (auto* number = qobject_cast<QSpinBox*>(control)) {
      number->setValue(number->value() < number->maximum() ? number->value() + 1 : number->value() - 1);
    } else if (auto* field = qobject_cast<QLineEdit*>(control); field != nullptr && !field->isReadOnly()) {
      field->setText(field->text() + QStringLiteral("e"));
      emit field->textEdited(field->text());
      emit field->editingFinished();
    } else if (auto* text = qobject_cast<QTextEdit*>(control); text != nullptr && !text->isReadOnly()) {
      text->moveCursor(QTextCursor::End);
      text->insertPlainText(QStringLiteral("e"));
    } else if (auto* choice = qobject_cast<QComboBox*>(control); choice != nullptr && choice->count() > 1) {
      const int other = choice->currentIndex() + 1 < choice->count() ? choice->currentIndex() + 1 : 0;
      choice->setCurrentIndex(other);
      emit choice->activated(other);
    } else {
      continue;
    }
    if (atom.parameters() != before) return true;
  }
  return false;
}

// The round trip of one kind, in a cleaner of its own.
void roundTrip(const String& kind, std::vector<String>& unedited, int& changedTheText) {
  ActionAtomPtr atom = ActionInfo::make(kind).makeActionAtom();
  ASSERT_NE(atom, nullptr);
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  cleaner->setName(u"Round Trip " + kind);
  cleaner->coreAction()->setChildren({atom});

  ActionListController list;
  list.loadCleaner(cleaner);
  QVObjcActionContainer* row = list.containerForAtom(*atom);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->actionController(), nullptr);
  if (!editSomeControl(*row->actionController(), *atom)) unedited.push_back(kind);
  const Value::Dictionary edited = withoutHeight(atom->parameters());

  const std::optional<std::filesystem::path> file = MyMainLibrary::mainLibraryFile();
  ASSERT_TRUE(file);
  {
    MyLibrary library(*file);
    library.load();
    library.add({cleaner}, {});
    ASSERT_TRUE(library.save());
  }
  MyLibrary reloaded(*file);
  reloaded.load();
  CleanerRecordPtr again = reloaded.cleaner(cleaner->uuid());
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->coreAction()->children().size(), 1u);
  EXPECT_EQ(withoutHeight(again->coreAction()->children().front()->parameters()), edited);

  editor::EditWindowRegistry windows;
  test::FakeEditWindow source(QStringLiteral("Sample"), kSample);  // the preview's source
  source.show();
  CleanerPreviewController preview(windows);
  preview.setTestCleaner(again);
  preview.show();
  preview.sourcePopup().setCurrentIndex(preview.sourcePopup().findText(QStringLiteral("Sample")));
  preview.sourceTextChanged();
  const std::string previewed = toUtf8(ui::fromQString(preview.resultsTextView().toPlainText()));

  platform::ChildProcess::Options options;
  options.arguments = {"clean", "-c", toUtf8(cleaner->name())};
  options.input = toUtf8(ui::fromQString(kSample));
  options.timeLimit = std::chrono::seconds(30);
  const platform::ChildProcess::Result cleaned = platform::ChildProcess::run(QV_BINARY_DIR "/quorvane", options);
  ASSERT_TRUE(cleaned.succeeded()) << cleaned.output;
  EXPECT_EQ(previewed, cleaned.output);
  if (cleaned.output != *options.input) ++changedTheText;
}

TEST(ActionKindsRoundTrip, EveryKindEditedSavedAndReloadedKeepsItsParametersAndPreviewsAsTheToolCleans) {
  test::ScopedServices services;
  services.startBuiltinEngine();
  DesktopActionRows rows;
  const std::vector<String> kinds = paletteKinds();
  ASSERT_EQ(kinds.size(), 37u);
  std::vector<String> unedited;
  int changedTheText = 0;
  for (const String& kind : kinds) {
    SCOPED_TRACE(toUtf8(kind));
    roundTrip(kind, unedited, changedTheText);
  }
  EXPECT_GE(changedTheText, 10);  // ten kinds change the sample with their defaults: not only texts left alone are compared
  // Every other kind's editor changed a parameter; these choose a font, a colour, a data list, a
  // macro or a workflow, of which the test's one-action cleaner and folders have none.
  EXPECT_EQ(unedited, (std::vector<String>{u"style.text.font", u"style.text.exactfont",
                                           u"style.text.color", u"style.text.backcolor", u"if.match.font",
                                           u"runtime.definelist", u"runtime.processlist", u"text.delete",
                                           u"runtime.applymacro", u"runtime.workflow"}));
}

TEST(ActionKindsRoundTrip, ACleanerOfEveryKindInTheEditorScreenshot) {
  test::ScopedServices services;
  services.startBuiltinEngine();
  DesktopActionRows rows;
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  ActionAtomList atoms;
  for (const String& kind : paletteKinds()) atoms.push_back(ActionInfo::make(kind).makeActionAtom());
  cleaner->coreAction()->setChildren(atoms);
  ActionListController list;
  list.loadCleaner(cleaner);
  list.resize(640, 3000);
  list.show();
  QApplication::processEvents();
  for (const ActionAtomPtr& atom : atoms) EXPECT_NE(list.containerForAtom(*atom), nullptr) << toUtf8(atom->identifier());
  EXPECT_TRUE(saveScreenshot(list, QStringLiteral("ActionList-EveryKind"), QSize(640, 3000)));
}

}  // namespace
}  // namespace qv::cleaner_editor
