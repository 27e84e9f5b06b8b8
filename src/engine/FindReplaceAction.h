// FindReplaceAction is one replace-all pass as an action, with a literal, a regular-expression or a
// repeated-character handler chosen once, at construction:
//  - option letters given (even empty) and occurrences 0 or 1: a regular-expression handler whose
//    match-case flag is `ignorecase` (so ignorecase false matches regardless of case, true
//    case-sensitively: the opposite of literal mode);
//  - no option letters and occurrences 0 or 1: a literal handler with `ignorecase` and `granularity`;
//  - occurrences 2 or more, or negative: a repeating handler (case-sensitive, letters unused).
// Setting the properties later changes the stored values only, never the handler.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/BaseAction.h"
#include "engine/FindReplaceHandler.h"

namespace qv {

class FindReplaceAction : public BaseAction {
 public:
  FindReplaceAction(String find, String replace, bool ignorecase, int64_t granularity,
                    int64_t occurrences, std::optional<String> regexOptions);
  // Literal, occurrences 1.
  FindReplaceAction(String find, String replace, bool ignorecase, int64_t granularity);
  // Literal, case-sensitive, granularity contains.
  FindReplaceAction(String find, String replace);
  // Literal, case-sensitive: removes every occurrence of `find`.
  static std::shared_ptr<FindReplaceAction> initWithRemove(String find);
  // Regular expression with the option letters, matching regardless of case.
  static std::shared_ptr<FindReplaceAction> initWithRegex(String regex, String replace, String options);

  void performAction(AttributedString& text) override;

  bool ignorecase() const { return ignorecase_; }
  void setIgnorecase(bool ignorecase) { ignorecase_ = ignorecase; }
  int64_t granularity() const { return granularity_; }
  void setGranularity(int64_t granularity) { granularity_ = granularity; }
  int64_t occurrences() const { return occurrences_; }
  void setOccurrences(int64_t occurrences) { occurrences_ = occurrences; }
  const String& find() const { return find_; }
  void setFind(String find) { find_ = std::move(find); }
  const String& replace() const { return replace_; }
  void setReplace(String replace) { replace_ = std::move(replace); }
  // Empty in literal mode.
  const String& regexOptions() const { return regexOptions_; }
  void setRegexOptions(String options) { regexOptions_ = std::move(options); }
  FindReplaceHandler& fnr() const { return *fnr_; }

 private:
  bool ignorecase_;
  int64_t granularity_;
  int64_t occurrences_;
  String find_;
  String replace_;
  String regexOptions_;
  std::unique_ptr<FindReplaceHandler> fnr_;
};

}  // namespace qv
