// Which editor the style actions and the font condition get, and how their rows look.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "cleaner_editor/CleanerEditorUIFactory.h"
#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/QVActionContainerView.h"
#include "cleaner_editor/QVCleanerColorAction.h"
#include "cleaner_editor/QVMatchFontAction.h"
#include "cleaner_editor/QVMiniContainerView.h"
#include "cleaner_editor/QVSetFontAction.h"
#include "cleaner_editor/StyleEditorClasses.h"
#include "cleaner_editor/ThemeValue.h"
#include "support/FakeActionRow.h"
#include "support/Screenshot.h"

namespace qv::cleaner_editor {
namespace {

TEST(StyleEditorClasses, EachActionGetsItsEditorFromItsLayout) {
  CleanerEditorUIFactory factory([](CleanerActionContainerKind) { return std::unique_ptr<CleanerActionContainer>(); });
  addStyleEditorClasses(factory);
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
    const std::unique_ptr<CleanerActionEditor> made = factory.makeEditor(layout.editorClass, layout.nibName);
    auto* editor = dynamic_cast<QVCleanerAction*>(made.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->metaObject()->className(), editorClass);
    EXPECT_EQ(editor->nibName(), layout.nibName);
  }
  // An entry naming the line-style class gets the colour editor.
  const std::unique_ptr<CleanerActionEditor> line = factory.makeEditor(u"QVLineStyleAction", u"action-style-text-line");
  EXPECT_NE(dynamic_cast<QVCleanerColorAction*>(line.get()), nullptr);
}

// Rows as the cleaner editor's list draws them: a compact row keeps its editor on the header line,
// a full row puts it below the header.
class RowSample : public QWidget {
 public:
  RowSample() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    setAutoFillBackground(true);
  }
  void addRow(QVCleanerAction& editor, bool compact) {
    const ActionAtomPtr atom = editor.atom();
    QVActionContainerView* row = compact ? new QVMiniContainerView(this) : new QVActionContainerView(this);
    row->setBackgroundColor(QColor(0xfa, 0xfa, 0xfa));
    row->setHeaderOnly(compact);
    auto* title = new QLabel(ui::toQString(editor.calculateTitle()), row);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, ThemeValue::colorLookup(atom.get(), ui::Appearance::Light, true));
    title->setPalette(palette);
    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch(1);
    auto* rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(14, compact ? 3 : 8, 10, compact ? 3 : 8);
    rowLayout->addLayout(header);
    if (compact) {
      header->addWidget(&editor);
      if (editor.shouldShowEdit()) header->addWidget(new QPushButton(QStringLiteral("Edit"), row));
      row->setHeaderHeight(row->sizeHint().height());
    } else {
      rowLayout->addSpacing(8);
      rowLayout->addWidget(&editor);
      row->setHeaderHeight(title->sizeHint().height() + 14);
    }
    row->setFixedHeight(row->sizeHint().height());
    static_cast<QVBoxLayout*>(layout())->addWidget(row);
  }
  void finish() { static_cast<QVBoxLayout*>(layout())->addStretch(1); }
};

TEST(StyleEditorClasses, Screenshot) {
  addStyleParameterLayouts(ParameterLayoutRegistry::shared());
  RowSample sample;  // made first, so that the editors leave it before it goes
  EditedAtom<QVCleanerColorAction> color(u"style.text.color", {{u"hexcolor", u"#BD2C5C"}});
  EditedAtom<QVCleanerColorAction> background(u"style.text.backcolor", {{u"hexcolor", u"#FFFA68"}});
  EditedAtom<QVCleanerColorAction> underline(
      u"style.text.underline",
      {{u"line_style", 1}, {u"line_pattern", 2}, {u"hexcolor", u"#0066F5"}, {u"line_byword", true}});
  EditedAtom<QVSetFontAction> font(u"style.text.font",
                                   {{u"font_family", u"DejaVu Serif"}, {u"font_size", 14}, {u"font_typeface", 3}});
  EditedAtom<QVSetFontAction> exactFont(u"style.text.exactfont",
                                        {{u"font_name", u"DejaVuSansMono-Bold"}, {u"font_size", 11}});
  EditedAtom<QVMatchFontAction> matchFont(
      u"if.match.font",
      {{u"use_family", true}, {u"font_family", u"DejaVu Sans"}, {u"use_size", true}, {u"font_size_range", u"10-14"}});
  for (QVCleanerAction* compact : std::initializer_list<QVCleanerAction*>{
           &color.editor, &background.editor, &underline.editor, &font.editor, &exactFont.editor}) {
    sample.addRow(*compact, true);
  }
  sample.addRow(matchFont.editor, false);
  sample.finish();
  EXPECT_TRUE(saveScreenshot(sample, "StyleEditorRows", QSize(620, 330)));
}

}  // namespace
}  // namespace qv::cleaner_editor
