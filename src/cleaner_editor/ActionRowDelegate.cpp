/*
 * Sizes and paints the rows of the action list, whose root is drawn here as a heading while
 * actions are shown by widgets from their containers. Sizing never makes a container: it uses the
 * real height if there is one and an estimate otherwise. Painting an action row whose widget is
 * not in place calls showRowsNeeded_, so rows can be made as they come into view. The last two
 * methods fit those widgets to the view's geometry and ownership.
 */
#include "cleaner_editor/ActionRowDelegate.h"

#include <QAbstractItemView>
#include <QTreeView>
#include <QPainter>
#include <cmath>

#include "cleaner_editor/ActionListItemModel.h"
#include "cleaner_editor/ActionRowContainers.h"
#include "cleaner_editor/QVActionContainerView.h"
#include "cleaner_editor/QVObjcActionContainer.h"

namespace qv::cleaner_editor {

ActionRowDelegate::ActionRowDelegate(ActionRowContainers& rows, std::function<void()> showRowsNeeded, QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows), showRowsNeeded_(std::move(showRowsNeeded)) {}

QSize ActionRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QVActionAtom* atom = ActionListItemModel::atomAt(index);
  if (atom == nullptr) return {};
  if (atom->isTopLevelItem()) return {option.rect.width(), QFontMetrics(headingFont(option.font)).height() + 6};
  // This height remains only for an atom whose container could not be made; otherwise one of the
  // branches replaces it.
  double height = MissingRowHeight;
  if (const QVObjcActionContainer* container = rows_.existingContainer(*atom)) {
    height = container->viewHeight();
  } else if (!rows_.cannotMakeContainer(*atom)) {
    height = rows_.estimatedHeight(*atom);
  }
  // Rounds up so that a fractional height isn't cut off: 30.2 becomes 31.
  return {option.rect.width(), static_cast<int>(std::ceil(height))};
}

void ActionRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVActionAtom* atom = ActionListItemModel::atomAt(index);
  if (atom == nullptr) return;
  if (!atom->isTopLevelItem()) {
    // The row's own view draws it, right after this paint of what lies beneath it; a selected
    // one is told to draw its ring then.
    QVObjcActionContainer* container = rows_.existingContainer(*atom);
    const auto* outline = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool shown = container != nullptr && outline != nullptr && outline->indexWidget(index) == &container->containerView();
    // Skipped for atoms known to have no container, since asking for them at each paint would
    // achieve nothing.
    if (!shown && !rows_.cannotMakeContainer(*atom)) showRowsNeeded_();
    if (container != nullptr && option.state.testFlag(QStyle::State_Selected)) {
      QVActionContainerView& view = container->containerView();
      view.setDrawSelected(true);
      // Emphasis follows the keyboard focus of the list, not of the row's own widget.
      view.setEmphasized(option.widget != nullptr && option.widget->hasFocus());
    }
    return;
  }
  painter->save();
  painter->setFont(headingFont(option.font));
  painter->setPen(option.palette.color(QPalette::PlaceholderText));
  painter->drawText(option.rect.adjusted(LeftInset, 0, -RightInset, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString().toUpper());
  painter->restore();
}

QFont ActionRowDelegate::headingFont(const QFont& font) {
  QFont heading = font;
  heading.setPointSizeF(font.pointSizeF() * 0.85);
  heading.setBold(true);
  return heading;
}

void ActionRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
  const auto* outline = qobject_cast<const QTreeView*>(option.widget);
  const int indentation = outline != nullptr ? outline->indentation() : 0;
  // Takes back one level of indentation, so that the root's children line up with its heading.
  // With an indentation of 20, a child's rectangle starts at 20 and its widget at LeftInset; a
  // grandchild's starts at 40 and its widget at 20 + LeftInset.
  editor->setGeometry(option.rect.adjusted(LeftInset - indentation, 0, -RightInset, 0));
}

// The base class would schedule the widget for deletion although its container still owns it, so
// container views are left alone and only other editors are passed on.
void ActionRowDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (qobject_cast<QVActionContainerView*>(editor) != nullptr) return;  // its container deletes it
  QStyledItemDelegate::destroyEditor(editor, index);
}

}  // namespace qv::cleaner_editor
