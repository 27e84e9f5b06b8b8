/*
 * Lays out the encoding pop-up and the check box in a borderless form; the dialog that uses it
 * sets the check box's text and state.
 */
#include "editor/document/OpenSaveAccessoryOwner.h"

#include <QFormLayout>
#include <QLabel>

#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

OpenSaveAccessoryOwner::OpenSaveAccessoryOwner(uint32_t encoding, bool includeDefaultEntry, QWidget* parent)
    : QWidget(parent), popUp_(new EncodingPopUpButtonCell(this)), checkBox_(new QCheckBox(this)) {
  auto* layout = new QFormLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addRow(ui::toQString(platform::localizedString(u"Text encoding:")), popUp_);
  layout->addRow(QString(), checkBox_);
  // Both controls are children of this widget, so Qt deletes them with it.
  popUp_->setup(encoding, includeDefaultEntry);
}

}  // namespace qv::editor
