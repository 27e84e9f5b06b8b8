// CustomBackgroundTableView is a table that can draw an image behind its rows, fixed to the
// visible area, and a message in the middle while it has no rows ("No items").
//
// The message is drawn word-wrapped in a 20-point system font, dark grey, centred in the visible
// area, only when the table has a model whose row count is 0. Main thread only.
#pragma once

#include <QImage>
#include <QTableView>

#include <optional>

namespace qv::ui {

class CustomBackgroundTableView : public QTableView {
  Q_OBJECT

 public:
  explicit CustomBackgroundTableView(QWidget* parent = nullptr);

  const std::optional<QImage>& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(std::optional<QImage> image);
  const std::optional<QString>& tableMessage() const { return tableMessage_; }
  void setTableMessage(std::optional<QString> message);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QImage> backgroundImage_;
  std::optional<QString> tableMessage_;
};

}  // namespace qv::ui
