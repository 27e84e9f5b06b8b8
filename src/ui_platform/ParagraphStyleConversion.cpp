/*
 * Converts paragraph styles to Qt block formats and back without losing what Qt cannot express.
 * `toQTextBlockFormat` writes the visible settings and attaches the whole style as a property.
 * `fromQTextBlockFormat` returns that copy if the visible settings still match it; otherwise it
 * reads them from the format over the copy, or over a default style when there is none. A new
 * setting in `shownFormat` therefore needs its counterpart in the reading code.
 */
#include "ui_platform/ParagraphStyleConversion.h"

#include <algorithm>

#include <QList>
#include <QTextOption>

#include "ui_platform/CoreMetaTypes.h"

namespace qv::ui {
namespace {

// Qt mirrors plain left and right alignment in right-to-left text; AlignAbsolute keeps them on
// their side, while Natural follows the direction.
Qt::Alignment toQtAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left: return Qt::AlignLeft | Qt::AlignAbsolute;
    case TextAlignment::Center: return Qt::AlignHCenter;
    case TextAlignment::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case TextAlignment::Justified: return Qt::AlignJustify;
    case TextAlignment::Natural: return Qt::AlignLeading;
  }
  return Qt::AlignLeading;
}

TextAlignment fromQtAlignment(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return TextAlignment::Center;
  if (alignment & Qt::AlignJustify) return TextAlignment::Justified;
  if (alignment & Qt::AlignRight) return TextAlignment::Right;  // trailing has no own kind
  // AlignLeft has the same value as AlignLeading, so only the absolute flag tells Left from
  // Natural.
  if ((alignment & Qt::AlignLeft) && (alignment & Qt::AlignAbsolute)) return TextAlignment::Left;
  return TextAlignment::Natural;
}

// Justified and Natural tabs become left tabs, and read back as Left unless the kept style is
// returned.
QTextOption::TabType toQtTabType(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center: return QTextOption::CenterTab;
    case TextAlignment::Right: return QTextOption::RightTab;
    default: return QTextOption::LeftTab;
  }
}

TextAlignment fromQtTabType(QTextOption::TabType type) {
  switch (type) {
    case QTextOption::CenterTab: return TextAlignment::Center;
    case QTextOption::RightTab: return TextAlignment::Right;
    default: return TextAlignment::Left;
  }
}

Qt::LayoutDirection toQtDirection(WritingDirection direction) {
  switch (direction) {
    case WritingDirection::LeftToRight: return Qt::LeftToRight;
    case WritingDirection::RightToLeft: return Qt::RightToLeft;
    case WritingDirection::Natural: return Qt::LayoutDirectionAuto;
  }
  return Qt::LayoutDirectionAuto;
}

WritingDirection fromQtDirection(Qt::LayoutDirection direction) {
  switch (direction) {
    case Qt::LeftToRight: return WritingDirection::LeftToRight;
    case Qt::RightToLeft: return WritingDirection::RightToLeft;
    default: return WritingDirection::Natural;
  }
}

// What Qt shows of `style`, without the kept copy.
QTextBlockFormat shownFormat(const ParagraphStyle& style) {
  QTextBlockFormat format;
  format.setAlignment(toQtAlignment(style.alignment));
  format.setLeftMargin(style.headIndent);
  // Qt's text indent is relative to the left margin: a head indent of 20 with a first line at 0
  // gives -20, a hanging indent.
  format.setTextIndent(style.firstLineHeadIndent - style.headIndent);
  // A tail indent of -12 becomes a right margin of 12. A positive one sets no margin and survives
  // only in the kept copy.
  if (style.tailIndent <= 0) format.setRightMargin(-style.tailIndent);
  format.setTopMargin(style.paragraphSpacingBefore);
  format.setBottomMargin(style.paragraphSpacing);
  // A block has a single line height setting, so the first of these that is set wins: multiple,
  // minimum, then spacing. A multiple of 1.5 is stored as 150 percent.
  if (style.lineHeightMultiple > 0) {
    format.setLineHeight(style.lineHeightMultiple * 100, QTextBlockFormat::ProportionalHeight);
  } else if (style.minimumLineHeight > 0) {
    format.setLineHeight(style.minimumLineHeight, QTextBlockFormat::MinimumHeight);
  } else if (style.lineSpacing != 0) {
    format.setLineHeight(style.lineSpacing, QTextBlockFormat::LineDistanceHeight);
  }
  // Qt measures a block's tab positions from where each line starts, and finds the next stop by
  // walking the list in order; a style measures them from the text's left edge, in any order.
  QList<QTextOption::Tab> tabs;
  for (const TextTab& tab : style.tabStops) {
    // A tab at 100 with a first line indent of 30 is stored at 70.
    tabs.append(QTextOption::Tab(tab.location - style.firstLineHeadIndent, toQtTabType(tab.alignment)));
  }
  std::stable_sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& b) {
    return a.position < b.position;
  });
  format.setTabPositions(tabs);
  format.setLayoutDirection(toQtDirection(style.baseWritingDirection));
  return format;
}

}  // namespace

QTextBlockFormat toQTextBlockFormat(const ParagraphStyle& style) {
  QTextBlockFormat format = shownFormat(style);
  format.setProperty(KeptParagraphStyle, QVariant::fromValue(style));
  return format;
}

ParagraphStyle fromQTextBlockFormat(const QTextBlockFormat& format) {
  ParagraphStyle style;
  const QVariant kept = format.property(KeptParagraphStyle);
  if (kept.canConvert<ParagraphStyle>()) {
    style = kept.value<ParagraphStyle>();
    QTextBlockFormat shown = format;
    // The kept copy must go before comparing, since `shownFormat` never sets it and the formats
    // would always differ.
    shown.clearProperty(KeptParagraphStyle);
    if (shown == shownFormat(style)) return style;
  }
  style.alignment = fromQtAlignment(format.alignment());
  style.headIndent = format.leftMargin();
  style.firstLineHeadIndent = format.leftMargin() + format.textIndent();
  // When no right margin is set, a positive tail indent from the kept style is preserved.
  if (format.hasProperty(QTextFormat::BlockRightMargin) || style.tailIndent <= 0) style.tailIndent = -format.rightMargin();
  style.paragraphSpacingBefore = format.topMargin();
  style.paragraphSpacing = format.bottomMargin();
  // All three are cleared so that a value from the kept style cannot linger beside the one the
  // format uses.
  style.lineHeightMultiple = 0;
  style.minimumLineHeight = 0;
  style.lineSpacing = 0;
  switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: style.lineHeightMultiple = format.lineHeight() / 100; break;
    case QTextBlockFormat::MinimumHeight: style.minimumLineHeight = format.lineHeight(); break;
    case QTextBlockFormat::LineDistanceHeight: style.lineSpacing = format.lineHeight(); break;
    default: break;
  }
  style.tabStops.clear();
  for (const QTextOption::Tab& tab : format.tabPositions()) {
    // Reverses the shift in `shownFormat`, so the first line indent must already be set: 70 with
    // an indent of 30 gives 100.
    style.tabStops.push_back({tab.position + style.firstLineHeadIndent, fromQtTabType(tab.type)});
  }
  style.baseWritingDirection = fromQtDirection(format.layoutDirection());
  return style;
}

}  // namespace qv::ui
