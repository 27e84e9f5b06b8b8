// A stand-in for the row container that holds a parameter editor: it owns the atom's parameter
// proxy as the real row does, answers the pop-up lists it is given, and records what the editor
// tells it.
#pragma once

#include <utility>
#include <vector>

#include "cleaner_editor/QVCleanerActionDelegate.h"
#include "engine/QVXParameterProxy.h"

namespace qv::test {

class FakeEditorRow : public cleaner_editor::QVCleanerActionDelegate, public QVXParameterProxyDelegate {
 public:
  explicit FakeEditorRow(ActionAtomPtr atom) : atom_(std::move(atom)) {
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
  void parameterValueChanged(StringView key) override { changed.emplace_back(key); }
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

 private:
  ActionAtomPtr atom_;
  QVXParameterProxy proxy_;
};

}  // namespace qv::test
