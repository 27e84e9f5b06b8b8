/*
 * Rewrites text around the caret just before a typed character goes in. The filter first corrects
 * the word which that character ends, then asks smartSubstitution about the character itself. With
 * an answer it inserts the replacement and consumes the key; otherwise the edit types the
 * character as usual. The free functions only look at characters and touch no document.
 */
#include "editor/textview/TextSubstitutions.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/SpellChecker.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

namespace {

bool opensQuote(const QString& before) {
  if (before.isEmpty()) return true;
  const QChar previous = before.back();
  return previous.isSpace() || QStringLiteral("([{<\u2014\u2013\u201C\u2018").contains(previous);
}

// Apostrophes and hyphens belong to the word, so typing one does not set off a correction.
bool continuesWord(QChar character) {
  return character.isLetterOrNumber() || character.isMark() || character == u'\'' || character == u'\u2019' ||
         character == u'-';
}

// White space (Return's "\r" too), punctuation or a symbol; never the text of a key such as Backspace.
bool endsWord(QChar typed) {
  return (typed.isSpace() || typed.isPunct() || typed.isSymbol()) && !continuesWord(typed);
}

bool isWordCharacter(QChar character) { return character.isLetterOrNumber(); }

// How far back a word before the caret is looked for: longer words are never checked.
constexpr int longestWord = static_cast<int>(platform::SpellChecker::kMaxWordLength);

}  // namespace

SmartPasteSpaces smartPasteSpaces(QChar before, const QString& pasted, QChar after) {
  if (pasted.isEmpty()) return {};
  // Pasting "cat" between "a" and "." asks for a space before it but none after.
  return {isWordCharacter(before) && isWordCharacter(pasted.front()),
          isWordCharacter(after) && isWordCharacter(pasted.back())};
}

std::optional<TextSubstitution> smartSubstitution(const QString& before, QChar typed, bool smartQuotes,
                                                  bool smartDashes) {
  if (smartQuotes && typed == u'"') return TextSubstitution{0, opensQuote(before) ? QStringLiteral("\u201C") : QStringLiteral("\u201D")};
  if (smartQuotes && typed == u'\'') return TextSubstitution{0, opensQuote(before) ? QStringLiteral("\u2018") : QStringLiteral("\u2019")};
  // After "a-" a second hyphen replaces the one before the caret, giving "a—". A third stays a
  // hyphen, since the text now ends in a dash.
  if (smartDashes && typed == u'-' && before.endsWith(u'-')) return TextSubstitution{1, QStringLiteral("\u2014")};
  return std::nullopt;
}

TextSubstitutions::TextSubstitutions(QTextEdit& textEdit) : QObject(&textEdit), textEdit_(textEdit) {
  textEdit_.installEventFilter(this);
}

bool TextSubstitutions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || textEdit_.isReadOnly()) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  // Typing over a selection replaces it, which is left to the edit.
  if (textEdit_.textCursor().hasSelection()) return false;
  if (correctsSpelling_ && endsWord(key->text().front())) correctWordBeforeCaret();
  // Read only now, because the correction may have changed both the text and the caret.
  QTextCursor cursor = textEdit_.textCursor();
  const QString before = cursor.block().text().left(cursor.positionInBlock());
  const std::optional<TextSubstitution> substitution =
      smartSubstitution(before, key->text().front(), smartQuotes_, smartDashes_);
  if (!substitution) return false;
  cursor.beginEditBlock();
  // For quotes the count is 0, so nothing is selected and the text is simply inserted.
  cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, substitution->replacedBefore);
  cursor.insertText(substitution->text);
  cursor.endEditBlock();
  textEdit_.setTextCursor(cursor);
  return true;
}

void TextSubstitutions::correctWordBeforeCaret() {
  const QTextCursor caret = textEdit_.textCursor();
  const QString before = caret.block().text().left(caret.positionInBlock());
  // The walk back may take one character more than longestWord, which lets the size check below
  // tell a word that is too long from one of exactly the longest length.
  qsizetype start = before.size();
  while (start > 0 && before.size() - start <= longestWord && continuesWord(before[start - 1])) --start;
  const QString word = before.mid(start);
  if (word.isEmpty() || word.size() > longestWord) return;
  const auto& checker = platform::SpellChecker::shared();
  const std::vector<Range> misspelled = checker->misspelledWordRanges(ui::fromQString(word));
  // Only a misspelling that reaches the caret is corrected. In "teh-cat" a range of 0 to 3 ends
  // before the word's size of 7, so the text stays; in "cat-teh" a range of 4 to 7 qualifies, and
  // only that part is replaced.
  if (misspelled.empty() || misspelled.back().location + misspelled.back().length != word.size()) return;
  const Range last = misspelled.back();
  const std::vector<String> guesses = checker->guesses(ui::fromQString(word.mid(last.location, last.length)));
  if (guesses.empty()) return;
  QTextCursor cursor = caret;
  cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, static_cast<int>(last.length));
  cursor.insertText(ui::toQString(guesses.front()));
  // Puts the caret behind the inserted guess, where the typed character then goes.
  textEdit_.setTextCursor(cursor);
}

}  // namespace qv::editor
