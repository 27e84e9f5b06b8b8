// QVActionContainerDelegate is what an action row (its row container) may ask of the action list
// that shows it: re-expanding or re-measuring its row, the lists its pop-ups offer, and the changes
// that other rows must follow (a macro renamed, a data list renamed).
#pragma once

#include <vector>

#include "engine/QVActionAtom.h"
#include "engine/QVListInfoItem.h"
#include "platform/String.h"

class QObject;

namespace qv::cleaner_editor {

class QVActionContainerDelegate {
 public:
  virtual ~QVActionContainerDelegate() = default;

  // The atom's `showChildren` changed: its row is expanded or collapsed to match.
  virtual void noteShowBlockChangeForItem(QVActionAtom& atom) = 0;
  // The row of `atom` wants another height: that row alone is measured again.
  virtual void noteHeightChangeForItem(QVActionAtom& atom, bool animate) = 0;
  // A macro's name changed: every apply-macro row offers the new names.
  virtual void groupNameDidChangeForItem(QVActionAtom& atom) = 0;
  // The cleaner's macros in tree order (name and uuid).
  virtual std::vector<QVListInfoItem> macroArray() const = 0;
  // The data-list choices, headed by the localized "None".
  virtual std::vector<QVActionListItem> userListArray() const = 0;
  virtual void updateUserListNameFrom(StringView oldName, StringView newName) = 0;
  // The sheet now open from a row, or nullptr once it closed.
  virtual void currentSheetEditor(QObject* sheet) = 0;
  // Parameter `key` of `atom` is about to be changed by its row's editor (its proxy's will-change).
  virtual void parameterWillChangeForItem(QVActionAtom& atom, StringView key) {}
  // Parameter `key` of `atom` has been changed by its row's editor (its proxy's did-change).
  virtual void parameterDidChangeForItem(QVActionAtom& atom, StringView key) {}
  // The row's own switch or menu is about to enable or disable `atom`.
  virtual void enabledStateWillChangeForItem(QVActionAtom& atom) {}
  // The row's comment popover is about to store a new comment or custom title into `atom`.
  virtual void commentWillChangeForItem(QVActionAtom& atom) {}
};

}  // namespace qv::cleaner_editor
