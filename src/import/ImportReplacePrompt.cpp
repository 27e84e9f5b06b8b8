/*
 * Builds the texts of the replace question: forCleaner and forGroup hand their fixed wording to
 * makeAlert, which localises each text and adds the shared "Skip" button.
 */
#include "import/ImportReplacePrompt.h"

#include "platform/StringTable.h"

namespace qv {

namespace {

ImportReplaceAlert makeAlert(StringView message, const String& name, StringView question, StringView replace) {
  using platform::localizedString;
  // The values fill the struct in its declared field order; the question's leading space separates
  // it from the name.
  return {localizedString(String(message)), localizedString(name + String(question)), localizedString(String(replace)),
          localizedString(u"Skip")};
}

}  // namespace

ImportReplaceAlert ImportReplaceAlert::forCleaner(const String& name) {
  return makeAlert(u"Replace Existing Custom Cleaner", name,
                   u" appears to already exist. Do you want to replace the existing cleaner?", u"Replace Cleaner");
}

ImportReplaceAlert ImportReplaceAlert::forGroup(const String& name) {
  return makeAlert(u"Replace Existing Custom Group", name,
                   u" appears to already exist. Do you want to replace the existing group?", u"Replace Group");
}

}  // namespace qv
