#include "actions/HTMLTextAction.h"

#include "actions/PerformAction.h"
#include "engine/RegexAction.h"

namespace qv {

// A block's contents are one lazy loop over a class of every character: ICU keeps no state per
// character for it, where a group such as "(.|\n)*?" keeps one for each, and it takes every line
// separator, not only the line feed.
HTMLTextAction::HTMLTextAction()
    : steps_{RegexAction::actionWithRegex(uR"((?i)<\s*style.*?>[\s\S]*?</style>)", u""),
             RegexAction::actionWithRegex(uR"((?i)<\s*script.*?>[\s\S]*?</script>)", u""),
             RegexAction::actionWithRegex(uR"(<("[^"]*"|'[^']*'|[^'">])*>)", u""),
             PerformAction::multiActionWithNameList(
                 {u"#HTML_ENTITY_TO_TEXT", u"#REMOVE_ALL_TABS", u"#REMOVE_EXTRA_SPACES", u"#REMOVE_EXTRA_RETURNS"})} {}

void HTMLTextAction::performAction(AttributedString& text) {
  for (const ActionPtr& step : steps_) step->performAction(text);
}

}  // namespace qv
