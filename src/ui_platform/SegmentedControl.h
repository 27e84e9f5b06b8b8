// SegmentedControl is a row of joined, mutually exclusive segments, one of them always selected,
// like the platform's segmented control in "select one" mode.
//
// Main thread only.
#pragma once

#include <QButtonGroup>
#include <QStringList>
#include <QWidget>

namespace qv::ui {

class SegmentedControl : public QWidget {
  Q_OBJECT
 public:
  // One segment per label, the first selected. REQUIRES: `labels` is not empty.
  explicit SegmentedControl(const QStringList& labels, QWidget* parent = nullptr);

  int selectedSegment() const;
  int segmentCount() const;
  // Selects `segment` without emitting `selectionChanged`; an index outside the segments is ignored.
  void setSelectedSegment(int segment);

 signals:
  // The user chose another segment.
  void selectionChanged(int segment);

 private:
  QButtonGroup buttons_;
};

}  // namespace qv::ui
