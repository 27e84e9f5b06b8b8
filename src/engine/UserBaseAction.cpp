/*
 * Reads an action's stored parameters with defaults, fills variable references into texts and
 * builds find handlers from parameter dictionaries. The two substitution methods share one scanner
 * and differ in the lookup handed to it: the running cleaner's variables or a given table. Both
 * handler makers go through handlerFor, which substitutes variables only when it is given an
 * action. References resolve through the runner, so it must be set before an action's own texts
 * are evaluated.
 */
#include "engine/UserBaseAction.h"

#include <unicode/uchar.h>

#include "engine/CustomCleanerAction.h"
#include "engine/FindReplaceHandler.h"
#include "engine/QV9ParamKey.h"
#include "engine/RegexFindReplaceHandler.h"
#include "helpers/KQDictionaryUtilities.h"
#include "helpers/KQStringUtil.h"

namespace qv {

namespace {

constexpr StringView kReferenceStart = u"$v{";

bool isLineTerminator(char16_t unit) {
  return unit == u'\n' || unit == u'\r' || unit == 0x0B || unit == 0x0C || unit == 0x85 ||
         unit == 0x2028 || unit == 0x2029;
}

// The "\s" of the pattern engine: tab, line feed, form feed, carriage return and separators.
bool isPatternWhitespace(char16_t unit) {
  if (unit == u'\t' || unit == u'\n' || unit == 0x0C || unit == u'\r') return true;
  // The category test also takes in blanks such as the no-break space 0xA0. Vertical tab and 0x85
  // are control characters and so not blanks here, but the reference scan stops at them as line
  // terminators anyway.
  const auto category = static_cast<UCharCategory>(u_charType(unit));
  return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR ||
         category == U_PARAGRAPH_SEPARATOR;
}

// Replaces each reference $v{name} of `text` by lookup(name with blanks removed). A reference
// ends at the first "}" and never spans a line break.
template <typename Lookup>
String substituteReferences(const String& text, Lookup&& lookup) {
  String result;
  result.reserve(text.size());
  size_t copied = 0;
  size_t searchFrom = 0;
  while (true) {
    const size_t start = text.find(kReferenceStart, searchFrom);
    if (start == String::npos) break;
    // The name begins after the three units of the opening mark. In "a$v{b}" start is 1, the scan
    // begins at 4 and end stops at 5, on the brace.
    size_t end = start + kReferenceStart.size();
    while (end < text.size() && text[end] != u'}' && !isLineTerminator(text[end])) ++end;
    if (end == text.size() || text[end] != u'}') {
      // An unclosed start stays as plain text because `copied` does not move. Resuming one unit
      // later still finds a reference on the next line: after "$v{a" and a line break, "$v{b}" is
      // replaced.
      searchFrom = start + 1;
      continue;
    }
    String name;
    for (size_t i = start + kReferenceStart.size(); i < end; ++i) {
      if (!isPatternWhitespace(text[i])) name.push_back(text[i]);
    }
    result.append(text, copied, start - copied);
    if (!name.empty()) result.append(lookup(name));
    copied = searchFrom = end + 1;
  }
  result.append(text, copied, String::npos);
  return result;
}

}  // namespace

UserBaseAction::UserBaseAction(Parameters params) : params_(std::move(params)) {}

bool UserBaseAction::hasParameter(StringView key) const { return containsKey(params_, key); }

// The pointer leads into params_, so it must not be kept across setParams or beyond the life of
// the action.
const Value* UserBaseAction::rawParam(StringView key) const {
  const auto found = params_.find(key);
  return found != params_.end() ? &found->second : nullptr;
}

const Value* UserBaseAction::numberParam(StringView key) const {
  const Value* value = rawParam(key);
  return value && value->isNumber() ? value : nullptr;
}

String UserBaseAction::stringParam(StringView key, String defaultValue) const {
  const Value* value = rawParam(key);
  return value ? value->stringValue(std::move(defaultValue)) : defaultValue;
}

int64_t UserBaseAction::integerParam(StringView key, int64_t defaultValue) const {
  return integerForKey(params_, key, defaultValue);
}

double UserBaseAction::doubleParam(StringView key, double defaultValue) const {
  return doubleForKey(params_, key, defaultValue);
}

bool UserBaseAction::boolParam(StringView key, bool defaultValue) const {
  return boolForKey(params_, key, defaultValue);
}

// The default stands in only for an absent or non-string value. A stored string goes to the
// converter whatever it holds, and the converter's answer is returned as it is.
Color UserBaseAction::colorParam(StringView key, const Color& defaultValue) const {
  const Value* value = rawParam(key);
  return value && value->isString() ? kq_calibratedColorFromString(*value->string()) : defaultValue;
}

void UserBaseAction::addSubAction(std::shared_ptr<UserBaseAction>) {}

String UserBaseAction::evaluateVariablesIn(const String& text) const {
  if (text.empty() || cleanerCallback_ == nullptr) return text;
  return substituteReferences(text, [this](const String& name) {
    return cleanerCallback_->variableValue(name);
  });
}

// Looks names up with find, so the table is never changed; a name it lacks becomes an empty string
// and its reference disappears.
String UserBaseAction::evaluateVariables(const VariableTable& table, const String& text) {
  return substituteReferences(text, [&table](const String& name) {
    const auto found = table.find(name);
    return found != table.end() ? found->second : String();
  });
}

UserBaseAction::VariableTable UserBaseAction::extractTableColumnVariables(const Parameters& row) {
  VariableTable table;
  for (StringView column : {u"A", u"B", u"C", u"D"}) {
    const auto found = row.find(column);
    // A missing column adds no entry, which later reads as empty text. A row with only A = "x"
    // yields two entries, "A" and "col:A", both "x".
    if (found == row.end()) continue;
    const String value = found->second.stringValue();
    table[String(column)] = value;
    table[u"col:" + String(column)] = value;
  }
  return table;
}

std::unique_ptr<FindReplaceHandler> UserBaseAction::findReplaceHandlerForDictionary(
    const Parameters& parameters) const {
  return handlerFor(parameters, this);
}

std::unique_ptr<FindReplaceHandler> UserBaseAction::makeFindReplaceHandler(
    const Parameters& parameters) {
  return handlerFor(parameters, nullptr);
}

// A null `substitution` means the texts are used exactly as stored.
std::unique_ptr<FindReplaceHandler> UserBaseAction::handlerFor(const Parameters& parameters,
                                                               const UserBaseAction* substitution) {
  String find = stringForKey(parameters, QV9ParamKey::find);
  if (find.empty()) return nullptr;
  String replace = stringForKey(parameters, QV9ParamKey::replace);
  if (substitution) {
    find = substitution->evaluateVariablesIn(find);
    replace = substitution->evaluateVariablesIn(replace);
    // The find text is tested again because a text made up only of references to unset variables
    // becomes empty here.
    if (find.empty()) return nullptr;
  }

  const bool matchCase = boolForKey(parameters, QV9ParamKey::matchCase);
  // Type 1 alone selects the regular-expression handler; every other number falls to the literal
  // one. The literal handler takes the negation of match case, the other takes match case itself.
  // Granularity is passed as the raw integer, so code 4, which has no enum member, gets through.
  if (integerForKey(parameters, QV9ParamKey::type) != 1) {
    return std::make_unique<FindReplaceHandler>(std::move(find), std::move(replace), !matchCase,
                                                integerForKey(parameters, QV9ParamKey::granularity));
  }
  // The options text is a temporary that ends with this statement, so the view of it is good only
  // during construction.
  auto handler = std::make_unique<RegexFindReplaceHandler>(
      std::move(find), std::move(replace), matchCase,
      StringView(stringForKey(parameters, QV9ParamKey::regexOptions)));
  handler->setCaptureGroup(integerForKey(parameters, QV9ParamKey::captureGroup));
  return handler;
}

}  // namespace qv
