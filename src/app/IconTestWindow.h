// IconTestWindow previews every special-day picture beside the ordinary icon, in a light or a dark
// appearance, for the developers who draw them. Its list is read when the window is made.
#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;
class QTableWidget;

namespace qv::app {

class SpecialDateIcons;

class IconTestWindow : public QWidget {
  Q_OBJECT

 public:
  // REQUIRES: `icons` outlives the window.
  explicit IconTestWindow(const SpecialDateIcons& icons, QWidget* parent = nullptr);

  bool darkMode() const { return darkMode_; }
  const QStringList& specialDatesList() const { return specialDatesList_; }
  const QTableWidget& tableView() const { return *tableView_; }

 public slots:
  void toggleDarkMode();

 private:
  void applyAppearance();
  void loadList(const SpecialDateIcons& icons);

  QPushButton* darkModeButton_;
  QTableWidget* tableView_;
  bool darkMode_ = false;
  QStringList specialDatesList_;
};

}  // namespace qv::app
