// UserBaseAction is the base of every action compiled from a user cleaner's atoms.
//
// It carries the atom's parameters (plus "identifier") and a back reference to the running
// cleaner, through which variables, data lists and macros are reached. Parameters are read on
// every run, so the typed getters below never fail: a missing key, or a value that cannot be read
// as the asked type, gives the default.
//
// Performing a plain UserBaseAction does nothing (a user note compiles to one).
#pragma once

#include <memory>

#include "engine/BaseAction.h"
#include "platform/Color.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class CustomCleanerAction;
class FindReplaceHandler;

class UserBaseAction : public BaseAction {
 public:
  using Parameters = Value::Dictionary;
  // Name to value; what the running cleaner keeps and `evaluateVariables` reads.
  using VariableTable = std::map<String, String, std::less<>>;

  UserBaseAction() = default;
  explicit UserBaseAction(Parameters params);

  // ---- Parameters ----
  const Parameters& params() const { return params_; }
  void setParams(Parameters params) { params_ = std::move(params); }

  bool hasParameter(StringView key) const;
  // A string as stored; a number in its decimal form; anything else gives the default.
  String stringParam(StringView key, String defaultValue = {}) const;
  int64_t integerParam(StringView key, int64_t defaultValue = 0) const;
  double doubleParam(StringView key, double defaultValue = 0) const;
  bool boolParam(StringView key, bool defaultValue = false) const;
  // A stored colour string read as a calibrated colour; the default when absent or not a string.
  Color colorParam(StringView key, const Color& defaultValue) const;
  // The stored object unconverted; nullptr when absent.
  const Value* rawParam(StringView key) const;
  // The stored object when it is a number; nullptr otherwise.
  const Value* numberParam(StringView key) const;

  // ---- Tree ----
  virtual bool isContainer() const { return false; }
  virtual bool isStartConditional() const { return false; }
  virtual bool isEndConditional() const { return false; }
  // Containers append the child; the plain action ignores it.
  virtual void addSubAction(std::shared_ptr<UserBaseAction> action);

  // The runner that compiled this action; nullptr when none did. The runner owns every action it
  // compiles, so it outlives them.
  CustomCleanerAction* cleanerCallback() const { return cleanerCallback_; }
  void setCleanerCallback(CustomCleanerAction* runner) { cleanerCallback_ = runner; }

  // ---- Variables and find handlers ----
  // `text` with every reference $v{name} replaced by the running cleaner's value of `name`
  // (blanks inside the braces are ignored). An unset or empty variable, or an empty name, leaves
  // nothing in its place; inserted values are not searched again. Without a running cleaner the
  // text is returned unchanged.
  String evaluateVariablesIn(const String& text) const;
  // The same substitution with the given table.
  static String evaluateVariables(const VariableTable& table, const String& text);
  // For each of "A".."D" in `row`: the value under the letter and under "col:" + letter.
  static VariableTable extractTableColumnVariables(const Parameters& row);

  // The find handler for the find parameters "find", "replace", "type", "granularity",
  // "match_case", "regex_options" and "capture_group", with variables substituted in find and
  // replace; nullptr when the find text is (or becomes) empty.
  std::unique_ptr<FindReplaceHandler> findReplaceHandlerForDictionary(
      const Parameters& parameters) const;
  // The same without variable substitution.
  static std::unique_ptr<FindReplaceHandler> makeFindReplaceHandler(const Parameters& parameters);

 private:
  static std::unique_ptr<FindReplaceHandler> handlerFor(const Parameters& parameters,
                                                        const UserBaseAction* substitution);

  Parameters params_;
  CustomCleanerAction* cleanerCallback_ = nullptr;
};

using UserActionPtr = std::shared_ptr<UserBaseAction>;

}  // namespace qv
