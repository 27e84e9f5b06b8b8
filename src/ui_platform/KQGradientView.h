// KQGradientView fills itself with a vertical gradient from `startColor` at the bottom to `endColor`
// at the top, with optional one-pixel lines along the top and bottom. Without the gradient it fills
// with `startColor` alone and draws no lines. Options are read when the view paints.
#pragma once

#include <QColor>
#include <QWidget>

namespace qv::ui {

class KQGradientView : public QWidget {
  Q_OBJECT

 public:
  explicit KQGradientView(QWidget* parent = nullptr);

  bool useGradient = true;
  bool topBorder = false;
  bool bottomBorder = true;
  QColor startColor = QColor(0xde, 0xde, 0xde);
  QColor endColor = QColor(0xde, 0xde, 0xde);
  QColor topBorderColor = QColor(0xbb, 0xbb, 0xbb);
  QColor bottomBorderColor = QColor(0xbb, 0xbb, 0xbb);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The same view with a gradient from #DEDEDE to #CECECE.
class KQGradientAltView : public KQGradientView {
  Q_OBJECT

 public:
  explicit KQGradientAltView(QWidget* parent = nullptr);
};

}  // namespace qv::ui
