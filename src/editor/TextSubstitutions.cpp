/*
 * Watches key presses in a text edit and swaps a typed quote or second hyphen for its typographic
 * form. The filter takes the text before the caret, asks smartSubstitution for a replacement and,
 * if there is one, makes the edit itself and swallows the key. Otherwise the widget handles the
 * key as usual.
 */
#include "editor/TextSubstitutions.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace qv::editor {

namespace {

bool opensQuote(const QString& before) {
  if (before.isEmpty()) return true;
  const QChar previous = before.back();
  return previous.isSpace() || QStringLiteral("([{<\u2014\u2013\u201C\u2018").contains(previous);
}

}  // namespace

std::optional<TextSubstitution> smartSubstitution(const QString& before, QChar typed, bool smartQuotes,
                                                  bool smartDashes) {
  if (smartQuotes && typed == u'"') return TextSubstitution{0, opensQuote(before) ? QStringLiteral("\u201C") : QStringLiteral("\u201D")};
  if (smartQuotes && typed == u'\'') return TextSubstitution{0, opensQuote(before) ? QStringLiteral("\u2018") : QStringLiteral("\u2019")};
  // After "a-" a typed hyphen gives {1, em dash}: the earlier hyphen is replaced, leaving "a—". A
  // third hyphen then follows a dash, not a hyphen, and stays.
  if (smartDashes && typed == u'-' && before.endsWith(u'-')) return TextSubstitution{1, QStringLiteral("\u2014")};
  return std::nullopt;
}

TextSubstitutions::TextSubstitutions(QTextEdit& textEdit) : QObject(&textEdit), textEdit_(textEdit) {
  textEdit_.installEventFilter(this);
}

bool TextSubstitutions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || textEdit_.isReadOnly()) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Leaves arrows, other keys without a single character, and shortcuts to the widget.
  if (key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  QTextCursor cursor = textEdit_.textCursor();
  if (cursor.hasSelection()) return false;
  // Only the current block is looked at, so a quote at the start of any paragraph opens.
  const QString before = cursor.block().text().left(cursor.positionInBlock());
  const std::optional<TextSubstitution> substitution =
      smartSubstitution(before, key->text().front(), smartQuotes_, smartDashes_);
  if (!substitution) return false;
  // The edit block makes the replacement a single undo step.
  cursor.beginEditBlock();
  cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, substitution->replacedBefore);
  cursor.insertText(substitution->text);
  cursor.endEditBlock();
  // textCursor() returned a copy, so the moved caret must be handed back.
  textEdit_.setTextCursor(cursor);
  return true;
}

}  // namespace qv::editor
