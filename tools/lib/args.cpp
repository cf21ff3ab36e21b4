/*
 * The constructor turns the table into entries, Parse fills in what the command line gives, and
 * the getters return that text or else the fallback. Parse must have returned nothing before a
 * value is read, since only then does every required argument have one. Values are stored as text:
 * Take checks their form once, and Number and Screen convert them again at each call.
 */
#include "lib/args.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace tools {

namespace {

// A lone "-" is an operand, while "-5" counts as an option wherever a value is not expected.
bool IsOption(std::string_view name) { return name.size() > 1 && name[0] == '-'; }

std::string Shown(const Option& o) {
  if (!IsOption(o.name)) return o.name;
  return o.value.empty() ? o.name : o.name + " " + o.value;
}

}  // namespace

std::optional<long long> ParseNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" is caught by comparing the
  // end; a number too large for long long is caught by the error. A minus sign is accepted, a plus
  // sign or a leading space is not.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  // Split at the first x, so "1x2x3" fails on its second part, "2x3".
  const auto w = ParseNumber(text.substr(0, x)), h = ParseNumber(text.substr(x + 1));
  // Sides up to 65536 pass, which also keeps the casts to int below in range.
  if (!w || !h || *w <= 0 || *h <= 0 || *w > 1 << 16 || *h > 1 << 16) return std::nullopt;
  return ScreenSize{static_cast<int>(*w), static_cast<int>(*h)};
}

Args::Args(std::string program, std::string about, std::vector<Option> options)
    : program_(std::move(program)), about_(std::move(about)) {
  for (auto& o : options) entries_.push_back({std::move(o), std::nullopt});
}

std::optional<int> Args::Parse(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(Usage().c_str(), stdout);
      return 0;
    }
    Entry* entry = nullptr;
    std::string value;
    if (IsOption(a)) {
      entry = Find(a);
      if (!entry) return Fail("unknown option " + a);
      // A value never starts with "--", so that a forgotten value does not swallow the next option.
      const bool flag = entry->option.value.empty();
      // Only a double dash is refused, so "--seed -5" still gives -5.
      if (!flag && (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--"))) {
        return Fail(a + " needs " + entry->option.value);
      }
      // Stepping i here keeps the loop from reading the value again as an argument.
      if (!flag) value = argv[++i];
    } else {
      // The first operand still without a value takes the text, which is what makes operands
      // follow the table's order; once all are filled, one more is an error.
      const auto free = std::find_if(entries_.begin(), entries_.end(),
                                     [](const Entry& e) { return !IsOption(e.option.name) && !e.given; });
      if (free == entries_.end()) return Fail("unexpected argument " + a);
      entry = &*free;
      value = a;
    }
    // A flag arrives with an empty value, and storing even that marks it as given. An option named
    // twice keeps its last value.
    if (auto problem = Take(*entry, value)) return Fail(*problem);
  }
  // Checked after the loop, so --help works without the required arguments.
  for (const Entry& e : entries_) {
    if (!e.given && !e.option.fallback) return Fail(Shown(e.option) + " is required");
  }
  return std::nullopt;
}

std::optional<std::string> Args::Take(Entry& entry, std::string value) {
  const Option& o = entry.option;
  if (o.kind == Kind::Number && !ParseNumber(value)) return Shown(o) + ": not a whole number: " + value;
  if (o.kind == Kind::Size && !ParseScreenSize(value)) return Shown(o) + ": not a size WxH: " + value;
  entry.given = std::move(value);
  return std::nullopt;
}

// Returns the status so that Parse can pass it straight on.
std::optional<int> Args::Fail(const std::string& reason) const {
  std::fprintf(stderr, "%s: %s\n%s", program_.c_str(), reason.c_str(), Usage().c_str());
  return 2;
}

std::string Args::Usage() const {
  // Formatted rather than joined with +: g++ 12 at -O3 warns falsely on "text" + std::string.
  std::string line = fmt::format("usage: {}", program_), table;
  size_t width = 6;  // "--help"
  for (const Entry& e : entries_) width = std::max(width, Shown(e.option).size());
  const auto row = [&](const std::string& shown, const std::string& help) {
    // The inner braces take the column's width: if "--assets DIR" is the longest name, with 12
    // characters, each help text starts 14 after the indent.
    table += fmt::format("  {:<{}}{}\n", shown, width + 2, help);
  };
  for (const Entry& e : entries_) {
    const Option& o = e.option;
    // Brackets mark what may be left out, which is whatever has a fallback, even an empty one.
    line += o.fallback ? fmt::format(" [{}]", Shown(o)) : fmt::format(" {}", Shown(o));
    const bool flag = IsOption(o.name) && o.value.empty();
    const bool showDefault = !flag && o.fallback && !o.fallback->empty();
    row(Shown(o), showDefault ? fmt::format("{} (default {})", o.help, *o.fallback) : o.help);
  }
  row("--help", "print this and exit");
  return fmt::format("{}\n{}\n\n{}", line, about_, table);
}

Args::Entry* Args::Find(std::string_view name) {
  for (Entry& e : entries_) {
    if (e.option.name == name) return &e;
  }
  return nullptr;
}

// Unlike Find, which meets names typed by the user and may return null, this gets names written in
// the tool's own code, so an unknown one is a programming mistake and aborts.
const Args::Entry& Args::At(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.option.name == name) return e;
  }
  std::fprintf(stderr, "%s: no argument named %.*s in its table\n", program_.c_str(), static_cast<int>(name.size()), name.data());
  std::abort();
}

const std::string& Args::Text(std::string_view name) const {
  const Entry& e = At(name);
  return e.given ? *e.given : *e.option.fallback;
}

// A given number was checked by Take, but a fallback was not: one that is not a whole number reads
// as 0.
long long Args::Number(std::string_view name) const { return ParseNumber(Text(name)).value_or(0); }

ScreenSize Args::Screen(std::string_view name) const { return ParseScreenSize(Text(name)).value_or(ScreenSize{}); }

bool Args::Given(std::string_view name) const { return At(name).given.has_value(); }

}  // namespace tools
