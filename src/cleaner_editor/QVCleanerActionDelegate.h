// QVCleanerActionDelegate is how a parameter editor reaches the row that holds it (the row
// container): the atom, its parameter proxy, the lists the pop-ups offer, and the messages that
// make the row re-measure, re-title or redraw itself. The "...Notification" members are plain calls
// on the container, not posted notifications.
#pragma once

#include <memory>
#include <vector>

#include "engine/QVActionAtom.h"
#include "engine/QVListInfoItem.h"
#include "engine/QVXParameterProxy.h"
#include "platform/String.h"

class QObject;

namespace qv::cleaner_editor {

class QVCleanerActionDelegate {
 public:
  virtual ~QVCleanerActionDelegate() = default;

  virtual std::vector<QVListInfoItem> macroArray() const = 0;
  virtual std::vector<QVActionListItem> userListArray() const = 0;
  // The proxy onto the parameters of `actionAtom`; the container owns it and outlives the editor.
  virtual QVXParameterProxy& parameters() = 0;
  virtual ActionAtomPtr actionAtom() const = 0;
  virtual void heightChangedNotification() = 0;
  virtual void titleChangedNotification() = 0;
  virtual void updateActionDisplay() = 0;
  virtual void updateUserListNameFrom(StringView oldName, StringView newName) = 0;
  // The sheet now open from the row, or nullptr once it closed.
  virtual void currentSheetEditor(QObject* sheet) = 0;
};

}  // namespace qv::cleaner_editor
