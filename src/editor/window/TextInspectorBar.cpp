/*
 * Keeps a row of formatting controls in step with a text view, in both directions. A user's choice
 * becomes a format holding just the changed property, which is merged into the text; showFormats
 * then reads the text back into the controls. The same reading follows the cursor and format
 * signals of the view. Setting controls from code can emit the signals that edit text, so showing_
 * marks that time and applyCharFormat ignores calls made during it.
 */
#include "editor/window/TextInspectorBar.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>

#include "editor/window/BarSwitch.h"
#include "ui_platform/BundledImage.h"
#include "ui_platform/SPColorWell.h"

namespace qv::editor {

namespace {

const int fontSizes[] = {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72};

// A switch titled with one letter in the style it sets.
QToolButton* makeStyleSwitch(const QString& letter, const QString& label, void (QFont::*style)(bool)) {
  QToolButton* button = makeBarSwitch(label);
  button->setText(letter);
  QFont look = button->font();
  (look.*style)(true);
  button->setFont(look);
  return button;
}

// Qt stores a proportional height in per cent, so 150 gives 1.5. Other kinds of line height,
// including the default single height, count as 1.0.
double lineSpacingOf(const QTextBlockFormat& format) {
  return format.lineHeightType() == QTextBlockFormat::ProportionalHeight ? format.lineHeight() / 100 : 1.0;
}

}  // namespace

const std::vector<double>& TextInspectorBar::lineSpacings() {
  static const std::vector<double> spacings{1.0, 1.15, 1.5, 2.0};
  return spacings;
}

TextInspectorBar::TextInspectorBar(QTextEdit& textView, QWidget* parent)
    : QWidget(parent),
      textView_(textView),
      fontFamily_(new QFontComboBox),
      fontSize_(new QComboBox),
      textColor_(new ui::SPColorWell),
      lineSpacing_(new QComboBox) {
  fontFamily_->setFocusPolicy(Qt::NoFocus);
  fontFamily_->setToolTip(tr("Font"));
  fontFamily_->setMaximumWidth(200);
  fontSize_->setEditable(true);
  fontSize_->lineEdit()->setValidator(new QIntValidator(1, 999, fontSize_));
  for (int size : fontSizes) fontSize_->addItem(QString::number(size));
  fontSize_->setToolTip(tr("Font Size"));
  fontSize_->setMinimumContentsLength(3);
  bold_ = makeStyleSwitch(QStringLiteral("B"), tr("Bold"), &QFont::setBold);
  italic_ = makeStyleSwitch(QStringLiteral("I"), tr("Italic"), &QFont::setItalic);
  underline_ = makeStyleSwitch(QStringLiteral("U"), tr("Underline"), &QFont::setUnderline);
  textColor_->setFixedSize(32, 20);
  textColor_->setToolTip(tr("Text Color"));
  textColor_->setTitle(tr("Text Color"));
  const std::pair<Qt::Alignment, const char*> alignments[] = {{Qt::AlignLeft, "left"},
                                                              {Qt::AlignHCenter, "center"},
                                                              {Qt::AlignRight, "right"},
                                                              {Qt::AlignJustify, "justified"}};
  // The labels run parallel to the alignments above; both must keep the same order and length.
  const QString labels[] = {tr("Align Left"), tr("Center"), tr("Align Right"), tr("Justify")};
  for (size_t i = 0; i < std::size(alignments); ++i) {
    QToolButton* button = makeBarSwitch(labels[i]);
    button->setIcon(ui::bundledImage(QStringLiteral("inspector.align.") + QLatin1String(alignments[i].second)));
    // Auto-exclusive buttons exclude each other only under a common parent, which the layout gives
    // them below. Checking one then unchecks the previous one.
    button->setAutoExclusive(true);
    alignments_.emplace_back(alignments[i].first, button);
  }
  // The text is only for show; the exact number travels as item data. Two decimals are used for
  // 1.15 alone, giving 1.0, 1.15, 1.5 and 2.0.
  for (double spacing : lineSpacings()) lineSpacing_->addItem(QString::number(spacing, 'f', spacing == 1.15 ? 2 : 1), spacing);
  lineSpacing_->setFocusPolicy(Qt::NoFocus);
  lineSpacing_->setToolTip(tr("Line Spacing"));

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(4);
  layout->addWidget(fontFamily_);
  layout->addWidget(fontSize_);
  layout->addSpacing(8);
  for (QToolButton* button : {bold_, italic_, underline_}) layout->addWidget(button);
  layout->addWidget(textColor_);
  layout->addSpacing(8);
  for (const auto& entry : alignments_) layout->addWidget(entry.second);
  layout->addSpacing(8);
  layout->addWidget(lineSpacing_);
  layout->addStretch(1);

  connect(fontFamily_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
    QTextCharFormat format;
    format.setFontFamilies({font.family()});
    applyCharFormat(format);
  });
  connect(fontSize_, &QComboBox::textActivated, this, [this](const QString& text) {
    bool ok = false;
    const int size = text.toInt(&ok);
    // Text that is no positive number changes nothing, and the field goes back to the size at the
    // cursor.
    if (!ok || size <= 0) return showFormats();
    QTextCharFormat format;
    format.setFontPointSize(size);
    applyCharFormat(format);
  });
  connect(bold_, &QToolButton::toggled, this, [this](bool on) {
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    applyCharFormat(format);
  });
  connect(italic_, &QToolButton::toggled, this, [this](bool on) {
    QTextCharFormat format;
    format.setFontItalic(on);
    applyCharFormat(format);
  });
  connect(underline_, &QToolButton::toggled, this, [this](bool on) {
    QTextCharFormat format;
    format.setFontUnderline(on);
    applyCharFormat(format);
  });
  connect(textColor_, &ui::SPColorWell::colorChanged, this, [this](ui::SPColorWell* well) {
    QTextCharFormat format;
    format.setForeground(well->color());
    applyCharFormat(format);
  });
  for (const auto& [alignment, button] : alignments_) {
    // clicked comes only from the user, while toggled would also fire when showFormats checks a
    // button. This is why applyAlignment needs no showing_ test; activated on the line spacing
    // list works the same way.
    connect(button, &QToolButton::clicked, this, [this, alignment = alignment] { applyAlignment(alignment); });
  }
  connect(lineSpacing_, &QComboBox::activated, this,
          [this](int index) { applyLineSpacing(lineSpacing_->itemData(index).toDouble()); });
  connect(&textView_, &QTextEdit::currentCharFormatChanged, this, &TextInspectorBar::showFormats);
  // Both signals are needed: moving to a paragraph with the same character format but another
  // alignment or spacing changes the position without changing the character format.
  connect(&textView_, &QTextEdit::cursorPositionChanged, this, &TextInspectorBar::showFormats);
  showFormats();
}

