#include "engine/UserBaseAction.h"

#include <unicode/uchar.h>

#include "engine/CustomCleanerAction.h"
#include "engine/FindReplaceHandler.h"
#include "engine/QV9ParamKey.h"
#include "engine/RegexFindReplaceHandler.h"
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
    size_t end = start + kReferenceStart.size();
    while (end < text.size() && text[end] != u'}' && !isLineTerminator(text[end])) ++end;
    if (end == text.size() || text[end] != u'}') {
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

bool UserBaseAction::hasParameter(StringView key) const { return params_.find(key) != params_.end(); }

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
  const Value* value = rawParam(key);
  return value ? value->integerValue(defaultValue) : defaultValue;
}

double UserBaseAction::doubleParam(StringView key, double defaultValue) const {
  const Value* value = rawParam(key);
  return value ? value->doubleValue(defaultValue) : defaultValue;
}

bool UserBaseAction::boolParam(StringView key, bool defaultValue) const {
  const Value* value = rawParam(key);
  return value ? value->boolValue(defaultValue) : defaultValue;
}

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

std::unique_ptr<FindReplaceHandler> UserBaseAction::handlerFor(const Parameters& parameters,
                                                               const UserBaseAction* substitution) {
  const auto read = [&parameters](StringView key) -> const Value* {
    const auto found = parameters.find(key);
    return found != parameters.end() ? &found->second : nullptr;
  };
  const auto string = [&read](StringView key) {
    const Value* value = read(key);
    return value ? value->stringValue() : String();
  };
  const auto integer = [&read](StringView key) {
    const Value* value = read(key);
    return value ? value->integerValue() : 0;
  };
  const auto flag = [&read](StringView key) {
    const Value* value = read(key);
    return value ? value->boolValue() : false;
  };

  String find = string(QV9ParamKey::find);
  if (find.empty()) return nullptr;
  String replace = string(QV9ParamKey::replace);
  if (substitution) {
    find = substitution->evaluateVariablesIn(find);
    replace = substitution->evaluateVariablesIn(replace);
    if (find.empty()) return nullptr;
  }

  const bool matchCase = flag(QV9ParamKey::matchCase);
  if (integer(QV9ParamKey::type) != 1) {
    return std::make_unique<FindReplaceHandler>(std::move(find), std::move(replace), !matchCase,
                                                integer(QV9ParamKey::granularity));
  }
  auto handler = std::make_unique<RegexFindReplaceHandler>(
      std::move(find), std::move(replace), matchCase, StringView(string(QV9ParamKey::regexOptions)));
  handler->setCaptureGroup(integer(QV9ParamKey::captureGroup));
  return handler;
}

}  // namespace qv
