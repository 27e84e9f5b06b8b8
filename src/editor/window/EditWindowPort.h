// EditWindowPort is what the text views ask of the editor window that holds them: its main text view
// and its sidebar. The editor window class implements it; the views find it as their window().
#pragma once

namespace qv::editor {

class QVTextView;

class EditWindowPort {
 public:
  // The sidebar's panels.
  static constexpr int findPanel = 2;

  virtual ~EditWindowPort() = default;
  virtual QVTextView* mainTextView() const = 0;
  // Shows one panel of the sidebar (asked of the window's sidebar controller).
  virtual void showSidebarPanel(int panel) = 0;
};

}  // namespace qv::editor
