/*
 * Shows the search history as a popup list and hands the chosen search to the delegate.
 * showRelativeTo fills the list through viewWillAppear before showing it; each entry becomes one
 * row of HTML in the model and keeps the same position in list_. A double click or Return leads to
 * applySearchParams, which uses the current row number to find the entry in list_.
 * SearchRowDelegate measures and draws the HTML, since the default delegate would show its markup
 * as text.
 */
#include "editor/find/QVTextFindSearchesController.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QVBoxLayout>

#include "editor/find/QVTextFindHistory.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

namespace {

constexpr int PopoverWidth = 300;
constexpr int RowHorizontalPadding = 8;

QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

// Paints each row's two lines of rich text, wrapped to the list's width.
class SearchRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (option.state & QStyle::State_Selected) drawSelection(painter, option);
    QTextDocument document;
    document.setHtml(index.data(Qt::DisplayRole).toString());
    // This width must match the one in sizeHint, or lines wrap differently and the row height no
    // longer fits.
    document.setTextWidth(option.rect.width() - 2 * RowHorizontalPadding);
    painter->save();
    // The layout draws from the origin, so the painter is moved to the row; save and restore keep
    // the shift from reaching the next row.
    painter->translate(option.rect.topLeft() + QPoint(RowHorizontalPadding, 0));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = option.palette;
    document.documentLayout()->draw(painter, context);
    painter->restore();
  }

  // The selected row: its bounds inset by 2 pixels, filled with the highlight colour blended
  // toward the base colour and stroked with the highlight colour, so the text keeps its colours.
  static void drawSelection(QPainter* painter, const QStyleOptionViewItem& option) {
    const QColor focus = option.palette.color(QPalette::Highlight);
    const QColor base = option.palette.color(QPalette::Base);
    constexpr double fraction = 0.8;
    // Goes 80% of the way to the base colour: a channel at 0.0 in the highlight and 1.0 in the
    // base becomes 0.8.
    const QColor fill = QColor::fromRgbF(static_cast<float>(focus.redF() + (base.redF() - focus.redF()) * fraction),
                                         static_cast<float>(focus.greenF() + (base.greenF() - focus.greenF()) * fraction),
                                         static_cast<float>(focus.blueF() + (base.blueF() - focus.blueF()) * fraction));
    painter->save();
    painter->setPen(focus);
    painter->setBrush(fill);
    painter->drawRect(QRectF(option.rect).adjusted(2, 2, -2.5, -2.5));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QTextDocument document;
    document.setHtml(index.data(Qt::DisplayRole).toString());
    // When the rectangle has no width, 300 stands in, leaving 300 - 2 * 8 = 284 for the text.
    const int width = option.rect.width() > 0 ? option.rect.width() : PopoverWidth;
    document.setTextWidth(width - 2 * RowHorizontalPadding);
    return {width, static_cast<int>(document.size().height()) + 4};
  }
};

}  // namespace

QVTextFindSearchesController::QVTextFindSearchesController(QVTextFindHistory* history, QWidget* parent)
    : QFrame(parent, Qt::Popup), history_(history), tableView_(new QListView(this)) {
  setObjectName(QStringLiteral("searchController"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(tableView_);
  tableView_->setObjectName(QStringLiteral("MainCell"));
  tableView_->setModel(&model_);
  tableView_->setItemDelegate(new SearchRowDelegate(tableView_));
  tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tableView_->setWordWrap(true);
  // Wrapped rows differ in height, so the view has to ask for each size instead of reusing one.
  tableView_->setUniformItemSizes(false);
  tableView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tableView_->installEventFilter(this);
  // The signal's index is dropped; the slot reads the current row, so mouse and keyboard take the
  // same path.
  connect(tableView_, &QListView::doubleClicked, this, &QVTextFindSearchesController::applySearchParams);
  resize(PopoverWidth, 320);
}

QString QVTextFindSearchesController::attributedStringForSearchInfo(const Value& entry) {
  const QVTextFindParams params(entry);
  const QString label = params.isRegex() ? localized(u"Regex: ") : localized(u"Find: ");
  const QString replacement =
      params.replaceValue.empty()
          ? QStringLiteral("<span style=\"color:%1\">%2</span>")
                .arg(QApplication::palette().color(QPalette::Disabled, QPalette::Text).name(),
                     localized(u"{nothing}").toHtmlEscaped())
          : ui::toQString(params.replaceValue).toHtmlEscaped();
  // One arg call with four texts replaces the placeholders in a single pass, so a "%3" in the
  // user's search text stays literal; chained calls would substitute into it. The replacement is
  // already HTML by now and must not be escaped again.
  return QStringLiteral(
             "<div style=\"font-size:4pt\">&nbsp;</div>"
             "<div style=\"font-size:10pt\"><b>%1</b>%2<br><b>%3</b>%4</div>")
      .arg(label.toHtmlEscaped(), ui::toQString(params.findValue).toHtmlEscaped(),
           localized(u"Replace: ").toHtmlEscaped(), replacement);
}

void QVTextFindSearchesController::viewWillAppear() {
  // Row numbers index list_, so the model and the list are refilled together, in the same order.
  list_ = (history_ ? *history_ : QVTextFindHistory::shared()).itemsArray();
  model_.clear();
  for (const Value& entry : list_) {
    auto* item = new QStandardItem(attributedStringForSearchInfo(entry));
    item->setToolTip(ui::toQString(QVTextFindParams::findValueFromDictionary(entry)));
    model_.appendRow(item);
  }
  // Preselecting the first row lets Return work at once; with an empty history there is no current
  // row and applySearchParams does nothing.
  if (!list_.empty()) tableView_->setCurrentIndex(model_.index(0, 0));
}

void QVTextFindSearchesController::showRelativeTo(QWidget* anchor) {
  viewWillAppear();
  if (anchor) move(anchor->mapToGlobal(QPoint(anchor->width(), 0)));
  show();
  tableView_->setFocus();
}

void QVTextFindSearchesController::applySearchParams() {
  const QModelIndex selected = tableView_->currentIndex();
  if (!selected.isValid() || selected.row() >= static_cast<int>(list_.size())) return;
  const auto params = QVTextFindParams::paramsUsingDictionary(list_[static_cast<size_t>(selected.row())]);
  if (delegate_) delegate_->applyTextParams(params);
}

bool QVTextFindSearchesController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tableView_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      applySearchParams();
      // Returning true consumes the key, so the list does not handle it as well.
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace qv::editor
