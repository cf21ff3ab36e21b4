#pragma once

// The command line of every tool, read from one table of options that also prints the usage.
// `--help` prints the usage on standard output; an unknown option, a missing or malformed value or
// a missing required argument prints the reason and the usage on standard error.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

// What a value must look like: any text, a whole number, or a size "WxH".
enum class Kind { Text, Number, Size };

// The fallback of an argument that must be given.
inline constexpr std::nullopt_t kRequired = std::nullopt;

// One entry of the table. A name starting with "--" is an option; any other name is an operand,
// taken in table order from the arguments that are not options.
struct Option {
  std::string name;                           // "--deals", or an operand's name ("OUT.png")
  std::string value;                          // the value's name in the usage ("N"); empty for a flag
  std::string help;
  std::optional<std::string> fallback = "";   // the value when not given, shown as the default
  Kind kind = Kind::Text;
};

struct ScreenSize {
  int width = 0, height = 0;
};

class Args {
 public:
  Args(std::string program, std::string about, std::vector<Option> options);

  // Reads the arguments. Returns the exit status when the tool should stop here (0 after
  // `--help`, 2 after a mistake), having printed why; nothing when it should go on.
  std::optional<int> Parse(int argc, const char* const* argv);

  // The value of the option or operand `name`: the one given, else its fallback.
  const std::string& Text(std::string_view name) const;
  long long Number(std::string_view name) const;
  int Int(std::string_view name) const { return static_cast<int>(Number(name)); }
  ScreenSize Screen(std::string_view name) const;
  // Whether the option (a flag, too) or operand was on the command line.
  bool Given(std::string_view name) const;

  std::string Usage() const;

 private:
  struct Entry {
    Option option;
    std::optional<std::string> given;
  };
  Entry* Find(std::string_view name);
  const Entry& At(std::string_view name) const;
  std::optional<std::string> Take(Entry& entry, std::string value);
  std::optional<int> Fail(const std::string& reason) const;

  std::string program_, about_;
  std::vector<Entry> entries_;
};

// Whole text `text` as a number, or nothing.
std::optional<long long> ParseNumber(std::string_view text);
// "WxH" with both sides above zero, or nothing.
std::optional<ScreenSize> ParseScreenSize(std::string_view text);

}  // namespace tools
