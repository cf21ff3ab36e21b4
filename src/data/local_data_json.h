#pragma once

// The stored text of the save record: compact JSON, members in the record's order. Reading is
// forgiving: absent members keep a new record's values, unknown ones are ignored, and a member of
// the wrong type keeps its default and is reported, so one bad value never costs the rest.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/local_data.h"

namespace summit {

std::string WriteLocalData(const DadidirudLocalData& data);

struct LocalDataReading {
  std::optional<DadidirudLocalData> data;  // none when the text is not a JSON object
  std::string error;                       // why there is none
  std::vector<std::string> problems;       // members that kept their defaults, with the reason
};
LocalDataReading ReadLocalData(std::string_view text, int64_t now);

}  // namespace summit
