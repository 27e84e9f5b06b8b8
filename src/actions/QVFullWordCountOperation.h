// A count of one text: its words, paragraphs, UTF-16 units and non-white-space units, made to run off
// the calling thread.
//
// Set `text` and `range` before `main` runs; read the counts once `isFinished()` is true. A range of
// length 0, or longer than the text, counts the whole text (`isSelection` false); any other range is
// clipped to the text and counted (`isSelection` true). Words and paragraphs are those of the text
// break rules (platform/TextBreaks.h); the non-white-space count leaves out every match of "\s".
// `cancel` may be called from any thread; the count checks it after each pass and stops. A failure
// while counting logs "Error in word count: <name> <reason>" and keeps the counts reached.
// Cost: linear in the counted length.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/String.h"

namespace qv {

class QVFullWordCountOperation {
 public:
  String text;
  Range range{0, 0};

  // Counts; called once, on the thread that runs the operation.
  void main();
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }
  bool isFinished() const { return finished_; }

  int64_t wordCount = 0;
  int64_t paragraphCount = 0;
  int64_t charCount = 0;
  int64_t nospaceCharCount = 0;
  bool isSelection = false;

 private:
  void count();

  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
};

}  // namespace qv
