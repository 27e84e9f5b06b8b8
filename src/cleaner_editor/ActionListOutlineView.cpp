#include "cleaner_editor/ActionListOutlineView.h"

#include <QHeaderView>
#include <QProxyStyle>

namespace qv::cleaner_editor {

namespace {

// The rows draw their own selection ring: the indentation beside a selected row stays unpainted.
// A container row shows and hides its children with its own disclosure button, so the branches
// draw no second one.
class UndecoratedSelectionStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ItemView_ShowDecorationSelected) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_IndicatorBranch) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

}  // namespace

ActionListOutlineView::ActionListOutlineView(QWidget* parent) : ui::QVOutlineView(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(false);  // only the root row is top-level: it shows no triangle
  setUniformRowHeights(false);
  setAnimated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setFrameShape(QFrame::NoFrame);
  header()->setStretchLastSection(true);
  auto* style = new UndecoratedSelectionStyle;
  style->setParent(this);
  setStyle(style);
}

}  // namespace qv::cleaner_editor
