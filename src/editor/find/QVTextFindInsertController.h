// QVTextFindInsertController is the insert popover of find and replace fields: the user picks a
// category and an element (a character class, an escape, an anchor, a group, a template variable),
// optionally a count and a capture group, and inserts the element's text into the field being edited.
//
// Its state lives in the members below; the widgets only show and edit it, so tests drive it through
// its slots without showing it. The categories come from QVTextFindInsertData for the field type the
// delegate answers; a replace field (types 1 and 3) never shows the property or count options.
//
// Inserting replaces the selection of the delegate's current field editor: a group item wraps the
// selected text in its tags (count and capture do not apply), any other item inserts its sample
// text. Without a delegate it logs "Insert Character delegate not properly set up. Insert ignored.",
// without a field editor "Could not find current field editor. Insert ignored.", and changes nothing.
//
// Main thread only.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include "editor/find/QVTextFindInsertData.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextEdit;

namespace qv::editor {
class QVTextField;
}

namespace qv::editor {

class QVTextFindInsertDelegate {
 public:
  virtual ~QVTextFindInsertDelegate() = default;
  // 0 find field, 1 replace field, 2 and 3 the find and replace fields of a batch find.
  virtual int64_t findFieldType() const = 0;
  // The field the popover inserts into; nullptr when there is none.
  virtual QTextEdit* currentFieldEditor() = 0;
  virtual void popoverClosed() = 0;
};

class QVTextFindInsertController : public QFrame {
  Q_OBJECT
 public:
  explicit QVTextFindInsertController(QVTextFindInsertData data = QVTextFindInsertData::load(),
                                      QWidget* parent = nullptr);

  void setDelegate(QVTextFindInsertDelegate* delegate) { delegate_ = delegate; }
  bool isReplaceField() const;
  bool isBatchField() const;
  // The colour the owner paints the target field with while the popover is open.
  static QColor focusedFieldBackgroundColor();

  const QString& selectedCategory() const { return selectedCategory_; }
  const std::vector<String>& activeList() const { return activeList_; }
  int selectedItemIndex() const { return selectedItemIndex_; }
  const CountOptions& countOptions() const { return count_; }
  bool negate() const { return negate_; }
  bool useLongNames() const { return useLongNames_; }
  const QString& sampleText() const { return sampleText_; }
  const Value::Dictionary* currentDefinition() const { return currentDefinition_; }
  bool isPropertyOptionsShown() const;
  bool isCountOptionsShown() const;
  bool isMinimumShown() const;
  bool isMaximumShown() const;
  // Whether the row can be chosen: not a header, not a separator, not named "-".
  bool isRowSelectable(int row) const;

  // Rebuilds the category menu for the delegate's field type and resets the count options (once,
  // minimum 1, maximum 99, no capture); negation and long names keep their values.
  void viewWillAppear();
  // viewWillAppear, then shows the popover beside the right edge of `anchor`.
  void popUp(QWidget& anchor);
  // From now on Ctrl+Space in `field` pops the popover up beside it.
  void attachTo(QVTextField& field);

 public slots:
  void selectWithCategory(const QString& category);
  void chooseItem(int row);
  void setNegate(bool negate);
  void setUseLongNames(bool useLongNames);
  void setCapture(bool capture);
  void setCountType(int countType);
  void setCountMin(int countMin);
  void setCountMax(int countMax);
  void insertCharacters();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void setupCategoryMenu();
  void reloadTable();
  void updateOptionsSettings();
  void updateSampleText();
  String itemAt(int row) const;

  QVTextFindInsertData data_;
  QVTextFindInsertDelegate* delegate_ = nullptr;
  QString selectedCategory_;
  std::vector<String> activeList_;
  int selectedItemIndex_ = 0;
  bool negate_ = false;
  bool useLongNames_ = false;
  CountOptions count_;
  QString sampleText_;
  const Value::Dictionary* currentDefinition_ = nullptr;

  QComboBox* categoryPopup_;
  QWidget* propertyOptions_;
  QCheckBox* negateBox_;
  QCheckBox* longNamesBox_;
  QListWidget* tableView_;
  QWidget* countOptionsView_;
  QComboBox* countTypePopup_;
  QSpinBox* minCountField_;
  QLabel* toLabel_;
  QSpinBox* maxCountField_;
  QCheckBox* captureBox_;
  QLabel* sampleLabel_;
  QPushButton* insertButton_;
};

}  // namespace qv::editor
