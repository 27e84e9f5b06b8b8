// CleanerEditorPage is what the cleaner editing coordinator needs of the cleaner editor page: the
// view to push, loading the library's cleaner into it, and telling it the cleaner was renamed.
// The cleaner editor controller answers it; tests answer it with a fake.
#pragma once

#include <functional>

#include "library/QV9Cleaner.h"

class QWidget;

namespace qv::cleaner_editor {

class CleanerEditorPage {
 public:
  virtual ~CleanerEditorPage() = default;
  // The page's widget. Once pushed, the navigation controller owns it, and this object lives no
  // longer than it (it is the widget, or the widget owns it).
  virtual QWidget* view() = 0;
  // Shows `cleaner` and edits it in place; null leaves the page showing its placeholder.
  virtual void loadCleaner(const CleanerRecordPtr& cleaner) = 0;
  // The edited cleaner's name changed outside the page.
  virtual void nameDidChange() = 0;
};

// Makes a new editor page, not yet shown. Never answers null.
using CleanerEditorPageMaker = std::function<CleanerEditorPage*()>;

}  // namespace qv::cleaner_editor