QToolButton& TextInspectorBar::alignmentButton(Qt::Alignment alignment) const {
  for (const auto& entry : alignments_) {
    if (entry.first == alignment) return *entry.second;
  }
  // An alignment without a button falls back to the first one, left.
  return *alignments_.front().second;
}

void TextInspectorBar::showFormats() {
  // Without this mark, setCurrentFont below could emit currentFontChanged and write the family at
  // the cursor over a whole selection of mixed fonts, merely because the selection moved.
  showing_ = true;
  const QTextCharFormat format = textView_.currentCharFormat();
  const QFont font = format.font();
  fontFamily_->setCurrentFont(font);
  // A format that sets no point size reports 0, and the size then comes from its font. Fractions
  // are rounded for display only: 11.5 shows as 12 while the text stays at 11.5, since setEditText
  // does not emit textActivated.
  const double points = format.fontPointSize() > 0 ? format.fontPointSize() : font.pointSizeF();
  fontSize_->setEditText(QString::number(std::lround(points)));
  bold_->setChecked(font.bold());
  italic_->setChecked(font.italic());
  underline_->setChecked(font.underline());
  // Text without a colour of its own is drawn in the palette's text colour, so the well shows that
  // one.
  textColor_->setColor(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                        : textView_.palette().color(QPalette::Text));
  const QTextBlockFormat block = textView_.textCursor().blockFormat();
  // The mask drops the vertical bits, which would defeat the exact comparisons below. What is not
  // justified, centred or right counts as left.
  const Qt::Alignment horizontal = block.alignment() & Qt::AlignHorizontal_Mask;
  alignmentButton(horizontal == Qt::AlignJustify || horizontal == Qt::AlignHCenter || horizontal == Qt::AlignRight
                      ? horizontal
                      : Qt::AlignLeft)
      .setChecked(true);
  const double spacing = lineSpacingOf(block);
  int index = -1;
  for (int i = 0; i < lineSpacing_->count(); ++i) {
    // Spacings pass through per cent and back, so 1.15 may return with a tiny rounding error. The
    // tolerance absorbs it and is far below the smallest gap in the list, 0.15, so at most one
    // entry matches. With none, say at 1.3, the index stays -1 and the box shows no choice.
    if (std::abs(lineSpacing_->itemData(i).toDouble() - spacing) < 0.005) index = i;
  }
  lineSpacing_->setCurrentIndex(index);
  showing_ = false;
}

void TextInspectorBar::applyCharFormat(const QTextCharFormat& format) {
  if (showing_) return;
  // The merge leaves properties absent from the format alone, so making a selection bold keeps its
  // mixed fonts and colours. In a read-only view nothing is merged, and the call after it sets the
  // control back to what the text has.
  if (!textView_.isReadOnly()) textView_.mergeCurrentCharFormat(format);
  showFormats();
}

void TextInspectorBar::applyAlignment(Qt::Alignment alignment) {
  if (!textView_.isReadOnly()) textView_.setAlignment(alignment);
  showFormats();
}

void TextInspectorBar::applyLineSpacing(double multiple) {
  if (!textView_.isReadOnly()) {
    QTextBlockFormat format;
    format.setLineHeight(multiple * 100, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor = textView_.textCursor();
    // The cursor is a copy but edits the same document, so it need not be set back on the view.
    // The merge reaches each paragraph the selection touches, or the cursor's own without a
    // selection; a multiple of 1.5 is stored as 150.
    cursor.mergeBlockFormat(format);
  }
  showFormats();
}

}  // namespace qv::editor
