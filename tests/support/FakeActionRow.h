// A stand-in for the row container that holds a parameter editor: it owns the atom's parameter
// proxy, records what the proxy announces, and offers the lists the pop-ups show.
// `EditedAtom<Editor>` is a new catalogue atom (some parameters replaced, if given) with its row and
// its editor, loaded from the catalogue's layout.
#pragma once

#include <vector>

#include "cleaner_editor/QVCleanerAction.h"
#include "cleaner_editor/QVCleanerActionDelegate.h"
#include "engine/QVCleanerActionManager.h"
#include "engine/QVXParameterProxy.h"
#include "ui_platform/QtString.h"

namespace qv::test {

class FakeActionRow : public cleaner_editor::QVCleanerActionDelegate, public QVXParameterProxyDelegate {
 public:
  explicit FakeActionRow(ActionAtomPtr atom) : atom_(std::move(atom)) {
    proxy_.setConnectedAtom(atom_);
    proxy_.setDelegate(this);
  }
  std::vector<QVListInfoItem> macroArray() const override { return {}; }
  std::vector<QVActionListItem> userListArray() const override { return lists; }
  QVXParameterProxy& parameters() override { return proxy_; }
  ActionAtomPtr actionAtom() const override { return atom_; }
  void heightChangedNotification() override { ++heightReports; }
  void titleChangedNotification() override {}
  void updateActionDisplay() override {}
  void updateUserListNameFrom(StringView, StringView) override {}
  void currentSheetEditor(QObject*) override {}
  void parameterValueChanged(StringView key) override { changed.emplace_back(key); }
  void parameterValueRemoved(StringView key) override { removed.emplace_back(key); }

  std::vector<QVActionListItem> lists;
  std::vector<String> changed;
  std::vector<String> removed;
  int heightReports = 0;

 private:
  ActionAtomPtr atom_;
  QVXParameterProxy proxy_;
};

template <class Editor = cleaner_editor::QVCleanerAction>
struct EditedAtom {
  explicit EditedAtom(StringView key, Value::Dictionary parameters = {})
      : atom(QVCleanerActionManager::shared().newActionAtom(key)),
        row(atom),
        editor(QVCleanerActionManager::shared().editorLayout(*atom).nibName) {
    // The given parameters replace the catalogue's defaults, key by key.
    for (const auto& [name, value] : parameters) atom->setParamValue(value, name);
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

}  // namespace qv::test
