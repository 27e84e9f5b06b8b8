// QVWordCounter keeps live counts of one text view's text: after every change of its text or
// selection it counts, off the main thread, the selection (or the whole text at an insertion
// point) and hands the result to its delegate on the main thread. It also writes the one-line
// summary of a count that the editor and the statistics notification show.
//
// What callers may rely on:
//  - Each count runs on a copy of the text taken when it starts, on the counter's own worker.
//  - Only the newest count is delivered: a count that a later one supersedes (a newer change, or
//    stopCounting) is cancelled and its result, should it still finish, is dropped. So counts never
//    arrive stale or out of order.
//  - Results reach the delegate only through `dispatch`, which runs them on the main thread, and
//    never after the counter is destroyed: destruction cancels the count in flight and waits for
//    the worker to let it go.
//  - A selection reaching past the end of the text is clipped to it (QVFullWordCountOperation).
// The counter is made, switched, fed and destroyed on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

namespace platform {
class OperationQueue;
}

class QVFullWordCountOperation;
class QVWordCounter;

// What a counter reads of the text view it follows, on the main thread.
class QVCountedTextView {
 public:
  virtual ~QVCountedTextView() = default;
  // The whole text; empty when the view has none.
  virtual String string() const = 0;
  virtual Range selectedRange() const = 0;
};

class QVWordCounterDelegate {
 public:
  virtual ~QVWordCounterDelegate() = default;
  // The text view whose text is counted; null when there is none.
  virtual const QVCountedTextView* textView() const = 0;
  // `results` is the results dictionary: "word", "paragraph", "character", "nospaceschar" and the
  // Boolean "forSelection".
  virtual void wordCounter(QVWordCounter& counter, const Value& results) = 0;
  virtual void stopForWordCounter(QVWordCounter& counter) = 0;
};

class QVWordCounter {
 public:
  // Runs `work` on the main thread later. Called from the worker; must be thread-safe.
  using MainThreadDispatch = std::function<void(std::function<void()> work)>;

  // Counting starts off.
  explicit QVWordCounter(MainThreadDispatch dispatch);
  ~QVWordCounter();
  QVWordCounter(const QVWordCounter&) = delete;
  QVWordCounter& operator=(const QVWordCounter&) = delete;

  // Turns counting on and counts at once.
  void startCounting();
  // Turns counting off, drops the count in flight and tells the delegate (stopForWordCounter).
  void stopCounting();
  // Starts a count of the text view's text over `countRange`; nothing while counting is off.
  void updateCount();

  // The text view's text changed or its selection moved: while counting is on and `sender` is the
  // counted view, takes its selected range and counts. Other views are ignored.
  void textViewDidChangeSelection(const QVCountedTextView* sender) { textViewChanged(sender); }
  void textDidChange(const QVCountedTextView* sender) { textViewChanged(sender); }

  bool isEnabled() const { return enabled_; }
  // A count has been started and not yet delivered.
  bool isUpdating() const { return updating_; }
  // The counts last delivered.
  int64_t wordCount() const { return wordCount_; }
  int64_t paragraphCount() const { return paragraphCount_; }
  int64_t charCount() const { return charCount_; }
  int64_t nospaceCharCount() const { return nospaceCharCount_; }
  bool forSelection() const { return forSelection_; }

  QVWordCounterDelegate* delegate() const { return delegate_; }
  // The delegate must outlive the counter or be replaced before it goes.
  void setDelegate(QVWordCounterDelegate* delegate) { delegate_ = delegate; }

  // `counts` holds integers under "word", "paragraph", "character" and "nospaceschar" (missing or
  // not a number: 0) and optionally the Boolean "forSelection". Answers the localized
  // "Paragraphs: %@   Words: %@   Characters: %@ ( %@ )   %@" with the paragraph, word, character and
  // non-space counts in the current locale's decimal style and last the localized "[Selection]"
  // when "forSelection" is true, else nothing.
  static String stringFromCountDictionary(const Value& counts);

 private:
  // Lives as long as the counter; finished counts reach the counter only through a weak reference.
  struct Anchor {
    QVWordCounter* counter;
  };

  void textViewChanged(const QVCountedTextView* sender);
  String textViewString() const;
  void cancelCountInFlight();
  void deliver(const QVFullWordCountOperation& operation, uint64_t generation);

  MainThreadDispatch dispatch_;
  std::shared_ptr<Anchor> anchor_;
  std::unique_ptr<platform::OperationQueue> operationQueue_;
  std::shared_ptr<QVFullWordCountOperation> countInFlight_;
  uint64_t generation_ = 0;  // of the newest count started; older results are dropped
  bool enabled_ = false;
  bool updating_ = false;
  Range countRange_{0, 0};
  bool forSelection_ = false;
  int64_t wordCount_ = 0;
  int64_t paragraphCount_ = 0;
  int64_t charCount_ = 0;
  int64_t nospaceCharCount_ = 0;
  QVWordCounterDelegate* delegate_ = nullptr;
};

}  // namespace qv
