// Dormant shell views that nothing shows yet: a band of yellow diagonal stripes on a dark ground,
// 14 pixels high, that lets clicks through (for a window under construction), and a beta notice
// ground that is green, or red once the beta has expired. QVCloudKit only names its container.
#pragma once

#include <QString>
#include <QWidget>

namespace qv::app {

class ConstructionTimeView : public QWidget {
  Q_OBJECT
 public:
  explicit ConstructionTimeView(QWidget* parent = nullptr);
  QSize sizeHint() const override;  // any width, 14 high

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class PublicBetaView : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  bool expired() const { return expired_; }
  void setExpired(bool expired);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool expired_ = false;
};

struct QVCloudKit {
  static QString containerIdentifier() { return QStringLiteral("iCloud.com.quorvane"); }
};

}  // namespace qv::app
