// The Markdown, HTML, property-list and BBCode cleaners.
#include "library/BaseCleaners.h"
#include "library/BaseCleanersRows.h"

namespace qv {

using rows::regex;
using rows::sequence;

void BaseCleaners::addMarkdownCleaners() {}

void BaseCleaners::addHTMLCleaners() {
  add(sequence({regex(uR"((?m)^.*$)", u"<li>$0</li>"), regex(uR"((?s)^.*$)", u"<ol>\n$0\n</ol>\n")}),
      u"#HTML_CREATE_OL");
  add(sequence({regex(uR"((?m)^.*$)", u"<li>$0</li>"), regex(uR"((?s)^.*$)", u"<ul>\n$0\n</ul>\n")}),
      u"#HTML_CREATE_UL");
}

void BaseCleaners::addHTMLTagCleaners() {}

void BaseCleaners::addPlistCleaners() {}

void BaseCleaners::addBBCodeCleaners() {}

}  // namespace qv
