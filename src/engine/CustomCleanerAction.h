// CustomCleanerAction is the runnable form of one user cleaner: on its first perform it compiles
// the cleaner's atom tree into action objects through the command map, then performs the compiled
// root on the text. While it runs it is the running cleaner of every action it compiled, which
// reach its macro table, data lists and variables through `cleanerCallback`.
//
// What callers may rely on:
//  - Compilation happens once per runner; later performs reuse the compiled actions, lists and
//    macro table. A runner whose cleaner is gone before its first perform does nothing.
//  - Disabled atoms, and identifiers without a row in the plug-in registry or the command map,
//    are left out with their whole subtree, silently.
//  - The macro table holds every enabled "runtime.macro" of the tree by its "uuid", found in
//    pre-order even below disabled atoms (a later uuid replaces an earlier one). It is built from
//    whatever root the cleaner has.
//  - A macro already being performed is refused with a line to the system log; the macro stack is
//    restored even when an exception leaves a macro.
//  - Variables and lists live as long as the runner; a nested user cleaner has its own runner.
//
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/CCBatchList.h"
#include "engine/QVActionAtom.h"
#include "engine/UserBaseAction.h"

namespace qv {

class DefineMacroAction;

// What the runner reads of a user cleaner; the library's cleaner record provides it.
class UserCleanerRecord {
 public:
  virtual ~UserCleanerRecord() = default;
  virtual String uuid() const = 0;
  // The root atom of the cleaner's actions ("cleaner.actions"); nullptr for none.
  virtual ActionAtomPtr coreAction() const = 0;
};

class CustomCleanerAction : public UserBaseAction {
 public:
  using MacroTable = std::map<String, std::shared_ptr<DefineMacroAction>, std::less<>>;

  explicit CustomCleanerAction(std::weak_ptr<const UserCleanerRecord> cleaner);
  // Compiled actions point back at their runner, so a runner is never copied.
  CustomCleanerAction(const CustomCleanerAction&) = delete;
  CustomCleanerAction& operator=(const CustomCleanerAction&) = delete;

  void performAction(AttributedString& text) override;

  // Runs the macro `uuid` on `text`; a uuid without a macro does nothing.
  void performMacro(const String& uuid, AttributedString& text);

  // The first list with exactly that name; an empty list when none has it.
  const CCBatchList& listNamed(StringView name) const;

  // "" when the variable is not set.
  String variableValue(StringView name) const;
  void setVariable(String name, String value);
  // Merges `table` into the variables, overwriting equal names.
  void setVariableTable(const VariableTable& table);
  void clearVariables(const std::vector<String>& names);

  // Compilation steps, public for the editor's preview and for tests.
  UserActionPtr compileAtom(QVActionAtom& atom, int flags);
  MacroTable compileMacroActions(QVActionAtom& root);
  void compileListActions(QVActionAtom& root);
  UserActionPtr instantiateAction(StringView identifier, Parameters params);
  UserActionPtr pluginActionFor(StringView identifier, const Parameters& params);

  const String& uuid() const { return uuid_; }
  void setUuid(String uuid) { uuid_ = std::move(uuid); }
  std::shared_ptr<const UserCleanerRecord> ccleaner() const { return ccleaner_.lock(); }
  void setCcleaner(std::weak_ptr<const UserCleanerRecord> cleaner) { ccleaner_ = std::move(cleaner); }
  bool compiled() const { return compiled_; }

 private:
  String macroName(StringView uuid) const;

  std::weak_ptr<const UserCleanerRecord> ccleaner_;
  String uuid_;
  bool compiled_ = false;
  UserActionPtr coreContainer_;
  MacroTable macroDefinitions_;
  std::vector<CCBatchList> lists_;
  VariableTable variableTable_;
  std::vector<String> macroStack_;
};

}  // namespace qv
