// The two sample plug-in definitions: they show the shape of a plug-in action kind and take part in
// a clean only once someone places them in the plug-in registry (ActionPluginsData), which this
// system never does. Their parameter editors belong to the desktop application and are not here.
//
//  - QVPActionTest makes QVPActionTestTX, which by its "ivalue" parameter (0 when absent) runs a
//    case conversion: 0 upper case, 1 lower case, 2 capitalised sentences; it then writes
//    "test value = <ivalue>" to standard output. Any other value does nothing and writes nothing.
//  - TestCustomAction (an ActionDefinition) carries TestCustomAction::MyAction, which upper-cases the
//    characters of every attribute run and keeps the run's attributes.
#pragma once

#include "engine/ActionPluginsData.h"

namespace qv {

class QVPActionTestTX : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
  void performAction(AttributedString& text) override;
};

class QVPActionTest : public ActionPluginProtocol {
 public:
  explicit QVPActionTest(String identifier, Value::Dictionary standardParameters = {})
      : identifier(std::move(identifier)), standard_parameters(std::move(standardParameters)) {}

  String actionName() const override { return u"Test Action"; }
  String actionTitle() const override { return u"Test:"; }
  UserActionPtr makeAction(const UserBaseAction::Parameters& params) const override {
    return std::make_shared<QVPActionTestTX>(params);
  }
  Value::Dictionary standardParameters() const override { return standard_parameters; }
  bool compact() const override { return isCompact; }

  String identifier;
  std::optional<String> nibName;
  bool isCompact = false;
  Value::Dictionary parameters;
  Value::Dictionary standard_parameters;
};

// A plug-in action kind described by its identifier, name, description and runtime action.
class ActionDefinition {
 public:
  virtual ~ActionDefinition() = default;
  virtual String identifier() const = 0;
  virtual String name() const = 0;
  virtual String desc() const = 0;
  // nullptr when the definition has no runtime action.
  virtual UserActionPtr actionHandler() const = 0;
};

class TestCustomAction : public ActionDefinition {
 public:
  class MyAction : public UserBaseAction {
   public:
    using UserBaseAction::UserBaseAction;
    void performAction(AttributedString& text) override;
  };

  TestCustomAction(String identifier, String name, String desc)
      : identifier_(std::move(identifier)), name_(std::move(name)), desc_(std::move(desc)),
        actionHandler_(std::make_shared<MyAction>()) {}

  String identifier() const override { return identifier_; }
  String name() const override { return name_; }
  String desc() const override { return desc_; }
  UserActionPtr actionHandler() const override { return actionHandler_; }

 private:
  String identifier_;
  String name_;
  String desc_;
  UserActionPtr actionHandler_;
};

}  // namespace qv
