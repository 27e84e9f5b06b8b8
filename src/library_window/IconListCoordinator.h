// IconListCoordinator makes and tracks a strip of image buttons that chooses the pane of a
// collapsible sidebar: at most one button is on, and clicking the button that is on turns it off
// (tag 0, no pane) so that the sidebar can collapse. Buttons are told apart by their tags.
//
// What callers may rely on:
//  - Every change of the selection, also one that changes nothing, is reported through
//    `iconListSelectionChanged` after the buttons show it.
//  - A tag no button has leaves every button off while `selectedTag` holds it.
//
// Main thread only. The layout must outlive the coordinator.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QBoxLayout;
class QToolButton;

namespace qv::library_window {

class IconListCoordinator : public QObject {
  Q_OBJECT

 public:
  IconListCoordinator(QBoxLayout& stackView, QSize buttonSize, QSize imageSize, QObject* parent = nullptr);

  // A checkable, borderless button showing the bundled image `imageName` as a template in the
  // accent colour, added at the top of the strip.
  void addButton(int tag, const QString& imageName, const QString& accessibilityLabel);
  QToolButton* buttonWithTag(int tag) const;
  void updateButtonState();
  // The tag of the button that is on; 0 for none.
  int selectedTag() const { return selectedTag_; }
  // Makes `tag` the selection; the current tag again with `allowCollapse` makes it 0.
  void changeSelectedTag(int tag, bool allowCollapse);

 signals:
  void iconListSelectionChanged();

 private:
  void buttonSelected(QToolButton* sender);

  QBoxLayout& stackView_;
  QSize buttonSize_;
  QSize imageSize_;
  int selectedTag_ = 0;
  int buttonsAdded_ = 0;
};

}  // namespace qv::library_window
