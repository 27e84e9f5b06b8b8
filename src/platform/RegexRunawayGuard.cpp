#include "platform/RegexRunawayGuard.h"

#include <algorithm>
#include <limits>

namespace qv::platform {
namespace {

constexpr int32_t NotStarted = -1;

// ICU's tick count when the current attempt's count began; NotStarted until its first tick.
thread_local int32_t attemptStartTick = NotStarted;

// The allowance travels as the callback's context, so a guarded matcher needs no other state.
UBool continueAttempt(const void* context, int32_t ticks) {
  if (attemptStartTick == NotStarted || ticks < attemptStartTick) attemptStartTick = ticks;
  const auto allowed = static_cast<int32_t>(reinterpret_cast<intptr_t>(context));
  return ticks - attemptStartTick < allowed;
}

UBool startAttempt(const void*, int64_t) {
  attemptStartTick = NotStarted;
  return true;
}

}  // namespace

int32_t RegexRunawayGuard::AllowedTicks(int64_t textLength) {
  constexpr int64_t most = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::min<int64_t>(1000 + std::max<int64_t>(textLength, 0) / 64, most));
}

void RegexRunawayGuard::install(URegularExpression* matcher, int64_t textLength, UErrorCode* status) {
  const auto allowed = reinterpret_cast<const void*>(static_cast<intptr_t>(AllowedTicks(textLength)));
  uregex_setMatchCallback(matcher, continueAttempt, allowed, status);
  uregex_setFindProgressCallback(matcher, startAttempt, nullptr, status);
}

void RegexRunawayGuard::beginSearch() { attemptStartTick = NotStarted; }

}  // namespace qv::platform
