#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD,
// so that whatever a file held can be logged and dumped.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
