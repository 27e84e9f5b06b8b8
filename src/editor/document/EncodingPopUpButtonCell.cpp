/*
 * Copies the manager's rows into a combo box and treats the last one as a command instead of a
 * choice. `setup` rebuilds all rows, and a change of the shared list leads back to it with the
 * current selection. `lastIndex_` remembers the row to return to when the command row is chosen,
 * so code that selects a row must go through `selectItemAtIndex` to keep it right.
 */
#include "editor/document/EncodingPopUpButtonCell.h"

#include "editor/document/EncodingManager.h"
#include "editor/document/SelectEncodingsPanel.h"
#include "platform/TextEncodings.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

using platform::TextEncodings;

EncodingPopUpButtonCell::EncodingPopUpButtonCell(QWidget* parent)
    : QComboBox(parent),
      listChanged_(platform::NotificationCenter::defaultCenter(), String(kEncodingsListChangedNotification)),
      customize_([] { SelectEncodingsPanel::showPanel(); }) {
  connect(&listChanged_, &ui::NotificationSignal::posted, this, [this] { encodingsListChanged(); });
  // `activated` is emitted for the user's choices only, so `setCurrentIndex` calls in this class
  // do not reach `indexChosen`.
  connect(this, qOverload<int>(&QComboBox::activated), this, &EncodingPopUpButtonCell::indexChosen);
  setup(TextEncodings::NoEncoding, false);
}

void EncodingPopUpButtonCell::setup(uint32_t encoding, bool withDefaultEntry) {
  const EncodingPopUpContents contents = EncodingManager::sharedInstance().popUpContents(encoding, withDefaultEntry);
  // Clearing and refilling pass through other current rows; listeners hear neither these nor the
  // final selection.
  const QSignalBlocker blocker(this);
  clear();
  for (const EncodingPopUpItem& item : contents.items) {
    switch (item.kind) {
      case EncodingPopUpItem::Kind::Separator:
        insertSeparator(count());
        break;
      case EncodingPopUpItem::Kind::Customize:
        addItem(ui::toQString(item.title));
        break;
      case EncodingPopUpItem::Kind::Automatic:
      case EncodingPopUpItem::Kind::Encoding:
        addItem(ui::toQString(item.title), QVariant::fromValue<quint32>(item.encoding));
        setItemData(count() - 1, item.tag, EncodingTagRole);
        break;
    }
  }
  // Stays -1 when the customise row is the only one, since `selectItemAtIndex` refuses it.
  lastIndex_ = -1;
  selectItemAtIndex(contents.selectedIndex);
}

void EncodingPopUpButtonCell::offerEncoding(uint32_t encoding) {
  int index = findData(QVariant::fromValue<quint32>(encoding));
  if (index < 0) {
    const platform::TextEncoding* known = TextEncodings::withNumber(encoding);
    if (known == nullptr) return;
    // Covers the insertion only; the selection after this block can emit again.
    const QSignalBlocker blocker(this);
    index = hasDefaultEntry() ? 1 : 0;
    insertItem(index, QString::fromUtf8(known->name.data(), static_cast<qsizetype>(known->name.size())),
               QVariant::fromValue<quint32>(encoding));
    setItemData(index, 0, EncodingTagRole);
  }
  selectItemAtIndex(index);
}

uint32_t EncodingPopUpButtonCell::selectedEncoding() const {
  const QVariant data = currentData();
  return data.isValid() ? data.value<quint32>() : TextEncodings::NoEncoding;
}

bool EncodingPopUpButtonCell::hasDefaultEntry() const {
  return count() > 0 && itemData(0, EncodingTagRole).toInt() == -1;
}

void EncodingPopUpButtonCell::selectItemAtIndex(int index) {
  // With five rows, 3 is the highest index accepted; 4 is the customise row.
  if (index < 0 || index + 2 > count()) return;
  setCurrentIndex(index);
  lastIndex_ = index;
}

// Both arguments are read from the old rows before `setup` clears them.
void EncodingPopUpButtonCell::encodingsListChanged() { setup(selectedEncoding(), hasDefaultEntry()); }

void EncodingPopUpButtonCell::indexChosen(int index) {
  if (index == count() - 1) {
    const QSignalBlocker blocker(this);
    // Restored before the handler runs, because a list change made there refills the pop-up from
    // the current selection.
    setCurrentIndex(lastIndex_);
    if (customize_) customize_();
    return;
  }
  lastIndex_ = index;
}

}  // namespace qv::editor
