// ScaleDelegateProtocol is what a zoomable scroll view tells when its zoom factor is set: the old and
// the new factor (1.0 is 100 per cent). The scroll view calls it on every set, also when the factor
// did not change.
#pragma once

namespace qv::editor {

class ScaleDelegateProtocol {
 public:
  virtual ~ScaleDelegateProtocol() = default;
  virtual void scaleChanged(double oldScale, double newScale) = 0;
};

}  // namespace qv::editor
