// TextSubstitutions turns typed straight quotes into curly ones and a typed second hyphen into an em
// dash, as the editor's smart quotes and smart dashes do while the user types, and corrects a
// misspelled word by the spell checker's first guess (platform/SpellChecker.h) when the user types
// the character that ends it. The event filter watches key presses of one text edit; pastes, drops
// and programmatic edits are never changed.
//
// A word ends at typed white space (Return included), punctuation or a symbol other than an
// apostrophe or a hyphen; a word without guesses stays as typed. The correction and the character that
// ended the word make one undo step, so one undo brings back the word as typed.
//
// Quote rules: a quote typed at the start of the text or after white space or an opening bracket, dash or
// quote opens (“ ‘); any other closes (” ’, so "it's" keeps an apostrophe). A hyphen typed right after
// a hyphen replaces both by "—".
//
// Main thread only. The filter is a child of its text edit and lives as long as it.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QTextEdit;

namespace qv::editor {

struct TextSubstitution {
  int replacedBefore = 0;  // characters before the caret that the substitution replaces
  QString text;
};

// The substitution for `typed` after `before` (the text up to the caret), or none when the typed
// character stays as it is.
std::optional<TextSubstitution> smartSubstitution(const QString& before, QChar typed, bool smartQuotes,
                                                  bool smartDashes);

// Which spaces a paste of `pasted` between `before` and `after` (the characters around the
// selection it replaces; a block break or nothing counts as white space) needs so that it stays a
// word of its own: a space wherever a letter or digit of the paste would touch one of the text.
struct SmartPasteSpaces {
  bool before = false;
  bool after = false;
};
SmartPasteSpaces smartPasteSpaces(QChar before, const QString& pasted, QChar after);

class TextSubstitutions : public QObject {
  Q_OBJECT

 public:
  // Installs itself as an event filter on `textEdit`; both switches start off.
  explicit TextSubstitutions(QTextEdit& textEdit);

  bool smartQuotes() const { return smartQuotes_; }
  void setSmartQuotes(bool on) { smartQuotes_ = on; }
  bool smartDashes() const { return smartDashes_; }
  void setSmartDashes(bool on) { smartDashes_ = on; }
  bool correctsSpelling() const { return correctsSpelling_; }
  void setCorrectsSpelling(bool on) { correctsSpelling_ = on; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Replaces the misspelled word that ends at the caret by its first guess.
  void correctWordBeforeCaret();

  QTextEdit& textEdit_;
  bool smartQuotes_ = false;
  bool smartDashes_ = false;
  bool correctsSpelling_ = false;
};

}  // namespace qv::editor
