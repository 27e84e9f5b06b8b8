// The owner of a library container: told when the container's contents changed in a way the
// engine must hear of.
#pragma once

namespace qv {

class MyLibraryDelegate {
 public:
  virtual ~MyLibraryDelegate() = default;
  virtual void libraryContentsChanged() = 0;
};

}  // namespace qv
