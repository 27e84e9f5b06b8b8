// FakeActionRow stands in for the row container of a parameter editor: it owns the parameter proxy
// of its atom as the real row does, answers the pop-up lists it is given, records what the proxy
// and the editor tell it, and, as the container does, tells its editor when "find" or "text"
// changed. EditedAtom makes a new atom from a catalogue key, its row, and its editor (of class
// `Editor`) from the catalogue's layout, loaded.
#pragma once

#include <utility>
#include <vector>

#include "cleaner_editor/QVCleanerAction.h"
#include "cleaner_editor/QVCleanerActionDelegate.h"
#include "engine/QVCleanerActionManager.h"
#include "engine/QVXParameterProxy.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

class FakeActionRow : public QVCleanerActionDelegate, public QVXParameterProxyDelegate {
 public:
  explicit FakeActionRow(ActionAtomPtr atom) : atom_(std::move(atom)) {
    proxy_.setConnectedAtom(atom_);
    proxy_.setDelegate(this);
  }
  std::vector<QVListInfoItem> macroArray() const override { return macros; }
  std::vector<QVActionListItem> userListArray() const override { return lists; }
  QVXParameterProxy& parameters() override { return proxy_; }
  ActionAtomPtr actionAtom() const override { return atom_; }
  void heightChangedNotification() override { ++heightReports; }
  void titleChangedNotification() override { ++titleChanges; }
  void updateActionDisplay() override { ++displayUpdates; }
  void updateUserListNameFrom(StringView oldName, StringView newName) override { renames.emplace_back(oldName, newName); }
  void currentSheetEditor(QObject* sheet) override { sheets.push_back(sheet); }
  void parameterValueChanged(StringView key) override {
    changed.emplace_back(key);
    if (editor != nullptr && (key == u"find" || key == u"text")) editor->updatedTextContents();
  }
  void parameterValueRemoved(StringView key) override { removed.emplace_back(key); }

  std::vector<QVListInfoItem> macros;
  std::vector<QVActionListItem> lists;
  std::vector<String> changed;
  std::vector<String> removed;
  std::vector<std::pair<String, String>> renames;
  std::vector<QObject*> sheets;  // each currentSheetEditor call, nullptr for "none"
  int heightReports = 0;
  int titleChanges = 0;
  int displayUpdates = 0;
  QVCleanerAction* editor = nullptr;  // told of text changes when set

 private:
  ActionAtomPtr atom_;
  QVXParameterProxy proxy_;
};

template <class Editor = QVCleanerAction>
struct EditedAtom {
  // `parameters` replace the catalogue's defaults, key by key, before the editor loads.
  explicit EditedAtom(StringView key, const Value::Dictionary& parameters = {})
      : atom(QVCleanerActionManager::shared().newActionAtom(key)),
        row(atom),
        editor(QVCleanerActionManager::shared().editorLayout(*atom).nibName) {
    for (const auto& [name, value] : parameters) atom->setParamValue(value, name);
    row.editor = &editor;
    editor.setDelegate(&row);
    editor.loadView();
  }
  template <class Control>
  Control* control(StringView key) {
    return editor.template findChild<Control*>(ui::toQString(key));
  }
  const Value* stored(StringView key) const { return atom->paramValueForKey(key); }

  ActionAtomPtr atom;
  FakeActionRow row;
  Editor editor;
};

}  // namespace qv::cleaner_editor
