// A batch logger that keeps the lines it is given, for tests of the file cleaning classes.
#pragma once

#include <string>
#include <vector>

#include "client/QVBatchLogger.h"

namespace qv::test {

class BatchLogLines final : public QVBatchLogger {
 public:
  void writeLog(StringView line) override { lines.push_back(toUtf8(line)); }
  std::vector<std::string> lines;
};

}  // namespace qv::test
