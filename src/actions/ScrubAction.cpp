/*
 * Runs stored cleaner tokens over a text. One action builds its fixed list of steps once and keeps
 * it; the other looks its token up when it runs.
 */
#include "actions/ScrubAction.h"

#include "actions/PerformAction.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"

namespace qv {

ScrubAction::ScrubAction()
    : steps_(PerformAction::multiActionWithNameList(
          {u"#REMOVE_CONTROL_CHARS", u"#REMOVE_FORWARDING_CHARS", u"#CONVERT_MIME",
           u"#STRAIGHTEN_QUOTES", u"#MAKE_PARAGRAPHS", u"#REMOVE_EXTRA_SPACES", u"#STRIP_GT_3CR"})) {}

void ScrubAction::performAction(AttributedString& text) { steps_->performAction(text); }

void MyScrubAction::performAction(AttributedString& text) {
  // Read on every call, so a changed preference counts from the next run.
  const String token =
      QVPreferences::stringForKey(QVPrefKey::AppMyScrubShortcut).value_or(String(u"#MYSCRUB"));
  PerformAction(token).performAction(text);
}

}  // namespace qv
