// TextSubstitutions turns typed straight quotes into curly ones and a typed second hyphen into an em
// dash, as the editor's smart quotes and smart dashes do while the user types. The event filter
// watches key presses of one text edit; pastes, drops and programmatic edits are never changed.
//
// Rules: a quote typed at the start of the text or after white space or an opening bracket, dash or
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

class TextSubstitutions : public QObject {
  Q_OBJECT

 public:
  // Installs itself as an event filter on `textEdit`; both switches start off.
  explicit TextSubstitutions(QTextEdit& textEdit);

  bool smartQuotes() const { return smartQuotes_; }
  void setSmartQuotes(bool on) { smartQuotes_ = on; }
  bool smartDashes() const { return smartDashes_; }
  void setSmartDashes(bool on) { smartDashes_ = on; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTextEdit& textEdit_;
  bool smartQuotes_ = false;
  bool smartDashes_ = false;
};

}  // namespace qv::editor
