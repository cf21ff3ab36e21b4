#pragma once

// Google Benchmark's own main, except that an argument it does not know ends the run with
// status 2, as in every other program of ours.

#include <benchmark/benchmark.h>

namespace bench {

inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
