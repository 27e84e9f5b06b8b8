// The line, style, date and other cleaners.
#include "library/BaseCleaners.h"
#include "library/BaseCleanersRows.h"

namespace qv {

using rows::literal;
using rows::regex;

void BaseCleaners::addLineCleaners() {
  add(regex(uR"((?m)^\s*\d+\s+(.*)$)", u"$1"), u"#REMOVE_LINENUMBERS");
}

void BaseCleaners::addStyleCleaners() {}

void BaseCleaners::addDateCleaners() {}

void BaseCleaners::addMiscCleaners() {
  add(literal(u"@", u"(AT)"), u"#REPLACE_AT_SIGN");
}

}  // namespace qv
