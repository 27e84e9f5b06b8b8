// QVTitleView is a QVCoreView filled with the highlight (accent) colour at 75 % opacity, for titles.
#pragma once

#include "ui_platform/QVCoreView.h"

namespace qv::ui {

class QVTitleView : public QVCoreView {
  Q_OBJECT

 public:
  explicit QVTitleView(QWidget* parent = nullptr);
};

}  // namespace qv::ui
