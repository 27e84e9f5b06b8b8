// JavascriptAction ("runtime.javascript") rewrites the text with the JavaScript program in its
// "script" parameter.
//
// Each run makes a fresh JavaScriptCore context (its own virtual machine) holding only the globals
// "QVText" (with makeTextFromString and makeTextFromText), "makeRange" and "NSLog", evaluates the
// program, calls its `textOptions()` (the result is unused), then `textHandler(text)` with a QVText
// holding a copy of the text. When that returns a QVText, the whole text becomes that object's
// attributed string; anything else (no function, an exception, another value) leaves the text as it
// was and logs "Javascript Action did not return a QVText object" to the system log. The program
// reaches nothing but the text objects: no file, network or process access is added. The
// execution time limit (the services' `runLimits.scriptExecutionSeconds`, engine/Services.h)
// covers the whole run: the program, both calls and every call an enumeration makes back into the
// script. A run that reaches it is stopped and
// counts as failed, whatever the script returns after that. An exception from a call the program
// makes (a nested clean that stopped, memory running out) raises a script exception there and is
// thrown on from performAction once the program has returned, whether or not it caught that
// script exception.
//
// JavaScriptCore is loaded by the first run that has a program (platform/JavaScriptCore.h). When it
// cannot be, the text stays as it was and the reason, then the failure line, go to the system log.
//
// While a run lasts, the services' wait hook (platform/WaitHook.h) gets its turns; when it asks to
// stop, the run stops as at the time limit.
//
// Main thread only (the thread that runs the cleaner); nothing survives from one run to the next.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class JavascriptAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
  void performAction(AttributedString& text) override;
};

}  // namespace qv
