/*
 * Counts a text in three passes, words, then paragraphs, then white space, all over one range
 * settled at the start. The entry point wraps them so that a standard exception is logged and the
 * operation still ends as finished.
 */
#include "actions/QVFullWordCountOperation.h"

#include <cxxabi.h>

#include <algorithm>

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/Regex.h"
#include "platform/TextBreaks.h"

namespace qv {

namespace {

std::string exceptionName(const std::exception& error) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(error).name();
  // The demangler allocates with malloc, so the buffer is released with free after its copy into
  // the string; freeing null does nothing.
  std::free(demangled);
  return name;
}

}  // namespace

void QVFullWordCountOperation::main() {
  try {
    count();
  } catch (const std::exception& error) {
    platform::Log::system("Error in word count: " + exceptionName(error) + " " + error.what());
  }
  // Set last, after the counts are written, and also after a cancelled or failed run.
  finished_ = true;
}

void QVFullWordCountOperation::count() {
  const auto length = static_cast<int64_t>(text.size());
  Range counted{0, length};
  isSelection = range.length != 0 && range.length <= length;
  if (isSelection) {
    counted.location = std::clamp<int64_t>(range.location, 0, length);
    // In a text of 10 units, a range at 8 of length 5 is cut to 2.
    counted.length = std::min(range.length, length - counted.location);
  }

  platform::enumerateUnits(text, counted, platform::TextUnit::Word, [&](Range, Range) {
    ++wordCount;
    return true;
  });
  // Stopping here leaves the later counts at 0.
  if (isCancelled()) return;
  platform::enumerateUnits(text, counted, platform::TextUnit::Paragraph, [&](Range, Range) {
    ++paragraphCount;
    return true;
  });
  if (isCancelled()) return;
  charCount = counted.length;

  auto whiteSpace = platform::Regex::make(uR"(\s)").value();
  int64_t spaces = 0;
  whiteSpace.forEachMatch(text, counted, [&](const platform::RegexMatch& match) {
    spaces += match.range().length;
    return true;
  });
  // Match lengths are summed in UTF-16 units: "a b c" gives 5 - 2 = 3.
  nospaceCharCount = counted.length - spaces;
}

}  // namespace qv
