// ICleaner is a runnable cleaner as the engine reads it: a token, a display name and description,
// the action that performs it and, for a user cleaner, the cleaner record itself. NCleaner is its
// one implementation, a plain record.
//
// The built-in table makes one record per built-in cleaner and shares its action between runs; the
// user library makes a new record, with a new runner, for every lookup of a user cleaner.
#pragma once

#include "engine/BaseAction.h"
#include "platform/String.h"

namespace qv {

class UserCleanerRecord;

class ICleaner {
 public:
  virtual ~ICleaner() = default;
  virtual const String& token() const = 0;
  virtual const String& name() const = 0;
  virtual const String& description() const = 0;
  // nullptr for a cleaner that does nothing.
  virtual const ActionPtr& action() const = 0;
  // The user cleaner this record runs; nullptr for a built-in cleaner.
  virtual const std::shared_ptr<const UserCleanerRecord>& custom() const = 0;
};

class NCleaner : public ICleaner {
 public:
  NCleaner(String token, String name, String description, ActionPtr action,
           std::shared_ptr<const UserCleanerRecord> custom = nullptr)
      : token_(std::move(token)),
        name_(std::move(name)),
        description_(std::move(description)),
        action_(std::move(action)),
        custom_(std::move(custom)) {}

  const String& token() const override { return token_; }
  const String& name() const override { return name_; }
  const String& description() const override { return description_; }
  const ActionPtr& action() const override { return action_; }
  const std::shared_ptr<const UserCleanerRecord>& custom() const override { return custom_; }

 private:
  String token_;
  String name_;
  String description_;
  ActionPtr action_;
  std::shared_ptr<const UserCleanerRecord> custom_;
};

using CleanerPtr = std::shared_ptr<const ICleaner>;

}  // namespace qv
