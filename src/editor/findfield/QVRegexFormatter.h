// QVRegexFormatter shows stored regular expressions coloured in item views (the lists of find
// actions): it paints an item's display text as RegexSyntaxHighlighter colours a regular
// expression, and edits it as plain text. The value it reads and writes is the string itself, so
// editing never fails and never changes what is stored.
#pragma once

#include <QStyledItemDelegate>
#include <QTextLayout>
#include <optional>

namespace qv::editor {

class QVRegexFormatter : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The value when it is a string; nothing for any other value.
  static std::optional<QString> stringForObjectValue(const QVariant& value);
  // The formats that show the value coloured as a regular expression; none for a value that is no
  // string.
  static QList<QTextLayout::FormatRange> formatRangesForObjectValue(const QVariant& value);

  // Selected rows show the pattern in the selection's text colour, so that it stays readable.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qv::editor
