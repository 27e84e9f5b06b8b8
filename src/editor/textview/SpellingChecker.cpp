/*
 * Underlines misspelled words as Qt highlights each block, and answers a right-click on one with a
 * menu of replacements. No list of misspelled words is kept: each lookup by position asks the
 * shared spell checker about the whole block again. The public methods take document positions,
 * while the checker works with offsets inside one block, so misspelledWordAt converts between the
 * two.
 */
#include "editor/textview/SpellingChecker.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>

#include "platform/SpellChecker.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

namespace {

constexpr int maxGuessesShown = 6;

}  // namespace

SpellingChecker::SpellingChecker(QTextEdit& textEdit) : QSyntaxHighlighter(textEdit.document()), textEdit_(textEdit) {
  // The base constructor makes the document the parent. The edit takes over here, because
  // textEdit_ must stay valid for as long as this object lives.
  setParent(&textEdit);
  textEdit_.viewport()->installEventFilter(this);
}

void SpellingChecker::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Runs highlightBlock on every block. When switched off, that returns before setting a format,
  // which clears the old underlines.
  rehighlight();
}

void SpellingChecker::highlightBlock(const QString& text) {
  if (!enabled_) return;
  QTextCharFormat misspelled;
  misspelled.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  misspelled.setUnderlineColor(Qt::red);
  for (const Range& word : platform::SpellChecker::shared()->misspelledWordRanges(ui::fromQString(text))) {
    setFormat(static_cast<int>(word.location), static_cast<int>(word.length), misspelled);
  }
}

Range SpellingChecker::misspelledWordAt(int position) const {
  if (!enabled_) return {};
  const QTextBlock block = textEdit_.document()->findBlock(position);
  if (!block.isValid()) return {};
  const int inBlock = position - block.position();
  for (const Range& word : platform::SpellChecker::shared()->misspelledWordRanges(ui::fromQString(block.text()))) {
    // Both ends count, so a caret right behind the last letter still finds the word: offset 4 with
    // length 3 matches 4 to 7.
    if (word.location <= inBlock && inBlock <= word.location + word.length) {
      return {word.location + block.position(), word.length};
    }
  }
  return {};
}

QStringList SpellingChecker::guessesAt(int position) const {
  const Range word = misspelledWordAt(position);
  if (word.length == 0) return {};
  const QString text = textEdit_.document()->toRawText().mid(static_cast<int>(word.location), static_cast<int>(word.length));
  QStringList guesses;
  for (const String& guess : platform::SpellChecker::shared()->guesses(ui::fromQString(text))) {
    guesses << ui::toQString(guess);
  }
  return guesses;
}

void SpellingChecker::replaceWord(int position, const QString& guess) {
  const Range word = misspelledWordAt(position);
  if (word.length == 0 || textEdit_.isReadOnly()) return;
  QTextCursor cursor(textEdit_.document());
  cursor.setPosition(static_cast<int>(word.location));
  cursor.setPosition(static_cast<int>(word.location + word.length), QTextCursor::KeepAnchor);
  cursor.insertText(guess);
}

bool SpellingChecker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu || !enabled_) return QSyntaxHighlighter::eventFilter(watched, event);
  const auto* request = static_cast<QContextMenuEvent*>(event);
  const int position = textEdit_.cursorForPosition(request->pos()).position();
  const QStringList guesses = guessesAt(position);
  // An empty guess list can mean a correct word or one without guesses, so the word is looked up
  // again. A correct word leaves the event to the edit's own menu.
  if (misspelledWordAt(position).length == 0) return false;
  QMenu* menu = textEdit_.createStandardContextMenu(request->pos());
  QAction* first = menu->actions().value(0);
  if (guesses.isEmpty()) {
    QAction* none = new QAction(tr("No Guesses Found"), menu);
    none->setEnabled(false);
    menu->insertAction(first, none);
  }
  for (const QString& guess : guesses.mid(0, maxGuessesShown)) {
    QAction* action = new QAction(guess, menu);
    // Keeps the position, not the range: replaceWord looks the word up afresh when the entry is
    // chosen.
    connect(action, &QAction::triggered, this, [this, position, guess] { replaceWord(position, guess); });
    menu->insertAction(first, action);
  }
  menu->insertSeparator(first);
  // popup returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(request->globalPos());
  return true;
}

}  // namespace qv::editor
