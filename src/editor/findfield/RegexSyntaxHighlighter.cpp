/*
 * Applies the tokens of RegexColoring to a Qt document as fonts and colours. Qt calls
 * highlightBlock for each text block; the block's text is tokenized, each token is turned into a
 * format, and the format is set on the parts of its range that are not attachments. The same
 * ranges are available without a document through formatRanges. The fonts and the colouring object
 * are shared by all highlighters in the process, and the shared tokenizers hold their text, so
 * calls must not overlap between threads.
 */
#include "editor/findfield/RegexSyntaxHighlighter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

#include "ui_platform/QtString.h"

namespace qv::editor {

namespace {

struct SharedFonts {
  double size = 0;
  QFont regular;
  QFont bold;
};

SharedFonts makeFonts(double size) {
  SharedFonts fonts;
  fonts.size = size;
  const QString family = QStringLiteral("Source Code Pro");
  // Falls back to the system's fixed-width font when the family is not installed.
  fonts.regular = QFontDatabase::hasFamily(family) ? QFont(family) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fonts.regular.setStyleHint(QFont::Monospace);
  fonts.regular.setPointSizeF(size);
  // The bold font is copied only after family, hint and size are set, so the two differ in weight
  // alone.
  fonts.bold = fonts.regular;
  fonts.bold.setWeight(QFont::Bold);
  return fonts;
}

SharedFonts& sharedFonts() {
  // The first use reads the application font, so the QApplication must exist by then. The default
  // size is 2 points above that font.
  static SharedFonts fonts = makeFonts(QApplication::font().pointSizeF() + 2);
  return fonts;
}

RegexColoring& sharedColoring() {
  static RegexColoring coloring;
  return coloring;
}

// Moves each channel linearly by `fraction`, which should lie between 0 and 1: blue towards white
// by 0.3 gives (0.3, 0.3, 1). The result is opaque, whatever the alpha of the inputs.
QColor blended(QColor from, QColor towards, double fraction) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (towards.redF() - from.redF()) * fraction),
                          static_cast<float>(from.greenF() + (towards.greenF() - from.greenF()) * fraction),
                          static_cast<float>(from.blueF() + (towards.blueF() - from.blueF()) * fraction));
}

// Read from the palette on each call, so a changed palette takes effect with the next
// highlighting.
QColor labelColor() { return QApplication::palette().color(QPalette::Text); }

QTextCharFormat formatFor(const ColoredToken& token) {
  QTextCharFormat format;
  // The font follows the token's own category even when the token is invalid, so a broken group
  // stays bold although its text takes the label colour.
  format.setFont(RegexSyntaxHighlighter::fontForCategory(token.category));
  const int colorCategory = token.marking == ColoredToken::Marking::InvalidForeground ? CategoryInvalidReplacement
                            : token.marking == ColoredToken::Marking::InvalidBackground ? CategoryText
                                                                                         : token.category;
  format.setForeground(RegexSyntaxHighlighter::colorForCategory(colorCategory).value_or(labelColor()));
  if (token.marking == ColoredToken::Marking::InvalidBackground) {
    // The dereference relies on colorForCategory having a colour for this category.
    QColor orange = *RegexSyntaxHighlighter::colorForCategory(CategoryInvalidReplacement);
    orange.setAlphaF(0.7f);
    format.setBackground(orange);
  }
  return format;
}

// Calls `apply(start, length)` for the parts of `range` that hold no attachment character.
template <typename Apply>
void forEachTextPart(const QString& text, Range range, Apply apply) {
  int start = static_cast<int>(range.location);
  const int end = static_cast<int>(range.end());
  // The loop runs one step past the last character to deliver the final part, and tests i < end
  // first so that it never reads there. With an attachment at position 2 of a four-character range
  // from 0, the parts are (0, 2) and (3, 1).
  for (int i = start; i <= end; ++i) {
    if (i < end && text.at(i) != QChar::ObjectReplacementCharacter) continue;
    if (i > start) apply(start, i - start);
    start = i + 1;
  }
}

}  // namespace

