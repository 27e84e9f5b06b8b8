// SpecialAction carries the fixed operations of several built-in cleaners, chosen by a type number
// given at creation. It reads no parameters; a type outside 0-16 does nothing.
//
//   0  remove every UTF-16 unit of value 128 or more (a character outside the basic plane loses
//      both of its units)
//   1  remove every line that begins with ">", a tab or a space, with its line feed (a last line
//      without a line feed stays)
//   2  keep only the first 20480 characters (grapheme clusters, so no character is cut in two)
//   3  replace the text by the application's version
//   4-6  leave the text alone and make the outermost clean write its line endings as LF, CR or
//      CR LF (LineFormatConverter's shared style), in place of the style the text came with
//   7  remove every attribute, keeping every character
//   8  delete the whole text
//   9-11  set the line height multiple 1.0, 1.5 or 2.0 on every run that has a paragraph style
//   12 line height multiple 1.0 and no line spacing, minimum line height or paragraph spacing, on
//      every run that has a paragraph style
//   13 render "<markdown>" ... "</markdown>" line blocks as HTML (MarkdownAction); afterwards the whole text
//      is 12-point fixed-pitch black, its other attributes dropped
//   14 "<applescript>" ... "</applescript>" line blocks as type 13 does; there is no script compiler
//      here, so every block keeps its source (only the marker lines go)
//   15 a property list (any form) becomes source-code literals; other text is left unchanged
//   16 the test script resource: none is installed, so it does nothing
//
// Cost: every operation is one pass over the text, except the block search of type 13, which
// rescans the lines once per block it renders.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/BaseAction.h"
#include "platform/String.h"

namespace qv {

class SpecialAction : public BaseAction {
 public:
  static constexpr int64_t kTruncateLength = 20480;

  explicit SpecialAction(int64_t type) : actionType_(type) {}
  static std::shared_ptr<SpecialAction> actionOfType(int64_t type) { return std::make_shared<SpecialAction>(type); }

  int64_t actionType() const { return actionType_; }
  void performAction(AttributedString& text) override;

  static void actionRemoveHiAscii(AttributedString& text);
  static void actionRemoveForwardedText(AttributedString& text);
  static void actionSetLineSpacing(AttributedString& text, double lineHeightMultiple);
  static void actionDefaultSpacingParagraph(AttributedString& text);
  static void actionMixedInMarkdown(AttributedString& text);
  static void actionMixedInAppleScriptSrc(AttributedString& text);
  // The HTML of a compiled script's source; this platform compiles no scripts, so always the
  // source itself, as for a script that does not compile.
  static String processApplescriptSource(const String& source) { return source; }
  static void plistToStaticType(AttributedString& text);

  using BlockFunction = std::function<String(const String&)>;
  // Renders every block of lines between a line `start` and a line `end` (trimmed of spaces and tabs,
  // compared without regard to case) through `block`, the marker lines dropped; then the whole text
  // becomes the result in the user's 12-point fixed-pitch font, black.
  static void actionMixIn(AttributedString& text, StringView start, StringView end, const BlockFunction& block);
  // Finds the first block (its start the last start line before the first end line that follows a
  // start) and replaces its lines; false when there is none.
  static bool processLines(std::vector<String>& lines, StringView start, StringView end, const BlockFunction& block);

 private:
  int64_t actionType_;
};

}  // namespace qv
