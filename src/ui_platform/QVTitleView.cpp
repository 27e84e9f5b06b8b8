/*
 * The fill colour is taken from the palette once, at construction.
 */
#include "ui_platform/QVTitleView.h"

#include <QPalette>

namespace qv::ui {

QVTitleView::QVTitleView(QWidget* parent) : QVCoreView(parent) {
  QColor accent = palette().color(QPalette::Highlight);
  accent.setAlphaF(0.75f);
  setColor(accent);
}

}  // namespace qv::ui
