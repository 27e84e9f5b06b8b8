// TitleItemViewController is the library toolbar's title item: the title of the shown page over an
// optional subtitle. The title is a ClickableTextField; a click runs `updateAction` with it. While
// the title is clickable it shows the pointing-hand cursor.
//
// Main thread only.
#pragma once

#include <QLabel>
#include <functional>

namespace qv::library_window {

// A label that reports a click (a press and release of the left button inside it).
class ClickableTextField : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TitleItemViewController : public QWidget {
  Q_OBJECT

 public:
  explicit TitleItemViewController(QWidget* parent = nullptr);

  // A non-empty subtitle is shown below the title, both in smaller type; an empty one is hidden.
  void setTitle(const QString& title, const QString& subtitle);

  bool isTitleClickable() const { return isTitleClickable_; }
  void setTitleClickable(bool clickable);
  void setUpdateAction(std::function<void(ClickableTextField*)> action) { updateAction_ = std::move(action); }

  ClickableTextField* titleTextField() const { return titleTextField_; }
  QLabel* subtitleTextField() const { return subtitleTextField_; }

 public slots:
  void onTitleClick();

 private:
  ClickableTextField* titleTextField_;
  QLabel* subtitleTextField_;
  bool isTitleClickable_ = false;
  std::function<void(ClickableTextField*)> updateAction_;
};

}  // namespace qv::library_window
