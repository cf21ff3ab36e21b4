#pragma once

// Google Benchmark's own main, except that an argument it does not know ends the run with
// status 2, as in every other program of ours, and that the game's log stays quiet: the
// benchmark's table is the only thing a run prints.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

namespace bench {

inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  spdlog::set_level(spdlog::level::off);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
