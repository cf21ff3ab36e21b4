#pragma once

// What the fuzz targets share: the input as a text, and a check that stops the run when a rule
// the game relies on does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void Check(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "rule broken: %s\n", rule);
  std::abort();
}

// The game's log lines would flood the fuzzer's output; they still pass through the log's own
// checks, and are dropped after each input.
inline void QuietLogging() {
  static const bool installed = (engine::InstallLogging(false), true);
  (void)installed;
  engine::ClearLoggedLines();
}

}  // namespace fuzz
