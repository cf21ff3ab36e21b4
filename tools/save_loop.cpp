// Saves the record in a loop and prints a line after each save has returned (see save_loop.h);
// kill it at any moment and the record still loads with every printed change.
//
//   save_loop PREFS_DB [STEPS]     (STEPS 0, the default, means until killed)

#include <cstdlib>

#include "engine/log.h"
#include "save_loop.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: save_loop PREFS_DB [STEPS]\n");
    return 2;
  }
  engine::InstallLogging(true);
  return tools::RunSaveLoop(argv[1], argc > 2 ? std::atol(argv[2]) : 0, stdout);
}
