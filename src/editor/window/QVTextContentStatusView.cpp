/*
 * Lays out a stretching text label, a zoom pop-up and four icon switches in a row and paints the
 * background behind them. It keeps no editor state: the accessors hand out the widgets for others
 * to fill, connect and check.
 */
#include "editor/window/QVTextContentStatusView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "editor/window/BarSwitch.h"
#include "ui_platform/BundledImage.h"

namespace qv::editor {

namespace {

QToolButton* makeSwitch(const QString& image, const QString& label) {
  QToolButton* button = makeBarSwitch(label);
  button->setIcon(ui::bundledImage(image));
  button->setIconSize(QSize(16, 16));
  return button;
}

}  // namespace

QVTextContentStatusView::QVTextContentStatusView(QWidget* parent)
    : QWidget(parent),
      wordCountLabel_(new QLabel),
      scalePopUpButton_(new QComboBox),
      showLineNumbersButton_(makeSwitch(QStringLiteral("status.linenumbers"), tr("Show Line Numbers"))),
      wrapTextButton_(makeSwitch(QStringLiteral("status.wrap"), tr("Wrap Text"))),
      showInvisiblesButton_(makeSwitch(QStringLiteral("status.invisibles"), tr("Show Invisibles"))),
      showStatsButton_(makeSwitch(QStringLiteral("status.stats"), tr("Word Count"))) {
  QFont small = wordCountLabel_->font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  wordCountLabel_->setFont(small);
  wordCountLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  scalePopUpButton_->setFont(small);
  // Choosing a zoom leaves the keyboard focus where it was.
  scalePopUpButton_->setFocusPolicy(Qt::NoFocus);
  scalePopUpButton_->setToolTip(tr("Zoom"));
  scalePopUpButton_->setAccessibleName(tr("Zoom"));

  // The widgets were made without a parent; adding them to this layout makes the bar their owner.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(10, 3, 6, 2);
  layout->setSpacing(2);
  // Stretch 1 gives the label the spare width, which pushes the controls to the right edge.
  layout->addWidget(wordCountLabel_, 1);
  layout->addWidget(scalePopUpButton_);
  layout->addSpacing(6);
  for (QToolButton* button : {showLineNumbersButton_, wrapTextButton_, showInvisiblesButton_, showStatsButton_}) {
    layout->addWidget(button);
  }
}

void QVTextContentStatusView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // Painted after the background, which would cover it otherwise.
  painter.fillRect(QRect(0, 0, width(), 1), palette().color(QPalette::Mid));
}

}  // namespace qv::editor
