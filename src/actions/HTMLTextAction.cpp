#include "actions/HTMLTextAction.h"

#include "actions/PerformAction.h"
#include "engine/RegexAction.h"

namespace qv {

// The group's second alternative is a real line feed, as the two block patterns are written.
HTMLTextAction::HTMLTextAction()
    : steps_{RegexAction::actionWithRegex(uR"((?i)<\s*style.*?>(.|)" u"\n" uR"()*?</style>)", u""),
             RegexAction::actionWithRegex(uR"((?i)<\s*script.*?>(.|)" u"\n" uR"()*?</script>)", u""),
             RegexAction::actionWithRegex(uR"(<("[^"]*"|'[^']*'|[^'">])*>)", u""),
             PerformAction::multiActionWithNameList(
                 {u"#HTML_ENTITY_TO_TEXT", u"#REMOVE_ALL_TABS", u"#REMOVE_EXTRA_SPACES", u"#REMOVE_EXTRA_RETURNS"})} {}

void HTMLTextAction::performAction(AttributedString& text) {
  for (const ActionPtr& step : steps_) step->performAction(text);
}

}  // namespace qv
