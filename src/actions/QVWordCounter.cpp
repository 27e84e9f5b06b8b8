/*
 * Keeps counts of a text view current by counting on a worker and delivering on the main thread.
 * updateCount cancels the previous count, copies the text into a new operation and queues it; the
 * finished operation travels back through the dispatch to deliver, which stores the counts and
 * informs the delegate. The generation number and the counter's fields are touched on the main
 * thread alone, so they need no lock. The worker's closure works on captured copies and never uses
 * the counter directly.
 */
#include "actions/QVWordCounter.h"

#include <unicode/unum.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "actions/QVFullWordCountOperation.h"
#include "platform/OperationQueue.h"
#include "platform/StringTable.h"

namespace qv {

namespace {

String decimal(int64_t number) {
  UErrorCode status = U_ZERO_ERROR;
  UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, nullptr, nullptr, &status);
  std::array<UChar, 64> buffer{};
  // When opening, formatting or the buffer size fails, `status` reports it and the plain digits
  // are used: 1234 is "1,234" in an English locale, "1234" as the fallback.
  int32_t length = U_SUCCESS(status) ? unum_formatInt64(format, number, buffer.data(), buffer.size(), nullptr, &status) : 0;
  unum_close(format);
  if (U_FAILURE(status)) return fromUtf8(std::to_string(number));
  return String(buffer.data(), static_cast<size_t>(length));
}

// Fills each "%@" of `format` with the next of `arguments`; surplus placeholders stay as they are.
String fillPlaceholders(const String& format, const std::vector<String>& arguments) {
  String result;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'@' && next < arguments.size()) {
      // Inserted text is not scanned again, so a "%@" inside an argument stays literal.
      result += arguments[next++];
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

}  // namespace

QVWordCounter::QVWordCounter(MainThreadDispatch dispatch)
    : dispatch_(std::move(dispatch)), anchor_(std::make_shared<Anchor>(Anchor{this})) {}

QVWordCounter::~QVWordCounter() {
  // Cancelled first, so a count still running is not dispatched when it ends. A delivery already
  // waiting on the main thread finds the anchor gone and does nothing.
  cancelCountInFlight();
  operationQueue_.reset();  // joins the worker, so no count outlives the dispatch it calls
}

void QVWordCounter::startCounting() {
  enabled_ = true;
  // The queue is kept across stop and start. Since `enabled_` turns true only here, updateCount
  // can rely on the queue existing.
  if (!operationQueue_) operationQueue_ = std::make_unique<platform::OperationQueue>();
  updateCount();
}

void QVWordCounter::stopCounting() {
  enabled_ = false;
  cancelCountInFlight();
  if (delegate_) delegate_->stopForWordCounter(*this);
}

void QVWordCounter::updateCount() {
  if (!enabled_) return;
  cancelCountInFlight();
  auto operation = std::make_shared<QVFullWordCountOperation>();
  operation->text = textViewString();
  operation->range = countRange_;
  countInFlight_ = operation;
  updating_ = true;
  operationQueue_->addOperation(
      [operation, generation = generation_, anchor = std::weak_ptr<Anchor>(anchor_), dispatch = dispatch_] {
        operation->main();
        if (operation->isCancelled()) return;
        dispatch([operation, generation, anchor] {
          // Locked on the main thread, where the counter is also destroyed, so it cannot disappear
          // between the check and the call.
          if (auto alive = anchor.lock()) alive->counter->deliver(*operation, generation);
        });
      });
}

void QVWordCounter::textViewChanged(const QVCountedTextView* sender) {
  // The null test matters when the delegate has no text view: two null pointers would compare
  // equal and `sender` would be dereferenced.
  if (!enabled_ || !delegate_ || sender == nullptr || sender != delegate_->textView()) return;
  countRange_ = sender->selectedRange();
  updateCount();
}

String QVWordCounter::textViewString() const {
  const QVCountedTextView* view = delegate_ ? delegate_->textView() : nullptr;
  return view ? view->string() : String();
}

void QVWordCounter::cancelCountInFlight() {
  // Cancelling alone is not enough, as a count may already have passed its isCancelled check. If
  // it started as generation 5, this makes 6 and deliver drops it.
  ++generation_;
  if (countInFlight_) countInFlight_->cancel();
  countInFlight_.reset();
  updating_ = false;
}

void QVWordCounter::deliver(const QVFullWordCountOperation& operation, uint64_t generation) {
  // A count started before the latest change or stop describes a text that is no longer shown.
  if (generation != generation_) return;
  countInFlight_.reset();
  updating_ = false;
  wordCount_ = operation.wordCount;
  paragraphCount_ = operation.paragraphCount;
  charCount_ = operation.charCount;
  nospaceCharCount_ = operation.nospaceCharCount;
  forSelection_ = operation.isSelection;
  if (!delegate_) return;
  Value::Dictionary results{{u"word", Value(wordCount_)},
                            {u"paragraph", Value(paragraphCount_)},
                            {u"character", Value(charCount_)},
                            {u"nospaceschar", Value(nospaceCharCount_)},
                            {u"forSelection", Value(forSelection_)}};
  // Called last, with the state settled, so the delegate reads the new counts from the counter and
  // may start another count.
  delegate_->wordCounter(*this, Value(std::move(results)));
}

String QVWordCounter::stringFromCountDictionary(const Value& counts) {
  auto count = [&](StringView key) {
    const Value* number = counts.find(key);
    return decimal(number ? number->integerValue() : 0);
  };
  const Value* forSelection = counts.find(u"forSelection");
  const String selection =
      forSelection && forSelection->boolValue() ? platform::localizedString(u"[Selection]") : String();
  // Placeholders are filled by position, so a translation must keep this order. Without a
  // selection the last argument is empty but still consumes its "%@". For "hello world" the
  // numbers are 1, 2, 11 and 10.
  return fillPlaceholders(platform::localizedString(u"Paragraphs: %@   Words: %@   Characters: %@ ( %@ )   %@"),
                          {count(u"paragraph"), count(u"word"), count(u"character"), count(u"nospaceschar"),
                           selection});
}

}  // namespace qv
