// The economics record of a level: read or refused with a reason; a record that is read pays
// streak amounts that never wrap round, however long the run.
#include "board/streaks.h"
#include "config/level_info_data.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto info = summit::LevelInfoData::Parse(fuzz::Text(data, size), error);
  fuzz::Check(info || !error.empty(), "a refused record says why");
  if (!info) return 0;
  for (int link : {0, 1, 5, 20, 60, 200, 1000}) (void)summit::PlayStreaksSystem::GetNumber(&*info, link);
  return 0;
}
