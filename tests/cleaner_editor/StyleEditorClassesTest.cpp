// Which editor the style actions and the font condition get, and how their rows look.
#include "cleaner_editor/StyleEditorClasses.h"

#include <gtest/gtest.h>

#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/CleanerEditorUIFactory.h"
#include "cleaner_editor/DesktopCleanerEditorUIFactory.h"
#include "cleaner_editor/QVCleanerColorAction.h"
#include "cleaner_editor/QVMatchFontAction.h"
#include "cleaner_editor/QVSetFontAction.h"
#include "engine/QV9Identifier.h"
#include "engine/QVCleanerActionManager.h"
#include "library/QV9Cleaner.h"
#include "support/DesktopActionRows.h"
#include "support/Screenshot.h"

namespace qv::cleaner_editor {
namespace {

// Follows the path the real list takes: the manager makes an atom, its layout names an editor
// class and a nib, and the factory turns that pair into an editor. A wrong entry in the catalogue
// or a class not registered with the factory fails here.
TEST(StyleEditorClasses, TheDesktopFactoryGivesEachActionItsEditor) {
  const std::shared_ptr<CleanerEditorUIFactory> factory = makeDesktopCleanerEditorUIFactory();
  const std::vector<std::pair<StringView, const char*>> cases{
      {u"style.text.font", "qv::cleaner_editor::QVSetFontAction"},
      {u"style.text.exactfont", "qv::cleaner_editor::QVSetFontAction"},
      {u"if.match.font", "qv::cleaner_editor::QVMatchFontAction"},
      {u"style.text.color", "qv::cleaner_editor::QVCleanerColorAction"},
      {u"style.text.backcolor", "qv::cleaner_editor::QVCleanerColorAction"},
      {u"style.text.underline", "qv::cleaner_editor::QVCleanerColorAction"},
      {u"style.text.strikethru", "qv::cleaner_editor::QVCleanerColorAction"},
  };
  for (const auto& [identifier, editorClass] : cases) {
    SCOPED_TRACE(toUtf8(identifier));
    const ActionAtomPtr atom = QVCleanerActionManager::shared().newActionAtom(identifier);
    const CleanerActionEditorLayout layout = QVCleanerActionManager::shared().editorLayout(*atom);
    const std::unique_ptr<CleanerActionEditor> made = factory->makeEditor(layout.editorClass, layout.nibName);
    // The factory returns the general editor type; the class name and nib are read from
    // QVCleanerAction, so the cast has to succeed first.
    auto* editor = dynamic_cast<QVCleanerAction*>(made.get());
    ASSERT_NE(editor, nullptr);
    // The meta object gives the name of the object's own class. A cast to the expected class would
    // also accept a class derived from it.
    EXPECT_STREQ(editor->metaObject()->className(), editorClass);
    EXPECT_EQ(editor->nibName(), layout.nibName);
  }
  // An entry naming the line-style class gets the colour editor.
  const std::unique_ptr<CleanerActionEditor> line = factory->makeEditor(u"QVLineStyleAction", u"action-style-text-line");
  EXPECT_NE(dynamic_cast<QVCleanerColorAction*>(line.get()), nullptr);
}

// The rows in the cleaner editor's list, as the desktop makes them.
TEST(StyleEditorClasses, Screenshot) {
  // Declared first, so it is in place before any atom is made and goes away only after the list.
  DesktopActionRows rows;
  auto atom = [](StringView identifier, Value::Dictionary parameters) {
    ActionAtomPtr made = QVCleanerActionManager::shared().newActionAtom(identifier);
    // The values are laid over the defaults of a new atom, so each row needs to name only what
    // differs.
    for (const auto& [key, value] : parameters) made->setParamValue(value, key);
    return made;
  };
  ActionAtomPtr matchFont = atom(u"if.match.font", {{u"use_family", true},
                                                    {u"font_family", u"DejaVu Sans"},
                                                    {u"use_size", true},
                                                    {u"font_size_range", u"10-14"}});
  // A child gives the condition a nested row, so the picture shows the indented case as well.
  matchFont->setChildren({atom(u"style.text.color", {{u"hexcolor", u"#BD2C5C"}})});
  ActionAtomPtr root = QVActionAtom::make(QV9Identifier::cleanerActions);
  root->setChildren({
      atom(u"style.text.font", {{u"font_family", u"DejaVu Serif"}, {u"font_size", 14}, {u"font_typeface", 3}}),
      atom(u"style.text.exactfont", {{u"font_name", u"DejaVuSansMono-Bold"}, {u"font_size", 11}}),
      atom(u"style.text.backcolor", {{u"hexcolor", u"#FFFA68"}}),
      atom(u"style.text.underline", {{u"line_style", 1}, {u"line_pattern", 2}, {u"hexcolor", u"#0066F5"}, {u"line_byword", true}}),
      matchFont,
  });
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  // The actions go into the cleaner before the list loads it, as the rows are built from what the
  // cleaner holds at that moment.
  cleaner->setCoreAction(root);
  ActionListController list;
  list.loadCleaner(cleaner);
  // A fixed size keeps the picture the same however large the list would like to be.
  EXPECT_TRUE(saveScreenshot(list, "StyleEditorRows", QSize(560, 380)));
}

}  // namespace
}  // namespace qv::cleaner_editor
