// The save record: any stored text is read (members that do not fit keep their defaults) or
// refused with a reason, and what is read writes a text that reads back to the same record.
#include "data/local_data_json.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int64_t kNow = 639'000'000'000'000'000;
  const summit::LocalDataReading reading = summit::ReadLocalData(fuzz::Text(data, size), kNow);
  fuzz::Check(reading.data || !reading.error.empty(), "a refused record says why");
  if (!reading.data) return 0;
  const std::string written = summit::WriteLocalData(*reading.data);
  const summit::LocalDataReading again = summit::ReadLocalData(written, kNow);
  fuzz::Check(again.data && again.problems.empty(), "a written record reads back whole");
  fuzz::Check(summit::WriteLocalData(*again.data) == written, "a record read back writes the same text");
  return 0;
}
