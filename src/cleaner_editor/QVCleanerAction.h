// QVCleanerAction is the parameter editor of one action row, and the base of all of them: a view
// whose controls come from the layout it was made with (ParameterLayoutRegistry.h) and are bound
// to the atom's parameters through the row's parameter proxy (ParameterBinder.h).
//
// Life: made with a layout name (CleanerEditorUIFactory.h), given its row as delegate, then
// `loadView` builds and binds the controls once. Until it has a delegate, `atom` is none and
// `parameters` nullptr; `loadView` without a delegate lays the controls out unbound.
//
// The base supplies what every editor shares: the row title (`calculateTitle`), the height
// bookkeeping that lets wrapping fields grow the row, Return in the note field, the pop-up data
// sources, the row's Edit hooks and the result modifiers of conditional atoms.
// Subclasses override the virtual answers. Main thread only.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "cleaner_editor/QVCleanerActionDelegate.h"
#include "engine/CleanerActionUIFactory.h"
#include "platform/String.h"

class QComboBox;
class QTextEdit;

namespace qv::cleaner_editor {

class ParameterBinder;
class ParameterLayoutForm;
class ResultModifiersPresenter;
class WrappingTextField;

// One row of `cleanerArray`.
struct CleanerChoice {
  String token;
  String name;
  friend bool operator==(const CleanerChoice&, const CleanerChoice&) = default;
};

class QVCleanerAction : public QWidget, public CleanerActionEditor {
  Q_OBJECT
 public:
  explicit QVCleanerAction(String nibName, QWidget* parent = nullptr);
  ~QVCleanerAction() override;

  const String& nibName() const { return nibName_; }
  QVCleanerActionDelegate* delegate() const { return delegate_; }
  // REQUIRES: `delegate` outlives the editor (the row owns both).
  void setDelegate(QVCleanerActionDelegate* delegate) { delegate_ = delegate; }
  ActionAtomPtr atom() const;
  QVXParameterProxy* parameters() const;

  // Builds the layout `nibName` (the "action-missing" one when no such layout exists), binds it,
  // and records the heights. Runs once; later calls do nothing.
  void loadView();
  bool isViewLoaded() const { return loaded_; }

  // Row hooks the container reads.
  virtual bool allowTitleCustomization() const { return true; }
  virtual std::optional<String> altTitleParameterKey() const { return std::nullopt; }
  virtual bool fullWidthParameters() const { return false; }
  virtual std::optional<String> editButtonTitle() const { return std::nullopt; }
  virtual bool shouldShowEdit() const { return false; }
  // The base logs a warning and changes nothing.
  virtual void editAction();
  // Told by the container when "find" or "text" changed; nothing in the base.
  virtual void updatedTextContents() {}
  // The identifier's custom title, filled ("%@") with the client's name for the value of
  // `altTitleParameterKey` when that value is a non-empty string; else the format unchanged.
  virtual String calculateTitle() const;

  // The content area of the editor's window inset by 10 on every side; a 400×300 area when the
  // editor is not in a window.
  QRect editorFrame() const;

  // Pop-up data sources.
  static std::vector<CleanerChoice> cleanerArray();
  static std::vector<String> workflowList();
  std::vector<QVActionListItem> userListArray() const;
  std::vector<QVListInfoItem> macroArray() const;
  virtual void updatedUserListArray();
  virtual void updatedMacroArray() { emit dataSourceChanged(QStringLiteral("macroArray")); }
  void updatedLibrary() { emit dataSourceChanged(QStringLiteral("cleanerArray")); }
  // Refills `popupButton` with the names of `userListArray` (each storing its name, "None" the
  // empty name), keeping the bound choice.
  virtual void menuNeedsUpdate();

  // Height bookkeeping (live sizes; nothing is written into the atom).
  double height();  // updateHeight, recorded as lastHeight
  virtual double updateHeight();
  bool heightChanged() const { return heightChanged_; }
  void clearHeightChanged() { heightChanged_ = false; }
  // Whether the wrapped fields' heights moved by a point or more since the last check.
  bool didHeightChange();
  bool autoSizing() const { return autoSizing_; }
  double naturalHeight() const { return naturalHeight_; }
  double basicHeight() const { return basicHeight_; }

  // The result modifiers (button title, popover) of the atom, made by `loadView` when there is an
  // atom; its popover exists only for a conditional atom. nullptr before that.
  ResultModifiersPresenter* resultModifiers() const { return resultModifiers_; }

  // Outlets the layouts set.
  WrappingTextField* editField1() const { return editField1_; }
  void setEditField1(WrappingTextField* field) { editField1_ = field; }
  QComboBox* popupButton() const { return popupButton_; }
  void setPopupButton(QComboBox* button) { popupButton_ = button; }
  // A wrapping field whose height counts towards the editor's (the layouts add them): its size
  // hint's height is that of its text wrapped to its width (WrappingTextField, QVTextField).
  void addTextField(QTextEdit* field);
  const std::vector<QTextEdit*>& textFieldList() const { return textFieldList_; }

 signals:
  // A data source ("userListArray", "macroArray", "cleanerArray") changed; bound pop-ups reload.
  void dataSourceChanged(const QString& source);

 protected:
  // Runs once in `loadView`, after the layout's controls are built and bound and before the
  // heights are measured: subclasses find or add (through `form`) their own controls here.
  virtual void viewDidLoad(ParameterLayoutForm& form) {}
  // The binder of the layout's controls; nullptr before `loadView`.
  ParameterBinder* binder() const { return binder_; }
  void resizeEvent(QResizeEvent* event) override;

 private:
  void controlTextDidChange();
  double textFieldsSum() const;

  String nibName_;
  QVCleanerActionDelegate* delegate_ = nullptr;
  ParameterBinder* binder_ = nullptr;
  std::unique_ptr<QVXParameterProxy> unboundProxy_;  // the controls' proxy while there is no row
  std::vector<QTextEdit*> textFieldList_;
  WrappingTextField* editField1_ = nullptr;
  QComboBox* popupButton_ = nullptr;
  ResultModifiersPresenter* resultModifiers_ = nullptr;
  double lastHeight_ = 0;
  double textFieldsHeight_ = 0;
  double naturalHeight_ = 0;
  double basicHeight_ = 0;
  bool heightChanged_ = false;
  bool autoSizing_ = false;
  bool loaded_ = false;
};

}  // namespace qv::cleaner_editor
