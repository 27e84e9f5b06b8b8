/*
 * Binds a pattern, a template and option bits into one replace-all pass that the held handler
 * carries out. The factories differ only in the bits they pass. Both setup methods fill the
 * handler's single hook, so the later call wins, and either must precede performAction to affect
 * that pass.
 */
#include "engine/RegexAction.h"

#include <algorithm>
#include <limits>

#include "engine/StringEntityTable.h"
#include "platform/HexDigits.h"

namespace qv {
namespace {

// The replacement without its first unit, read the way the platform's scanner reads a hexadecimal
// number (an optional "0x", then the longest run of digits, saturating at 32 bits), as one UTF-16
// unit of its low 16 bits; empty when no number can be read.
String decodeMimeEscape(String replacement) {
  // The empty case starts at 0 because substr(1) on an empty view throws.
  StringView digits = StringView(replacement).substr(replacement.empty() ? 0 : 1);
  // Requiring a digit after the "x" lets "=0xZ" read as the number 0 instead of failing.
  if (digits.size() > 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X') &&
      hexDigitValue(digits[2]) >= 0) {
    digits.remove_prefix(2);
  }
  uint64_t value = 0;
  size_t read = 0;
  for (int digit; read < digits.size() && (digit = hexDigitValue(digits[read])) >= 0; ++read) {
    // For "3D" this gives 3, then 3 * 16 + 13 = 61. Clamping each step keeps the 64-bit product
    // from overflowing on long digit runs.
    value = std::min<uint64_t>(value * 16 + static_cast<uint64_t>(digit),
                               std::numeric_limits<uint32_t>::max());
  }
  // Tells "no digits" from zero: "=G" gives an empty string, "=00" one zero unit.
  if (read == 0) return String();
  return String(1, static_cast<char16_t>(value & 0xFFFF));
}

}  // namespace

std::shared_ptr<RegexAction> RegexAction::actionWithRegex(String regex, String replace) {
  return std::make_shared<RegexAction>(std::move(regex), std::move(replace), 0);
}

std::shared_ptr<RegexAction> RegexAction::actionWithRegexLines(String regex, String replace) {
  return std::make_shared<RegexAction>(std::move(regex), std::move(replace),
                                       RegexFindReplaceHandler::AnchorsMatchLines);
}

std::shared_ptr<RegexAction> RegexAction::actionWithRegexLines(String regex, String replace,
                                                               bool ignorecase) {
  uint64_t options = RegexFindReplaceHandler::AnchorsMatchLines;
  if (ignorecase) options |= RegexFindReplaceHandler::CaseInsensitive;
  return std::make_shared<RegexAction>(std::move(regex), std::move(replace), options);
}

std::shared_ptr<RegexAction> RegexAction::actionWithRegex(String regex, String replace, bool ignorecase) {
  return std::make_shared<RegexAction>(std::move(regex), std::move(replace),
                                       ignorecase ? RegexFindReplaceHandler::CaseInsensitive : 0);
}

// The strings are copied before fnrObj_ moves from them, which relies on fnrObj_ being declared
// last.
RegexAction::RegexAction(String regex, String replace, uint64_t options)
    : myOptions_(options),
      myFindString_(regex),
      myReplaceString_(replace),
      fnrObj_(std::move(regex), std::move(replace),
              (options & RegexFindReplaceHandler::CaseInsensitive) != 0, options) {}

void RegexAction::performAction(AttributedString& text) { fnrObj_.replaceAll(text); }

void RegexAction::setupTransformMimeCallback() { fnrObj_.setAdjustReplacement(decodeMimeEscape); }

void RegexAction::setupTransformHTMLEntityCallback() {
  // The table is fetched per replacement, so installing the hook does not touch it.
  fnrObj_.setAdjustReplacement(
      [](String entity) { return StringEntityTable::shared().lookupEntityName(entity); });
}

}  // namespace qv
