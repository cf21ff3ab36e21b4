#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "shell/mono_singleton.h"

namespace summit {

namespace Utils {
// Digits of |money| in groups of three with `separator` between them, "-" in front when negative.
std::string FormatMoneyDot(long long money, const std::string& separator = ".");
// Short form with "K", "M" and "B"; digits are cut, not rounded (1999 → 1.9K).
std::string FormatMoney(long long num);
// "h:m:s" below a day, "dd:h:m:s" from a day on; no leading zeros.
std::string FormatTime(double seconds);
// Whether another application is installed (a phone query; desktops have none).
bool checkPackageAppIsPresent(const std::string& package);
}  // namespace Utils

namespace MathUtility {
// True when a uniform integer in 0..999 (from the play stream) is below ⌊probability × 1000⌋.
bool Probability(float probability);
// The same rule for a given draw, so it can be checked for every draw.
bool ProbabilityOf(float probability, int draw);
}  // namespace MathUtility

// Names of an enumeration's members; specialise for each enumeration that is read by name.
template <class E>
struct EnumNames {
  static std::span<const std::pair<E, const char*>> Get() { return {}; }
};

namespace EnumUtility {
template <class E>
E GetEnumType(const std::string& code, E defaultValue) {
  for (const auto& [value, name] : EnumNames<E>::Get()) {
    if (code == name || code == std::to_string(static_cast<int>(value))) return value;
  }
  return defaultValue;
}
template <class E>
E GetEnumType(int code, E /*defaultValue*/) {
  return static_cast<E>(code);
}
template <class E>
std::string GetName(E value) {
  for (const auto& [member, name] : EnumNames<E>::Get()) {
    if (member == value) return name;
  }
  return std::to_string(static_cast<int>(value));
}
}  // namespace EnumUtility

// The classes named by enumeration members: a member maps to a factory of its class. Owners of
// such enumerations fill the table once (the booster, quest and achievement kinds).
template <class E, class Base>
class EnumTypeTable {
 public:
  using Factory = std::function<std::unique_ptr<Base>()>;
  static std::map<E, Factory>& Table() {
    static std::map<E, Factory> table;
    return table;
  }
  // The class of `value`, or none when the member has no mark.
  static std::unique_ptr<Base> GetStringType(E value) {
    auto it = Table().find(value);
    return it == Table().end() || !it->second ? nullptr : it->second();
  }
  static bool HasType(E value) { return Table().count(value) > 0; }
};

struct LanguageModel {
  std::string key;
  std::string English;
};

// Key → text tables read from "Games/Configs/Languages/<file>", one per file name, kept for the run.
class LocalizationUtility {
 public:
  static LocalizationUtility& Instance(const std::string& fileName);
  static void Clear(const std::string& fileName);
  std::string GetString(const std::string& key) const;
  const std::vector<LanguageModel>& Entries() const { return datas; }

 private:
  std::vector<LanguageModel> datas;
};

// The per-World home of the language tables.
class LocalizationTables : public MonoSingleton<LocalizationTables> {
 public:
  static constexpr bool kRunLong = true;
  LocalizationTables() : MonoSingleton("LocalizationTables") {}
  std::map<std::string, std::unique_ptr<LocalizationUtility>> tables;
};

// The in-game debug log: time-stamped lines.
class LogManager : public MonoSingleton<LogManager> {
 public:
  static constexpr bool kRunLong = true;
  LogManager() : MonoSingleton("LogManager") {}
  void Log(const std::string& text);
  const std::string& getLog() const { return log; }
  void OnClear() { log.clear(); }

 private:
  std::string log;
};

}  // namespace summit
