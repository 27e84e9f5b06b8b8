// The protocols of the pages a navigation controller (QVNavigationController) shows, as the
// library window runs them. Every page is run by a coordinator of its own: it makes its page,
// pushes it onto the shared navigation controller and answers for it. The window's top coordinator
// starts one page coordinator per shown item and finishes it before the page is left.
//
// Main thread only.
#pragma once

#include <vector>

#include "platform/String.h"

class QWidget;

namespace qv::ui {

class Coordinator {
 public:
  virtual ~Coordinator() = default;

  // Makes the page and pushes it onto the navigation controller without animation.
  virtual void start() = 0;
  // Called before the page is left and when the window closes or stops being key: editing
  // coordinators write their changes back to the library; the others do nothing.
  virtual void finish() = 0;
  // The text of the toolbar's title item while the page is shown.
  virtual String title() const = 0;
};

// A page coordinator that answers a click on the toolbar's title.
class NavItemTitleClickable {
 public:
  virtual ~NavItemTitleClickable() = default;
  virtual void titleClicked(QWidget* sender) = 0;
};

// A page coordinator that renames its item when the outline renames it in place.
class NavItemRenamable {
 public:
  virtual ~NavItemRenamable() = default;
  virtual void rename(const String& name) = 0;
};

// A page that adds toolbar items of its own to the window's default ones.
class CustomToolbarItems {
 public:
  virtual ~CustomToolbarItems() = default;
  virtual std::vector<String> toolbarItemIdentifiers() const = 0;
};

// A page that answers the toolbar's preview item.
class NavItemPreviewable {
 public:
  virtual ~NavItemPreviewable() = default;
  virtual void preview(QWidget* sender) = 0;
};

}  // namespace qv::ui