RegexSyntaxHighlighter::RegexSyntaxHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void RegexSyntaxHighlighter::setSyntax(Syntax syntax) {
  // Rehighlighting processes the whole document, so an unchanged value returns early.
  if (syntax == syntax_) return;
  syntax_ = syntax;
  rehighlight();
}

void RegexSyntaxHighlighter::setUseRegexSyntax(bool useRegexSyntax) {
  if (useRegexSyntax == useRegexSyntax_) return;
  useRegexSyntax_ = useRegexSyntax;
  rehighlight();
}

std::vector<ColoredToken> RegexSyntaxHighlighter::coloredTokens(const QString& text, Syntax syntax, bool useRegexSyntax) {
  // Token ranges are later used as positions in the QString, so this conversion must keep the
  // UTF-16 units one for one.
  const String characters = ui::fromQString(text);
  RegexColoring& coloring = sharedColoring();
  switch (syntax) {
    case Syntax::TextPattern: return coloring.textPattern(characters);
    case Syntax::Find: return coloring.find(characters, useRegexSyntax);
    case Syntax::Replace: return coloring.replace(characters, useRegexSyntax);
    case Syntax::None: break;
  }
  return {};
}

QList<QTextLayout::FormatRange> RegexSyntaxHighlighter::formatRanges(const QString& text, Syntax syntax,
                                                                     bool useRegexSyntax) {
  QList<QTextLayout::FormatRange> ranges;
  for (const ColoredToken& token : coloredTokens(text, syntax, useRegexSyntax)) {
    // One format serves all parts of a token that attachments split.
    const QTextCharFormat format = formatFor(token);
    forEachTextPart(text, token.range, [&](int start, int length) { ranges.append({start, length, format}); });
  }
  return ranges;
}

// Each block is tokenized alone and no state passes to the next, so a group that spans two blocks
// is judged as two separate expressions.
void RegexSyntaxHighlighter::highlightBlock(const QString& text) {
  for (const QTextLayout::FormatRange& range : formatRanges(text, syntax_, useRegexSyntax_)) {
    setFormat(range.start, range.length, range.format);
  }
}

double RegexSyntaxHighlighter::fontSize() { return sharedFonts().size; }

// Replaces the fonts for every highlighter, but formats already set keep the old font until the
// text is highlighted again.
void RegexSyntaxHighlighter::setFontSize(double size) { sharedFonts() = makeFonts(size); }

QFont RegexSyntaxHighlighter::fontForCategory(int category) {
  return category == CategoryText ? sharedFonts().regular : sharedFonts().bold;
}

// Every category of the enum has a colour; only other numbers give nothing, and formatFor then
// uses the label colour.
std::optional<QColor> RegexSyntaxHighlighter::colorForCategory(int category) {
  const QColor white(Qt::white);
  const QColor blue = QColor::fromRgbF(0, 0, 1);
  const QColor red = QColor::fromRgbF(1, 0, 0);
  const QColor green = QColor::fromRgbF(0, 1, 0);
  switch (category) {
    case CategoryText:
    case CategoryString: return labelColor();
    case CategoryToken:
    case CategoryHexValue: return blended(blue, white, 0.3);
    case CategoryCapture:
    case CategoryOperator:
    case CategoryAnchor: return blended(red, white, 0.2);
    case CategoryCharClass:
    case CategoryProperty: return blended(green, blue, 0.3);
    case CategoryName: return QColor::fromRgbF(0, 1, 1);
    case CategoryComment: return QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    case CategoryUserQuote: return blended(blue, white, 0.6);
    case CategoryCountLimits: return blended(QColor::fromRgbF(0.5f, 0, 0.5f), white, 0.3);
    case CategoryVariable: return QColor::fromRgbF(1, 0, 1);
    case CategoryInvalidReplacement: return QColor::fromRgbF(1, 0.5f, 0);
    default: return std::nullopt;
  }
}

}  // namespace qv::editor
