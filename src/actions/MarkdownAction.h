// MarkdownAction turns Markdown into HTML source (replacing the text, appending the HTML after it,
// or showing it in the preview) and rewrites simple HTML back into Markdown.
//
// What callers may rely on:
//  - markdownToHTML parses with libcmark's default options (safe mode: raw HTML becomes
//    "<!-- raw HTML omitted -->", unsafe link targets are dropped); when the conversion gives
//    nothing or no valid UTF-8, the Markdown itself is returned.
//  - htmlToMarkdown rewrites only headings, em, strong, p, hr, br and anchors written without
//    attributes on one line (anchors: with an href); every other tag stays.
//  - Every type but `preview` leaves the text as one run in the user's 12-point fixed-pitch font
//    and black; `preview` never changes the text.
//  - The preview goes to the installed MarkdownPreviewPresenter (the UI installs its window);
//    without one it goes nowhere.
//
// Cost: linear in the text (cmark, and fourteen replace-all passes back).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/BaseAction.h"
#include "platform/String.h"

namespace qv {

// Shows converted Markdown to the user; the UI provides the window.
class MarkdownPreviewPresenter {
 public:
  virtual ~MarkdownPreviewPresenter() = default;
  virtual void showPreviewWithHTMLString(const String& html) = 0;
};

class MarkdownAction : public BaseAction {
 public:
  enum class ActionType : int64_t { replace = 0, append = 1, preview = 2, fromHTML = 3 };

  explicit MarkdownAction(ActionType type = ActionType::replace) : type_(type) {}

  ActionType type() const { return type_; }

  void performAction(AttributedString& text) override;

  // The HTML of `markdown`; serves the mixed-Markdown special action too.
  static String transformText(const String& markdown) { return markdownToHTML(markdown); }
  static String markdownToHTML(const String& markdown);
  static void showPreview(const String& markdown);
  static String htmlToMarkdown(const String& html);

  // nullptr removes the presenter. Main thread only.
  static void setPreviewPresenter(std::shared_ptr<MarkdownPreviewPresenter> presenter);

 private:
  ActionType type_;
};

}  // namespace qv
