#include "cleaner_editor/ActionListOutlineView.h"

#include <QHeaderView>
#include <QProxyStyle>

namespace qv::cleaner_editor {

namespace {

// The rows draw their own selection ring: the indentation beside a selected row stays unpainted.
class UndecoratedSelectionStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ItemView_ShowDecorationSelected) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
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
