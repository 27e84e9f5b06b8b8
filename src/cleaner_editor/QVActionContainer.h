// QVActionContainer is the ordinary action row (QVObjcActionContainer.h): its title takes the
// colour of the action's category (ThemeValue.h), and its action menu offers the comment and
// "Disable" or "Enable", whichever the action is not.
#pragma once

#include "cleaner_editor/QVObjcActionContainer.h"

namespace qv::cleaner_editor {

class QVActionContainer : public QVObjcActionContainer {
  Q_OBJECT

 public:
  using QVObjcActionContainer::QVObjcActionContainer;

 protected:
  std::optional<QColor> colorLookup(ui::Appearance appearance, bool enabled) const override;
  void validateActionMenu() override;
};

}  // namespace qv::cleaner_editor
