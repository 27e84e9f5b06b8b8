// QVRegexOptionsController is the popover of a find editor's regular-expression options: one check
// box per flag below. The editor sets `regexOptions` before it shows the popover and reads it back
// when the popover closes.
//
// What callers may rely on:
//  - A new controller has only `matchLines` set.
//  - `regexOptions` is the letters "m" (matchLines), "s" (dotMatchesAll), "w" (unicodeWords) and
//    "x" (allowComments) of the flags that are set, in this order, joined with ","; "" for none.
//  - Every close (an outside click, Escape, `close()`) emits `dismissed` once per opening.
//
// Main thread only.
#pragma once

#include <QFrame>

#include "platform/String.h"

class QCheckBox;

namespace qv::cleaner_editor {

class QVRegexOptionsController : public QFrame {
  Q_OBJECT
 public:
  explicit QVRegexOptionsController(QWidget* parent = nullptr);

  bool matchLines() const { return matchLines_; }
  void setMatchLines(bool on);
  bool dotMatchesAll() const { return dotMatchesAll_; }
  void setDotMatchesAll(bool on);
  bool unicodeWords() const { return unicodeWords_; }
  void setUnicodeWords(bool on);
  bool allowComments() const { return allowComments_; }
  void setAllowComments(bool on);

  String regexOptions() const { return lettersFor(matchLines_, dotMatchesAll_, unicodeWords_, allowComments_); }
  // Each flag := whether `letters`, lower-cased, contains its letter; other characters are ignored,
  // so "m,x" and "MX" both set lines and comments.
  void setRegexOptions(StringView letters);
  // The option letters of the four flags, in the form of `regexOptions`.
  static String lettersFor(bool matchLines, bool dotMatchesAll, bool unicodeWords, bool allowComments);

  // Opens the popover beside the right edge of `anchor` (to its left when there is no room).
  void showRelativeTo(QWidget* anchor);

 signals:
  void dismissed(QVRegexOptionsController* controller);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QCheckBox* addBox(const QString& title, bool QVRegexOptionsController::*flag);

  bool matchLines_ = true;
  bool dotMatchesAll_ = false;
  bool unicodeWords_ = false;
  bool allowComments_ = false;
  QCheckBox* matchLinesBox_;
  QCheckBox* dotMatchesAllBox_;
  QCheckBox* unicodeWordsBox_;
  QCheckBox* allowCommentsBox_;
  bool open_ = false;
};

}  // namespace qv::cleaner_editor
