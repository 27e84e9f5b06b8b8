// QVBatchLogger receives the lines of a file-cleaning run, one call per line, in the order they
// are written. The batch file window shows them; the file cleaner and the batch processor forward
// theirs to their own logger, or to the system log when they have none.
#pragma once

#include "platform/String.h"

namespace qv {

class QVBatchLogger {
 public:
  virtual ~QVBatchLogger() = default;
  virtual void writeLog(StringView line) = 0;
};

}  // namespace qv
