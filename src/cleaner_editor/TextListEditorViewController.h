// TextListEditorViewController is the sheet that edits a list action's data list as text: one line
// per row, the row's columns up to its last non-empty one joined by TAB, a section as
// "__group<TAB>title". Done parses the text back into the list and writes the list and its name
// into the atom ("batchlist" and "list_name"); Cancel leaves the atom as it was and `listName()`
// back at `startListName()`.
//
// The find bar (Ctrl+F, or showFind) searches as the user types, from the start of the text;
// Return finds the next occurrence, wrapping at the end.
//
// Without an atom the sheet shows an empty list and Done only closes it. A "batchlist" that is not a
// dictionary gives an empty list. The list's number of columns is kept as it was read.
// Main thread only.
#pragma once

#include <QDialog>

#include "engine/CCBatchList.h"
#include "engine/QVActionAtom.h"
#include "platform/String.h"

class QLineEdit;

namespace qv::editor {
class QVCoreTextView;
}

namespace qv::cleaner_editor {

class TextListEditorViewController : public QDialog {
  Q_OBJECT
 public:
  // A window-modal sheet over `parent` (when given) editing `atom`.
  TextListEditorViewController(ActionAtomPtr atom, String startListName, QWidget* parent = nullptr);

  const String& startListName() const { return startListName_; }
  String listName() const;
  void setListName(const String& name);
  const CCBatchList& batchList() const { return batchList_; }
  editor::QVCoreTextView& textView() const { return *textView_; }
  QLineEdit& findField() const { return *findField_; }

  // The text of `list` in the editor's form, and the rows of such a text (empty lines skipped, at
  // most four fields a line); text made by `text` parses back into the same rows.
  static String text(const CCBatchList& list);
  static std::vector<CCListItem> rows(StringView text);

 public slots:
  void showFind();
  // Selects the next occurrence of the find field's text after the selection, wrapping at the end;
  // answers whether one was found.
  bool findNext();
  void finishEditing();
  void cancelEditing();

 private:
  ActionAtomPtr atom_;
  String startListName_;
  CCBatchList batchList_;
  QLineEdit* nameField_ = nullptr;
  QLineEdit* findField_ = nullptr;
  editor::QVCoreTextView* textView_ = nullptr;
};

// The word that list pop-ups show for the stored "no list" value "#none": the main string table's
// "Nein". Every other value passes unchanged, both ways.
class QVUserListTransformer {
 public:
  static String transformedValue(const String& value);
  static String reverseTransformedValue(const String& value);
};

}  // namespace qv::cleaner_editor
