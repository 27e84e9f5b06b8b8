// RegexSyntaxHighlighter colours the text of a find or replace field as RegexColoring splits it:
// every token in the colour of its category (the theme below), category 0 in the regular font and
// every other one in the bold font, invalid elements marked. It changes only how the document is
// shown, never its characters or their formats; attachment characters (token pills) are left alone.
// Each line of the document is coloured by itself (the fields hold one line; a pasted line break
// starts a new pattern as far as the colours go).
//
// Theme (category → colour; "a ⇢ b, f" is a moved towards b by the fraction f): 0 and 10 the label
// colour (the palette's text colour), 1 and 12 blue ⇢ white 0.3, 2, 6 and 11 red ⇢ white 0.2, 3 and 4
// green ⇢ blue 0.3, 5 cyan, 7 grey, 8 blue ⇢ white 0.6, 9 purple ⇢ white 0.3, 13 magenta, 99 orange.
// An invalid element of a regular expression is shown in the label colour on orange at alpha 0.7.
//
// Fonts: "Source Code Pro" regular and bold at the application font's size + 2, shared by every
// highlighter; where that family is not installed, the system's monospace font (fontconfig's
// "monospace") stands in.
//
// Main thread only: all highlighters share one RegexColoring.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QSyntaxHighlighter>
#include <QTextLayout>
#include <optional>
#include <vector>

#include "editor/findfield/RegexColoring.h"

namespace qv::editor {

class RegexSyntaxHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  // What the text is: a plain pattern, a find text or a replacement (the last two as regular
  // expression syntax or as plain text), or nothing to colour.
  enum class Syntax { TextPattern, Find, Replace, None };

  explicit RegexSyntaxHighlighter(QTextDocument* document);

  Syntax syntax() const { return syntax_; }
  bool useRegexSyntax() const { return useRegexSyntax_; }
  // Each change colours the document again.
  void setSyntax(Syntax syntax);
  void setUseRegexSyntax(bool useRegexSyntax);

  // The coloured tokens of `text` read as `syntax`, from the shared coloring.
  static std::vector<ColoredToken> coloredTokens(const QString& text, Syntax syntax, bool useRegexSyntax);
  // The formats that show `text` coloured, for any control that takes format ranges (a label's
  // layout, an item delegate): what a stored regular expression looks like in a list.
  static QList<QTextLayout::FormatRange> formatRanges(const QString& text, Syntax syntax, bool useRegexSyntax);

  static double fontSize();
  static void setFontSize(double size);  // rebuilds the fonts of every highlighter
  static QFont fontForCategory(int category);
  // The theme's colour; nothing for a number the theme does not hold.
  static std::optional<QColor> colorForCategory(int category);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  Syntax syntax_ = Syntax::TextPattern;
  bool useRegexSyntax_ = false;
};

}  // namespace qv::editor
