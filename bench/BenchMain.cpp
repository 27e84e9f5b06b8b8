// The main of every benchmark program: the process is set up as the tool sets itself up (without
// an engine) before the benchmarks run.
#include <benchmark/benchmark.h>

#include "library/Bootstrap.h"

int main(int argc, char** argv) {
  qv::Services::install(qv::makeServices());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qv::Services::install(nullptr);
  return 0;
}
