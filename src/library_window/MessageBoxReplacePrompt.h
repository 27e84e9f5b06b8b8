// MessageBoxReplacePrompt answers the import's replace question with an application-modal message
// box, waiting for the user's answer in a nested event loop (the import asks synchronously).
//
// Main thread only.
#pragma once

#include "import/ImportReplacePrompt.h"

class QWidget;

namespace qv::library_window {

class MessageBoxReplacePrompt : public ImportReplacePrompt {
 public:
  explicit MessageBoxReplacePrompt(QWidget* parent = nullptr) : parent_(parent) {}
  bool shouldReplace(const ImportReplaceAlert& alert) override;

 private:
  QWidget* parent_;
};

}  // namespace qv::library_window
