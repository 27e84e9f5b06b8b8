/*
 * Two small sample actions that rewrite text by case: one hands the work to CaseAction after
 * choosing a conversion by number, the other upper-cases the text itself, run by run.
 */
#include "actions/QVPActionTest.h"

#include <string>

#include "actions/CaseAction.h"
#include "platform/AttributedString.h"
#include "platform/CaseMapping.h"
#include "platform/Log.h"

namespace qv {

void QVPActionTestTX::performAction(AttributedString& text) {
  const int64_t value = integerParam(u"ivalue");
  // The parameter is the index into this table, so the order of the entries fixes what each number
  // means.
  constexpr int64_t conversions[] = {static_cast<int64_t>(CaseAction::ActionType::uppercase),
                                     static_cast<int64_t>(CaseAction::ActionType::lowercase),
                                     static_cast<int64_t>(CaseAction::ActionType::capitalizeSentences)};
  // Guards the table access below.
  if (value < 0 || value > 2) return;
  CaseAction(conversions[value]).performAction(text);
  platform::Log::out("test value = " + std::to_string(value));
}

void TestCustomAction::MyAction::performAction(AttributedString& text) {
  text.enumerateAttributes({0, text.length()}, AttributedString::Enumeration::Forward,
                           [&](const Attributes&, Range run, bool&) {
                             const String upper = platform::uppercase(text.substring(run));
                             // Skipping an empty result keeps the replacement from deleting the
                             // run.
                             if (!upper.empty()) text.replaceCharacters(run, upper);
                           });
}

}  // namespace qv
