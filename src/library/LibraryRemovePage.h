// LibraryRemovePage is what the remove coordinator needs of the library window's remove page: to
// ask with the confirmation alert, to show the library's items again after a removal, and to tell
// the user when the backup asked for failed. The
// window answers it with its alert (a sheet with the backup check box); tests answer it directly.
#pragma once

#include <functional>

#include "library/RemovalAlert.h"

namespace qv {

struct RemovalAnswer {
  bool deleteChosen = false;  // the alert ended with its first button, "Delete"
  bool backup = false;        // the state of the backup option when it ended
};

class LibraryRemovePage {
 public:
  virtual ~LibraryRemovePage() = default;
  // Shows `alert` and calls `done` exactly once with the user's answer, before returning or later,
  // on the main thread.
  virtual void confirm(const RemovalAlert& alert, std::function<void(RemovalAnswer)> done) = 0;
  virtual void refresh() = 0;
  // The backup the user asked for could not be made, so nothing was removed.
  virtual void backupFailed() = 0;
};

}  // namespace qv
