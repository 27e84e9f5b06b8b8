// SpellingChecker checks the spelling of a text edit as the user types: misspelled words get a
// red wavy underline (a display-only format: the text and its undo are untouched), and a
// right-click on one offers the dictionary's guesses above the edit's own context menu. Words come
// from the process-wide spell checker (platform/SpellChecker.h).
//
// Cost: each changed paragraph is checked again when it changes. Main thread only. The checker is
// owned by the text edit's document's highlighting and by the edit; make it with the edit as the
// owner of its life.
#pragma once

#include <QSyntaxHighlighter>
#include <QStringList>

#include "platform/String.h"

class QTextEdit;

namespace qv::editor {

class SpellingChecker : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  // Starts off.
  explicit SpellingChecker(QTextEdit& textEdit);

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // The misspelled word at `position` of the document (its start and length), or an empty range.
  Range misspelledWordAt(int position) const;
  // The guesses for the misspelled word at `position`; none when the word there is spelled right.
  QStringList guessesAt(int position) const;
  // Replaces the misspelled word at `position` by `guess`, as one undoable edit.
  void replaceWord(int position, const QString& guess);

 protected:
  void highlightBlock(const QString& text) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTextEdit& textEdit_;
  bool enabled_ = false;
};

}  // namespace qv::editor
