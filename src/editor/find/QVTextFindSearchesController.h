// QVTextFindSearchesController is the recent-searches popover beside a find field: the shared
// search history, newest first, two lines per search ("Find: " or "Regex: " and "Replace: "), the
// newest selected when it opens. A double click (or Return) hands the chosen search to the
// delegate, which closes the popover.
#pragma once

#include <QFrame>
#include <QStandardItemModel>

#include "editor/find/QVTextFindParams.h"
#include "platform/Value.h"

class QListView;

namespace qv::editor {

class QVTextFindHistory;

class QVTextFindSearchesDelegate {
 public:
  virtual ~QVTextFindSearchesDelegate() = default;
  virtual void applyTextParams(const QVTextFindParams& params) = 0;
};

class QVTextFindSearchesController : public QFrame {
  Q_OBJECT
 public:
  // Over `history`; null means the shared one.
  explicit QVTextFindSearchesController(QVTextFindHistory* history = nullptr, QWidget* parent = nullptr);

  QVTextFindSearchesDelegate* delegate() const { return delegate_; }
  void setDelegate(QVTextFindSearchesDelegate* delegate) { delegate_ = delegate; }

  // Fills the list from the history, selects the newest, and shows the popover at the right edge
  // of `anchor`.
  void showRelativeTo(QWidget* anchor);
  // Fills the list from the history and selects row 0 (what opening does before it shows).
  void viewWillAppear();

  QListView& tableView() const { return *tableView_; }
  const Value::Array& list() const { return list_; }

  // The rich text of one row, as HTML.
  static QString attributedStringForSearchInfo(const Value& entry);

 public slots:
  // The selected search, to the delegate; nothing without a selection.
  void applySearchParams();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QVTextFindHistory* history_;
  QVTextFindSearchesDelegate* delegate_ = nullptr;
  QListView* tableView_;
  QStandardItemModel model_;
  Value::Array list_;
};

}  // namespace qv::editor
