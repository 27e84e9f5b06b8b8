// The question an import asks before an imported cleaner or group replaces the library's item of
// the same uuid: the alert's texts (ImportReplaceAlert) and who answers it (ImportReplacePrompt,
// the import page on the desktop, a script or a test elsewhere), so the import itself runs headless.
#pragma once

#include "platform/String.h"

namespace qv {

struct ImportReplaceAlert {
  String messageText;
  String informativeText;
  String replaceButton;  // the first button: the only answer that lets the item replace
  String skipButton;

  // "Replace Existing Custom Cleaner" / "<name> appears to already exist. Do you want to replace
  // the existing cleaner?" / "Replace Cleaner", "Skip"; the group alert says "Group" and "group".
  // Each text is localised; the informative text is looked up as the whole sentence, name included.
  static ImportReplaceAlert forCleaner(const String& name);
  static ImportReplaceAlert forGroup(const String& name);

  friend bool operator==(const ImportReplaceAlert&, const ImportReplaceAlert&) = default;
};

class ImportReplacePrompt {
 public:
  virtual ~ImportReplacePrompt() = default;
  // Shows `alert` and waits for the answer: true for its replace button, false for anything else.
  virtual bool shouldReplace(const ImportReplaceAlert& alert) = 0;
};

}  // namespace qv
