/*
 * Runs one find over the text and either replaces its matches or puts a link on them. `singleFind`
 * chooses: for links it builds a short-lived `UserAssignHyperlink` from the same parameters,
 * otherwise it lets a find handler replace the matches.
 */
#include "actions/UserFindReplaceAction.h"

#include "engine/FindReplaceHandler.h"
#include "engine/QV9ParamKey.h"
#include "engine/RegexFindReplaceHandler.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

// The platform makes no address of an empty text or of one with blanks or control characters.
bool formsAddress(const String& link) {
  if (link.empty()) return false;
  for (char16_t unit : link) {
    // The first test covers the space and the control characters below it, so "a b" fails, and so
    // does a link ending in a line feed.
    if (unit <= u' ' || unit == u'\x7f' || unit == u'\u00a0' || unit == u'\u2028' || unit == u'\u2029') {
      return false;
    }
  }
  return true;
}

}  // namespace

UserFindReplaceAction::UserFindReplaceAction(Parameters params)
    : UserBaseAction(std::move(params)),
      createlinks_(boolParam(QV9ParamKey::createLinks)),
      isRegex_(integerParam(QV9ParamKey::type) == 1) {}

void UserFindReplaceAction::singleFind(AttributedString& text, const Parameters& parameters) {
  // The switch was read when the action was made, or set since, so a "createlinks" in `parameters`
  // has no say here.
  if (createlinks_) {
    UserAssignHyperlink links(parameters);
    // The short-lived action starts with the parameters alone and needs this action's cleaner
    // callback handed on.
    links.setCleanerCallback(cleanerCallback());
    links.performAction(text);
    return;
  }
  if (std::unique_ptr<FindReplaceHandler> handler = findReplaceHandlerForDictionary(parameters)) {
    handler->replaceAll(text);
  }
}

void UserAssignHyperlink::performAction(AttributedString& text) {
  const String find = evaluateVariablesIn(stringParam(QV9ParamKey::find));
  const String link = evaluateVariablesIn(stringParam(QV9ParamKey::replace));
  if (find.empty()) return;
  const bool ignoreCase = !boolParam(QV9ParamKey::matchCase);
  std::unique_ptr<FindReplaceHandler> handler;
  if (integerParam(QV9ParamKey::type) == 1) {
    handler = std::make_unique<RegexFindReplaceHandler>(find, link, ignoreCase, uint64_t{0});
  } else {
    handler = std::make_unique<FindReplaceHandler>(find, link, ignoreCase, integerParam(QV9ParamKey::granularity));
  }
  if (!handler->calcAllMatchesInString(text.string())) return;
  addHyperlink(link, text, handler->matchArray());
}

void UserAssignHyperlink::addHyperlink(const String& link, AttributedString& text, const std::vector<Range>& matches) {
  if (!formsAddress(link)) return;
  for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
    if (match->location == NotFound || match->length <= 0) continue;
    // Setting an attribute moves no characters, so the ranges found before the first link stay
    // right.
    text.addAttribute(AttributeName::Link, Url{link}, *match);
  }
}

}  // namespace qv
