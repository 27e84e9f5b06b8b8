// QVCleanerFindAction is the parameter editor of the find actions ("find", "find.delete",
// "find.assignlinks", "if.match.text"): a find field and, where the action replaces, a replace
// field, both coloured as a regular expression or a literal pattern by the atom's "type"; the
// granularity pop-up of literal patterns or the options button of regular expressions; and three
// popovers: the regular-expression options, the insertion of pattern elements into the field being
// edited, and the recent searches of the find pane.
//
// What callers may rely on:
//  - Every accessor reads and writes the atom's parameters through the row's proxy, so each write
//    reaches the row. Without a row the accessors read nothing and store nothing.
//  - Any change of "type" (from the type control, `setFindType`, a recent search or the outside)
//    recolours both fields, shows the options or the granularity control, asks the row to re-title
//    and emits `isRegularExpressionChanged`; any change of "regex_options" emits
//    `optionsButtonTitleChanged`.
//  - `validCaptureGroupList` is "$0", then for a regular expression "$1" ... "$n" for the n capture
//    groups of the find pattern compiled with no options; a pattern that does not compile has "$0"
//    alone. Layouts with a capture-group pop-up list exactly these, refilled on
//    `updatedTextContents` and on every change of "type".
//  - The list pop-up of "find.assignlinks" reads the row's data lists again whenever it is pressed.
//  - Opening the insert or searches popover while it is shown does nothing; `showOptions` while the
//    options popover is shown closes it. Closing the options popover stores its letters.
//
// The layouts set the outlets (FindParameterLayouts.h). Main thread only.
#pragma once

#include <QColor>
#include <QTextCursor>
#include <optional>
#include <vector>

#include "cleaner_editor/QVCleanerAction.h"
#include "editor/find/QVTextFindInsertController.h"
#include "editor/find/QVTextFindSearchesController.h"

class QAbstractButton;
class QLabel;

namespace qv::editor {
class QVTextField;
}

namespace qv::cleaner_editor {

class QVRegexOptionsController;

class QVCleanerFindAction : public QVCleanerAction,
                            public editor::QVTextFindInsertDelegate,
                            public editor::QVTextFindSearchesDelegate {
  Q_OBJECT
 public:
  explicit QVCleanerFindAction(String nibName, QWidget* parent = nullptr);
  ~QVCleanerFindAction() override;

  // The catalogue title of the identifier; for a regular expression the title of identifier +
  // ".regex" instead, when the string table has one.
  String calculateTitle() const override;
  // The row's "find" changed: the capture groups are listed again.
  void updatedTextContents() override;

  // The parameter as an integer, 0 when missing; stored as a number.
  int64_t paramInteger(StringView key) const;
  void setParamInteger(int64_t value, StringView key);

  // What the fields show; the find pattern with its tokens written as their expressions.
  String findString() const;
  void setFindString(const String& text);
  void setReplaceString(const String& text);

  // "type" 1.
  virtual bool isRegularExpression() const { return findType() == 1; }
  int64_t findType() const { return paramInteger(u"type"); }
  void setFindType(int64_t type) { setParamInteger(type, u"type"); }
  // "match_case" not 0; `ignoreCase` is its negation.
  bool matchCase() const { return paramInteger(u"match_case") != 0; }
  void setMatchCase(bool matchCase);
  bool ignoreCase() const { return !matchCase(); }
  void setIgnoreCase(bool ignoreCase) { setMatchCase(!ignoreCase); }
  int64_t granularity() const { return paramInteger(u"granularity"); }
  void setGranularity(int64_t granularity) { setParamInteger(granularity, u"granularity"); }
  // "regex_options", "" when missing or not a text.
  String regexOptions() const;
  void setRegexOptions(const String& letters);
  // `regexOptions`, or the localized "None" when that is empty.
  QString optionsButtonTitle() const;
  std::vector<String> validCaptureGroupList() const;
  QWidget* parentWindow() const;

  // Outlets.
  editor::QVTextField* findField() const { return findField_; }
  void setFindField(editor::QVTextField* field) { findField_ = field; }
  // nullptr in layouts without a replace field.
  editor::QVTextField* replaceField() const { return replaceField_; }
  void setReplaceField(editor::QVTextField* field) { replaceField_ = field; }
  QAbstractButton* searchButton() const { return searchButton_; }
  void setSearchButton(QAbstractButton* button) { searchButton_ = button; }
  // The options button's row label, found in the layout; nullptr when the button has none.
  QLabel* optionsLabel() const;
  QAbstractButton* optionsButton() const { return optionsButton_; }
  void setOptionsButton(QAbstractButton* button) { optionsButton_ = button; }
  QWidget* granularityButton() const { return granularityButton_; }
  void setGranularityButton(QWidget* button) { granularityButton_ = button; }
  // The pop-up bound to "capture_group", filled from `validCaptureGroupList`.
  QComboBox* captureGroupButton() const { return captureGroupButton_; }
  void setCaptureGroupButton(QComboBox* button) { captureGroupButton_ = button; }

  // The popovers, each made when it is first asked for: most rows never open one, and they cost
  // more to build than the rest of the editor.
  QVRegexOptionsController& optionsController();
  editor::QVTextFindInsertController& insertTextController();
  editor::QVTextFindSearchesController& searchController();

  // The insert popover's questions. The field type carries QVTextFindInsertData::LiteralField
  // while "type" is not a regular expression, so a literal pattern is offered its escapes only.
  int64_t findFieldType() const override;
  bool isReplaceField() const { return replaceFieldEditor_; }
  // The target field; when it is not being edited it takes the focus, with the selection it had when
  // the popover opened or else the insertion point at its end.
  QTextEdit* currentFieldEditor() override;
  void popoverClosed() override;
  // A recent search: its texts, granularity, case, options and type; the popover closes and the
  // row re-measures. The replacement is taken only when the layout has a replace field.
  void applyTextParams(const editor::QVTextFindParams& params) override;

 public slots:
  // Shows the controls of the current type and sets the fields' syntax.
  void changedFindType();
  void showOptions(QWidget* sender);
  void dismissViewController(QVRegexOptionsController* controller);
  // Opens the insert popover on the replace field when it is being edited, else on the find field.
  void insertSpecialTextChars();
  void showSearches(QWidget* sender);

 signals:
  void isRegularExpressionChanged(bool regularExpression);
  void optionsButtonTitleChanged(const QString& title);
  void validCaptureGroupListChanged();

 protected:
  void viewDidLoad(ParameterLayoutForm& form) override;
  // Refills the list pop-up (`popupButton`) from the row's data lists each time it is pressed.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void typeChangedNotification();
  void reloadCaptureGroups();
  void setParameter(Value value, StringView key);
  editor::QVTextField* targetField() const;

  editor::QVTextField* findField_ = nullptr;
  editor::QVTextField* replaceField_ = nullptr;
  QAbstractButton* searchButton_ = nullptr;
  QAbstractButton* optionsButton_ = nullptr;
  QWidget* granularityButton_ = nullptr;
  QComboBox* captureGroupButton_ = nullptr;

  QVRegexOptionsController* optionsController_ = nullptr;
  editor::QVTextFindInsertController* insertTextController_ = nullptr;
  editor::QVTextFindSearchesController* searchController_ = nullptr;
  std::optional<size_t> observer_;

  bool replaceFieldEditor_ = false;
  std::optional<QTextCursor> insertSelection_;  // none when the target was not being edited
  QColor fieldBackground_;
};

}  // namespace qv::cleaner_editor
