// Saves the record in a loop and prints a line after each save has returned (see save_loop.h);
// kill it at any moment and the record still loads with every printed change.

#include "engine/log.h"
#include "lib/args.h"
#include "save_loop.h"

int main(int argc, char** argv) {
  tools::Args args("save_loop", "Saves the save record in a loop and prints a line after each save has returned.",
                   {{"PREFS_DB", "", "the preference store to save into (made when missing)", tools::kRequired},
                    {"STEPS", "", "how many saves; 0 saves until killed", "0", tools::Kind::Number}});
  if (auto status = args.Parse(argc, argv)) return *status;
  engine::InstallLogging(true);
  return tools::RunSaveLoop(args.Text("PREFS_DB"), static_cast<long>(args.Number("STEPS")), stdout);
}
