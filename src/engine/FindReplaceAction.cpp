/*
 * Builds one handler from the constructor arguments and forwards each perform to it. The shorter
 * constructors and both factories end in the six-argument constructor, so chooseHandler alone
 * decides the kind of handler.
 */
#include "engine/FindReplaceAction.h"

#include "engine/RegexFindReplaceHandler.h"
#include "engine/RepeatingFindReplaceHandler.h"

namespace qv {
namespace {

// Repetition is tested first: occurrences 3 with option letters still gives the repeating handler,
// and -1 wraps to the largest unsigned value, so it does too.
std::unique_ptr<FindReplaceHandler> chooseHandler(const String& find, const String& replace,
                                                  bool ignorecase, int64_t granularity,
                                                  int64_t occurrences,
                                                  const std::optional<String>& regexOptions) {
  // Compared unsigned, so a negative count asks for repetition too.
  if (static_cast<uint64_t>(occurrences) >= 2) {
    return std::make_unique<RepeatingFindReplaceHandler>(find, replace, occurrences);
  }
  if (regexOptions) {
    // In pattern mode the flag is handed over as the match-case flag.
    return std::make_unique<RegexFindReplaceHandler>(find, replace, ignorecase, StringView(*regexOptions));
  }
  return std::make_unique<FindReplaceHandler>(find, replace, ignorecase, granularity);
}

}  // namespace

// The handler member is declared last, so find_ and replace_ are already filled when chooseHandler
// reads them. regexOptions is copied rather than moved, because chooseHandler must still tell an
// absent value from an empty one.
FindReplaceAction::FindReplaceAction(String find, String replace, bool ignorecase,
                                     int64_t granularity, int64_t occurrences,
                                     std::optional<String> regexOptions)
    : ignorecase_(ignorecase),
      granularity_(granularity),
      occurrences_(occurrences),
      find_(std::move(find)),
      replace_(std::move(replace)),
      regexOptions_(regexOptions.value_or(String())),
      fnr_(chooseHandler(find_, replace_, ignorecase, granularity, occurrences, regexOptions)) {}

// Passing nullopt, not an empty string, is what selects literal mode.
FindReplaceAction::FindReplaceAction(String find, String replace, bool ignorecase, int64_t granularity)
    : FindReplaceAction(std::move(find), std::move(replace), ignorecase, granularity, 1, std::nullopt) {}

FindReplaceAction::FindReplaceAction(String find, String replace)
    : FindReplaceAction(std::move(find), std::move(replace), false, Granularity::Contains) {}

std::shared_ptr<FindReplaceAction> FindReplaceAction::initWithRemove(String find) {
  return std::make_shared<FindReplaceAction>(std::move(find), String());
}

std::shared_ptr<FindReplaceAction> FindReplaceAction::initWithRegex(String regex, String replace,
                                                                    String options) {
  // The false arrives as a match-case flag that is off, and the count of 1 stays below the
  // repetition threshold.
  return std::make_shared<FindReplaceAction>(std::move(regex), std::move(replace), false,
                                             Granularity::Contains, 1, std::move(options));
}

// A literal handler reads its strings on each call, so changes made to it through fnr() apply
// here.
void FindReplaceAction::performAction(AttributedString& text) { fnr_->replaceAll(text); }

}  // namespace qv
