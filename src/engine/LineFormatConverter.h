// LineFormatConverter turns the line breaks of a text into "\n" before a clean and writes the text's
// own style back afterwards; every action is written against "\n" alone.
//
// What callers may rely on:
//  - The style of a text is decided by its first line break only (`determineLineFormatFromString`).
//  - `convertToInternalNewLine` converts only breaks of that style: a text whose first break is a
//    lone CR also turns each CR of a CR LF into "\n"; a text whose first break is LF keeps any CR LF.
//    A text first broken by U+2029 or U+2028 answers LF, so it keeps "\n" after the clean.
//  - Every conversion is one linear pass that keeps each replaced break's attributes.
//  - Nesting: cleans inside a clean share one style. Only the outermost `CleanScope` converts to
//    "\n" and back; `changeLineFormat` at any depth sets the style the outermost clean writes back.
//
// Main thread only: the shared style is a single unlocked value.
#pragma once

#include <cstdint>

#include "platform/AttributedString.h"
#include "platform/String.h"

namespace qv {

// Line format codes.
enum class LineFormat : int {
  None = -1,               // no line break found
  LF = 0,                  // "\n"
  CR = 1,                  // "\r"
  CRLF = 2,                // "\r\n"
  ParagraphSeparator = 3,  // U+2029
  LineSeparator = 4,       // U+2028
};

class LineFormatConverter {
 public:
  // The one converter that carries the style from `setup` to `cleanup`.
  static LineFormatConverter& shared();

  // The style `cleanup` writes back; LF in a new instance.
  LineFormat lineFormat() const { return lineFormat_; }
  // Accepts LF, CR and CR LF; ignores every other value.
  void setLineFormat(LineFormat format);

  // Converts `text` to "\n" and remembers its style; true when that style is not LF.
  bool transformToInternal(AttributedString& text);
  // Writes the remembered style back; true when it is not LF.
  bool transformToExternal(AttributedString& text);

  static void setup(AttributedString& text) { shared().transformToInternal(text); }
  static void cleanup(AttributedString& text) { shared().transformToExternal(text); }
  static void changeLineFormat(LineFormat format) { shared().setLineFormat(format); }

  // The outermost clean's conversion: the constructor converts to "\n" when no other scope is
  // open, `finish` writes the style back in that case; nested scopes only count the depth. The
  // destructor closes the scope even when an exception leaves the clean.
  class CleanScope {
   public:
    explicit CleanScope(AttributedString& text);
    ~CleanScope();
    CleanScope(const CleanScope&) = delete;
    CleanScope& operator=(const CleanScope&) = delete;

    bool isOutermost() const { return outermost_; }
    // Writes the line endings back (outermost scope only). Call once, after the clean.
    void finish();

   private:
    AttributedString& text_;
    bool outermost_;
    bool finished_ = false;
  };

  static LineFormat determineLineFormatFromString(StringView text);
  static LineFormat determineLineFormat(const AttributedString& text);
  // Converts `text` to "\n"; answers the style to write back.
  static LineFormat convertToInternalNewLine(AttributedString& text);
  // Converts every "\n" to the break of `format`; LF and unknown codes change nothing.
  static void convertToExternalNewLine(AttributedString& text, LineFormat format);
  static void convertPlainToExternalNewLine(String& text, LineFormat format);
  // Replaces every occurrence of `find` (searched from the end) by `replacement`, each with the
  // attributes of the occurrence's first character. Both strings pass the literal escapes first.
  // Cost: one pass that rewrites the text where it lies; a text of one run that grows by a one-unit
  // pattern is lengthened in place, its units moved once, from the back.
  static void find(StringView find, StringView replacement, AttributedString& text);
  // "\n", "\r" or "\r\n" for LF, CR, CR LF; "\n" for anything else.
  static String stringWithLineEnding(LineFormat format);

 private:
  LineFormat lineFormat_ = LineFormat::LF;
  int openScopes_ = 0;
};

}  // namespace qv
