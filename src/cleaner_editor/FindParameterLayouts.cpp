#include "cleaner_editor/FindParameterLayouts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include "cleaner_editor/CleanerEditorUIFactory.h"
#include "cleaner_editor/ParameterBinder.h"
#include "cleaner_editor/ParameterLayoutForm.h"
#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/QVCleanerFindAction.h"
#include "cleaner_editor/QVExtractTextAction.h"
#include "editor/findfield/QVTextField.h"
#include "editor/find/QVTextFindOptions.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("FindParameterLayouts", text); }

// The editor as a find editor; nullptr when the layout is loaded into another editor class, which
// then gets the bound controls without the find behaviour.
QVCleanerFindAction* findEditor(ParameterLayoutForm& form) { return dynamic_cast<QVCleanerFindAction*>(&form.editor()); }

QToolButton* toolButton(QWidget* parent, const QString& text, const QString& name, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

ParameterLayoutForm::Choices granularityChoices() {
  ParameterLayoutForm::Choices choices;
  for (int64_t code = 0; code <= 3; ++code) choices.emplace_back(ui::toQString(editor::granularityToString(code)), QVariant::fromValue(code));
  choices.emplace_back(tr("Whole Words"), QVariant::fromValue(int64_t{4}));
  return choices;
}

void addType(ParameterLayoutForm& form) {
  form.addChoice(tr("Type:"), u"type", {{tr("Text"), 0}, {tr("Regular Expression"), 1}});
}

// A pattern field bound to `key`, with the button of the insert popover beside it and, when asked,
// the button of the recent searches. The insert button edits its own field.
template <class Field>
Field* addPatternField(ParameterLayoutForm& form, const QString& label, StringView key, bool withSearches) {
  auto* row = new QWidget(&form.editor());
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* field = new Field(row);
  field->setObjectName(ui::toQString(key));
  layout->addWidget(field, 1);
  form.binder().bindText(field, key);
  form.editor().addTextField(field);  // a long pattern grows the row
  QVCleanerFindAction* find = findEditor(form);
  // A field without the searches button keeps its place, so that the fields line up.
  QToolButton* searches = toolButton(row, QStringLiteral("\u25BE"), QStringLiteral("searchButton"), tr("Recent Searches"));
  layout->addWidget(searches);
  if (!withSearches) {
    QSizePolicy keepPlace = searches->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    searches->setSizePolicy(keepPlace);
    searches->setObjectName(QString());
    searches->hide();
  } else if (find != nullptr) {
    find->setSearchButton(searches);
  }
  QToolButton* insert = toolButton(row, QStringLiteral("+"), QStringLiteral("insertButton-") + ui::toQString(key), tr("Insert Pattern"));
  layout->addWidget(insert);
  if (find != nullptr) {
    QObject::connect(insert, &QToolButton::clicked, find, [find, field] {
      field->setFocus();
      find->insertSpecialTextChars();
    });
  }
  form.addRow(label, row);
  return field;
}

editor::QVTextField* addFindField(ParameterLayoutForm& form) {
  auto* field = addPatternField<editor::QVFindTextField>(form, tr("Find:"), u"find", true);
  field->setPlaceholderText(tr("Find"));
  if (QVCleanerFindAction* find = findEditor(form)) find->setFindField(field);
  return field;
}

void addReplaceField(ParameterLayoutForm& form) {
  auto* field = addPatternField<editor::QVReplaceTextField>(form, tr("Replace:"), u"replace", false);
  field->setPlaceholderText(tr("Replace"));
  if (QVCleanerFindAction* find = findEditor(form)) find->setReplaceField(field);
}

// The options button of regular expressions, the granularity of literal patterns (unless the
// pattern is always a regular expression) and the case switch.
void addMatching(ParameterLayoutForm& form, bool withGranularity) {
  QVCleanerFindAction* find = findEditor(form);
  if (withGranularity) {
    QComboBox* granularity = form.addChoice(tr("Matching:"), u"granularity", granularityChoices());
    if (find != nullptr) find->setGranularityButton(granularity);
  }
  auto* options = new QPushButton(&form.editor());
  options->setObjectName(QStringLiteral("optionsButton"));
  options->setToolTip(tr("Regular expression options"));
  form.addRow(tr("Options:"), options);
  if (find != nullptr) find->setOptionsButton(options);
  form.addCheckBox(tr("Match case"), u"match_case");
}

void addCaptureGroup(ParameterLayoutForm& form) {
  QComboBox* groups = form.addChoice(tr("Capture group:"), u"capture_group", {});
  if (QVCleanerFindAction* find = findEditor(form)) find->setCaptureGroupButton(groups);
}

void findLayout(ParameterLayoutForm& form) {
  addType(form);
  addFindField(form);
  addReplaceField(form);
  addMatching(form, true);
  // Only the link action reads a data list and the link switch.
  if (const ActionAtomPtr atom = form.editor().atom(); atom && atom->usesExternalLists()) {
    form.addListChoice(tr("List:"), u"list_name");
    form.addCheckBox(tr("Create links"), u"createlinks");
  }
}

void findDeleteLayout(ParameterLayoutForm& form) {
  addType(form);
  addFindField(form);
  addMatching(form, true);
  addCaptureGroup(form);
}

void ifMatchTextLayout(ParameterLayoutForm& form) {
  findDeleteLayout(form);
  form.addResultModifiersButton();
}

void textExtractLayout(ParameterLayoutForm& form) {
  addFindField(form);
  addMatching(form, false);
  addCaptureGroup(form);
  form.addCheckBox(tr("Keep the text and add the matches after it"), u"append_result");
}

}  // namespace

void addFindParameterLayouts(ParameterLayoutRegistry& registry) {
  registry.add(u"action-find", findLayout);
  registry.add(u"action-find-delete", findDeleteLayout);
  registry.add(u"action-if-match-text", ifMatchTextLayout);
  registry.add(u"action-text-extract", textExtractLayout);
}

void addFindEditorClasses(CleanerEditorUIFactory& factory) {
  addFindParameterLayouts(ParameterLayoutRegistry::shared());
  factory.addEditorClass<QVCleanerFindAction>(u"QVCleanerFindAction");
  factory.addEditorClass<QVExtractTextAction>(u"QVExtractTextAction");
}

}  // namespace qv::cleaner_editor
