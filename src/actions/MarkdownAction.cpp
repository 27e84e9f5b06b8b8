/*
 * Converts between Markdown and HTML: cmark parses and renders in one direction, a chain of
 * regular-expression replacements works in the other. performAction picks the route by type and
 * replaces the whole text with the result, except for a preview, which goes to the presenter held
 * in one process-wide slot. That slot must be filled through setPreviewPresenter before
 * showPreview can display anything.
 */
#include "actions/MarkdownAction.h"

#include <cmark.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/RegexAction.h"
#include "platform/AttributedString.h"
#include "platform/FontManager.h"

namespace qv {
namespace {

std::shared_ptr<MarkdownPreviewPresenter>& presenter() {
  static std::shared_ptr<MarkdownPreviewPresenter> installed;
  return installed;
}

// Each thread keeps its own passes: searching changes their matchers.
const std::vector<std::shared_ptr<RegexAction>>& htmlToMarkdownRewrites() {
  thread_local const std::vector<std::shared_ptr<RegexAction>> rewrites = [] {
    // The steps run in this order, each on the output of the one before: "<h2><em>a</em></h2>"
    // first becomes "## <em>a</em>" with a line break, then "## *a*".
    const std::pair<String, String> steps[] = {
        {uR"(^.*?<body>)", u""},
        {uR"(</body>.*?$)", u""},
        {uR"(<h1>(.*?)</h1>)", u"# $1\n"},
        {uR"(<h2>(.*?)</h2>)", u"## $1\n"},
        {uR"(<h3>(.*?)</h3>)", u"### $1\n"},
        {uR"(<h4>(.*?)</h4>)", u"#### $1\n"},
        {uR"(<h5>(.*?)</h5>)", u"##### $1\n"},
        {uR"(<h6>(.*?)</h6>)", u"###### $1\n"},
        {uR"(<em>(.*?)</em>)", u"*$1*"},
        {uR"(<strong>(.*?)</strong>)", u"__$1__"},
        {uR"(<p>(.*?)</p>)", u"$1\n"},
        {uR"(<hr/?>)", u"\n-------\n"},
        {uR"(<br/?>)", u""},
        {uR"re(<a.*?href="(.*?)".*?>(.*?)</a>)re", u"[$2]($1)"},
    };
    std::vector<std::shared_ptr<RegexAction>> actions;
    for (const auto& [pattern, replacement] : steps) actions.push_back(RegexAction::actionWithRegex(pattern, replacement));
    return actions;
  }();
  return rewrites;
}

}  // namespace

void MarkdownAction::setPreviewPresenter(std::shared_ptr<MarkdownPreviewPresenter> installed) {
  presenter() = std::move(installed);
}

String MarkdownAction::markdownToHTML(const String& markdown) {
  const std::string source = toUtf8(markdown);
  cmark_node* document = cmark_parse_document(source.data(), source.size(), CMARK_OPT_DEFAULT);
  if (document == nullptr) return markdown;
  char* rendered = cmark_render_html(document, CMARK_OPT_DEFAULT);
  // The rendered string is a separate allocation, so the tree can go before it is read; the string
  // itself comes from cmark's default allocator and is released with free.
  cmark_node_free(document);
  if (rendered == nullptr) return markdown;
  const std::string html(rendered);
  std::free(rendered);
  if (!isValidUtf8(html)) return markdown;
  return fromUtf8(html);
}

void MarkdownAction::showPreview(const String& markdown) {
  const String html = markdownToHTML(markdown);
  if (!html.empty() && presenter()) presenter()->showPreviewWithHTMLString(html);
}

String MarkdownAction::htmlToMarkdown(const String& html) {
  AttributedString text(html);
  for (const auto& rewrite : htmlToMarkdownRewrites()) rewrite->performAction(text);
  return text.string();
}

void MarkdownAction::performAction(AttributedString& text) {
  const String markdown = text.string();
  String result;
  switch (type_) {
    case ActionType::replace: result = markdownToHTML(markdown); break;
    case ActionType::append: {
      const String html = markdownToHTML(markdown);
      // For "a" this gives "a", a blank line and "<p>a</p>"; when the HTML is empty, the result is
      // empty too.
      result = html.empty() ? html : markdown + u"\n\n" + html;
      break;
    }
    case ActionType::preview: showPreview(markdown); return;
    case ActionType::fromHTML: result = htmlToMarkdown(markdown); break;
    // A value outside the enumeration leaves the text untouched.
    default: return;
  }
  const Attributes attributes = {
      {AttributeName::Font, platform::FontManager::shared()->userFixedPitchFontOfSize(12)},
      {AttributeName::Color, Color::black()},
  };
  text.replaceCharacters({0, text.length()}, AttributedString(std::move(result), attributes));
}

}  // namespace qv
