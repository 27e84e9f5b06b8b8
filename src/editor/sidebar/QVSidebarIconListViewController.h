// QVSidebarIconListViewController is the sidebar's icon strip: a column of icon buttons, each
// with a tag, of which at most one is selected. Selecting tag 0 selects none.
//
// What callers may rely on:
//  - `changeSelectedTag(tag, allowCollapse)` selects `tag`, or 0 when `allowCollapse` is set and
//    `tag` is already selected; then it emits `iconListViewSelectionChanged`, also when nothing
//    changed. A click on a button does the same with `allowCollapse` set, so a click on the
//    selected icon selects 0.
//  - `selectedTag()` is 0 when no button is selected.
//
// Main thread only.
#pragma once

#include <QWidget>

#include <vector>

class QToolButton;
class QVBoxLayout;

namespace qv::editor {

class QVSidebarIconListViewController : public QWidget {
  Q_OBJECT

 public:
  explicit QVSidebarIconListViewController(QWidget* parent = nullptr);

  // Adds a button showing the bundled image `imageName`, with `accessibilityLabel` as its
  // accessible name and tool tip.
  QToolButton& addButtonWithTag(int tag, const QString& imageName, const QString& accessibilityLabel);
  int selectedTag() const { return selectedTag_; }
  // The button of `tag`, or null.
  QToolButton* buttonWithTag(int tag) const;

 public slots:
  void changeSelectedTag(int tag, bool allowCollapse);

 signals:
  void iconListViewSelectionChanged();

 private:
  QVBoxLayout* layout_;
  std::vector<std::pair<int, QToolButton*>> buttons_;
  int selectedTag_ = 0;
};

}  // namespace qv::editor
