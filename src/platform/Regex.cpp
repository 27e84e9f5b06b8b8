#include "platform/Regex.h"
#include "platform/RegexRunawayGuard.h"

#include <unicode/uregex.h>
#include <unicode/utext.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace qv::platform {
namespace {

uint32_t icuFlags(RegexOptions options) {
  uint32_t flags = 0;
  if (options.caseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
  if (options.allowCommentsAndWhitespace) flags |= UREGEX_COMMENTS;
  if (options.dotMatchesLineSeparators) flags |= UREGEX_DOTALL;
  if (options.anchorsMatchLines) flags |= UREGEX_MULTILINE;
  if (options.useUnicodeWordBoundaries) flags |= UREGEX_UWORD;
  return flags;
}

std::string describe(UErrorCode status, const UParseError* where) {
  std::string message = u_errorName(status);
  if (where != nullptr && where->offset >= 0) message += " at offset " + std::to_string(where->offset);
  return message;
}

// ICU wants a non-null pointer even for an empty text.
const UChar* unitsOf(StringView text) {
  static const UChar empty[1] = {0};
  return text.empty() ? empty : reinterpret_cast<const UChar*>(text.data());
}

// ICU keeps a backtracking state for every character a loop takes, even for a plain "\s+", and
// fails the search when its stack passes 8 MB, that is on runs of a few hundred thousand
// characters. The stack may grow with the text instead: about 64 bytes a unit covers a run of the
// whole text for the patterns the cleaners use, and ICU takes the memory only as a search needs it.
int32_t stackLimitFor(int64_t textLength) {
  constexpr int64_t DefaultLimit = 8'000'000;
  constexpr int64_t BytesPerUnit = 64;
  const int64_t units = std::min<int64_t>(textLength, std::numeric_limits<int32_t>::max() / BytesPerUnit);
  return static_cast<int32_t>(std::max(DefaultLimit, units * BytesPerUnit));
}

bool isPatternSyntax(char16_t unit) {
  return unit < 0x7f && unit >= 0x20 && !(unit >= u'0' && unit <= u'9') &&
         !(unit >= u'a' && unit <= u'z') && !(unit >= u'A' && unit <= u'Z') && unit != u'_';
}

}  // namespace

Result<Regex> Regex::make(StringView pattern, RegexOptions options) {
  if (pattern.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return Error{"U_REGEX_PATTERN_TOO_BIG"};
  }
  std::optional<SimplePattern> simple;
  if (!options.caseInsensitive && !options.allowCommentsAndWhitespace) {
    simple = SimplePattern::make(pattern, options.anchorsMatchLines, options.dotMatchesLineSeparators);
  }
  URegularExpression* compiled = nullptr;
  if (!simple) {
    // A simple pattern is valid ICU syntax; ICU compiles it only for a search it must make itself.
    std::string error;
    compiled = open(pattern, options, error);
    if (compiled == nullptr) return Error{std::move(error)};
  }
  Regex regex(compiled, String(pattern), options);
  regex.simple_ = std::move(simple);
  return regex;
}

URegularExpression* Regex::open(StringView pattern, RegexOptions options, std::string& error) {
  UParseError where{};
  where.offset = -1;
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* compiled = uregex_open(unitsOf(pattern), static_cast<int32_t>(pattern.size()),
                                             icuFlags(options), &where, &status);
  if (U_FAILURE(status)) {
    uregex_close(compiled);
    error = describe(status, &where);
    return nullptr;
  }
  return compiled;
}

bool Regex::compiled() const {
  if (matcher_ != nullptr) return true;
  if (!simple_) {
    lastError_ = "U_ILLEGAL_ARGUMENT_ERROR";  // moved from, or a copy that could not be made
    return false;
  }
  matcher_ = open(pattern_, options_, lastError_);
  if (matcher_ == nullptr) return false;
  stackLimit_ = 0;
  applyTimeLimit();
  return true;
}

Regex::Regex(URegularExpression* matcher, String pattern, RegexOptions options)
    : matcher_(matcher), pattern_(std::move(pattern)), options_(options) {}

Regex::Regex(const Regex& other)
    : simple_(other.simple_), pattern_(other.pattern_), options_(other.options_), timeLimit_(other.timeLimit_) {
  if (other.matcher_ == nullptr) return;  // compiled when a search needs ICU
  UErrorCode status = U_ZERO_ERROR;
  matcher_ = uregex_clone(other.matcher_, &status);
  if (U_FAILURE(status)) {
    uregex_close(matcher_);
    matcher_ = nullptr;  // out of memory: the copy finds nothing (or compiles again) and says why
    lastError_ = describe(status, nullptr);
    return;
  }
  applyTimeLimit();
}

Regex& Regex::operator=(const Regex& other) {
  if (this != &other) *this = Regex(other);
  return *this;
}

Regex::Regex(Regex&& other) noexcept
    : matcher_(std::exchange(other.matcher_, nullptr)),
      simple_(std::exchange(other.simple_, std::nullopt)),
      pattern_(std::move(other.pattern_)),
      options_(other.options_),
      timeLimit_(other.timeLimit_),
      lastError_(std::move(other.lastError_)),
      text_(std::exchange(other.text_, nullptr)),
      stackLimit_(other.stackLimit_) {}

Regex& Regex::operator=(Regex&& other) noexcept {
  if (this != &other) {
    std::swap(matcher_, other.matcher_);
    std::swap(text_, other.text_);
    std::swap(stackLimit_, other.stackLimit_);
    std::swap(simple_, other.simple_);
    pattern_ = std::move(other.pattern_);
    options_ = other.options_;
    timeLimit_ = other.timeLimit_;
    lastError_ = std::move(other.lastError_);
  }
  return *this;
}

Regex::~Regex() {
  uregex_close(matcher_);
  utext_close(text_);
}

int Regex::captureGroupCount() const {
  if (simple_) return 0;  // the subset has no groups
  if (matcher_ == nullptr) return 0;
  UErrorCode status = U_ZERO_ERROR;
  return uregex_groupCount(matcher_, &status);
}

void Regex::setTimeLimit(std::chrono::milliseconds limit) {
  timeLimit_ = std::clamp<std::chrono::milliseconds>(
      limit, std::chrono::milliseconds(0), std::chrono::milliseconds(std::numeric_limits<int32_t>::max()));
  applyTimeLimit();
}

void Regex::applyTimeLimit() const {
  if (matcher_ == nullptr) return;
  UErrorCode status = U_ZERO_ERROR;
  uregex_setTimeLimit(matcher_, static_cast<int32_t>(timeLimit_.count()), &status);
}

void Regex::prepare(StringView text, Range range) const {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t stackLimit = stackLimitFor(range.length);
  if (stackLimit != stackLimit_) {
    uregex_setStackLimit(matcher_, stackLimit, &status);
    stackLimit_ = stackLimit;
  }
  // The matcher gets only the range, not a region of the whole text: the two see the same (regions
  // keep look-around and anchors inside them), and ICU 72 reads before the text with some patterns
  // on a region that does not start at 0 (".*$" with "s").
  const StringView searched = text.substr(static_cast<size_t>(range.location), static_cast<size_t>(range.length));
  text_ = utext_openUChars(text_, unitsOf(searched), range.length, &status);
  uregex_setUText(matcher_, text_, &status);
  searchOffset_ = range.location;
  RegexRunawayGuard::install(matcher_, range.length, &status);
  lastError_ = U_FAILURE(status) ? describe(status, nullptr) : std::string();
}

bool Regex::findNext() const {
  UErrorCode status = U_ZERO_ERROR;
  RegexRunawayGuard::beginSearch();
  bool found = uregex_findNext(matcher_, &status);
  if (U_FAILURE(status)) {
    lastError_ = describe(status, nullptr);
    return false;
  }
  return found;
}

void Regex::readGroups(RegexMatch& match) const {
  UErrorCode status = U_ZERO_ERROR;
  match.groups.resize(static_cast<size_t>(uregex_groupCount(matcher_, &status)) + 1);
  for (size_t group = 0; group < match.groups.size(); ++group) {
    int64_t start = uregex_start64(matcher_, static_cast<int32_t>(group), &status);
    int64_t end = uregex_end64(matcher_, static_cast<int32_t>(group), &status);
    match.groups[group] = start < 0 || U_FAILURE(status) ? NotFoundRange : Range{searchOffset_ + start, end - start};
  }
}

MatchOutcome Regex::forEachMatch(StringView text, Range range,
                                 const std::function<bool(const RegexMatch&)>& fn) const {
  if (!simple_ && matcher_ == nullptr) {
    lastError_ = "U_ILLEGAL_ARGUMENT_ERROR";  // moved from, or a copy that could not be made
    return MatchOutcome::Failed;
  }
  const int64_t start = std::clamp<int64_t>(range.location, 0, static_cast<int64_t>(text.size()));
  range = {start, std::clamp<int64_t>(range.length, 0, static_cast<int64_t>(text.size()) - start)};
  RegexMatch match;
  if (simple_ && timeLimit_.count() == 0 && simple_->handles(text, range)) {
    lastError_.clear();
    match.groups.assign(1, NotFoundRange);
    const bool finished = simple_->forEachMatch(text, range, [&](Range found) {
      match.groups[0] = found;
      return fn(match);
    });
    return finished ? MatchOutcome::Finished : MatchOutcome::Stopped;
  }
  if (!compiled()) return MatchOutcome::Failed;
  prepare(text, range);
  if (!lastError_.empty()) return MatchOutcome::Failed;
  while (findNext()) {
    readGroups(match);
    if (!fn(match)) return MatchOutcome::Stopped;
  }
  return lastError_.empty() ? MatchOutcome::Finished : MatchOutcome::Failed;
}

bool Regex::readsOnlyAhead(StringView text, Range range) const {
  // Only our own matcher gives these promises; ICU may read behind its position, and may fail.
  return simple_ && timeLimit_.count() == 0 && simple_->handles(text, range);
}

std::optional<SimplePattern::UnitMatches> Regex::unitMatches() const {
  // Such a pattern's own matcher takes every text: no surrogate ever decides a match of one unit.
  if (!simple_ || timeLimit_.count() != 0) return std::nullopt;
  return simple_->unitMatches();
}

std::vector<RegexMatch> Regex::matches(StringView text, Range range) const {
  std::vector<RegexMatch> found;
  forEachMatch(text, range, [&](const RegexMatch& match) {
    found.push_back(match);
    return true;
  });
  return found;
}

std::optional<RegexMatch> Regex::firstMatch(StringView text, Range range) const {
  std::optional<RegexMatch> first;
  forEachMatch(text, range, [&](const RegexMatch& match) {
    first = match;
    return false;
  });
  return first;
}

String Regex::escapedPattern(StringView literal) {
  static constexpr char16_t hex[] = u"0123456789abcdef";
  String escaped;
  escaped.reserve(literal.size() + literal.size() / 4);
  for (char16_t unit : literal) {
    if (isPatternSyntax(unit)) {
      escaped += u'\\';
      escaped += unit;
    } else if (unit < 0x20 || unit == 0x7f) {
      // Control characters are written as codes so that the "x" option cannot drop them as blanks.
      escaped += u"\\x{";
      if (unit >= 0x10) escaped += hex[unit >> 4];
      escaped += hex[unit & 0xf];
      escaped += u'}';
    } else {
      escaped += unit;
    }
  }
  return escaped;
}

String Regex::escapedTemplate(StringView literal) {
  String escaped;
  escaped.reserve(literal.size());
  for (char16_t unit : literal) {
    if (unit == u'\\' || unit == u'$') escaped += u'\\';
    escaped += unit;
  }
  return escaped;
}

}  // namespace qv::platform
