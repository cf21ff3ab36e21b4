/*
 * Turns amounts and durations into display text, decides chances, looks up translations and keeps
 * a time-stamped log. Both money formats start from the same unsigned digits and put the sign back
 * last. Language tables are loaded on first request into a map held by LocalizationTables; lookups
 * then scan the loaded rows, and Clear drops a table so that the next request reads its file
 * again.
 */
#include "shell/utils.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/world.h"

namespace summit {

namespace {
// Gives the digits without a sign. Zero gives "0", so callers can count on at least one digit.
std::string Digits(long long value) {
  // The magnitude of the smallest value does not fit a signed 64-bit integer.
  const unsigned long long magnitude =
      value < 0 ? static_cast<unsigned long long>(-(value + 1)) + 1 : static_cast<unsigned long long>(value);
  return std::to_string(magnitude);
}
}  // namespace

std::string Utils::FormatMoneyDot(long long money, const std::string& separator) {
  const std::string digits = Digits(money);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Groups are counted from the right: in 1234567 six digits remain at i = 1 and three at i = 4,
    // which gives 1.234.567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return money < 0 ? "-" + out : out;
}

std::string Utils::FormatMoney(long long num) {
  static constexpr const char* kSuffix[] = {"", "K", "M", "B"};
  const std::string digits = Digits(num);
  const size_t n = digits.size();
  const size_t k = std::min<size_t>(3, (n - 1) / 3);
  std::string out;
  if (k == 0) {
    out = digits;
  } else {
    // Keeps the whole part and one digit more: 12345678 has n = 8 and k = 2, so "123" becomes
    // 12.3M. As k stops at 3, larger values grow in front: 1234567890123 gives 1234.5B.
    const std::string kept = digits.substr(0, n - 3 * k + 1);
    const std::string whole = kept.substr(0, kept.size() - 1);
    const char tenth = kept.back();
    out = whole + (tenth == '0' ? "" : std::string(".") + tenth) + kSuffix[k];
  }
  return num < 0 ? "-" + out : out;
}

std::string Utils::FormatTime(double seconds) {
  if (seconds < 0) seconds = 0;
  // The cast cuts fractions of a second; 90061.9 becomes 90061 and prints as 1d:1:1:1.
  const long long total = static_cast<long long>(seconds);
  const long long days = total / 86400, hours = total % 86400 / 3600, minutes = total % 3600 / 60, secs = total % 60;
  char buf[64];
  if (days == 0) {
    std::snprintf(buf, sizeof buf, "%lld:%lld:%lld", hours, minutes, secs);
  } else {
    std::snprintf(buf, sizeof buf, "%lldd:%lld:%lld:%lld", days, hours, minutes, secs);
  }
  return buf;
}

bool Utils::checkPackageAppIsPresent(const std::string&) { return false; }

bool MathUtility::ProbabilityOf(float probability, int draw) {
  return draw < static_cast<int>(probability * 1000.0f);
}

bool MathUtility::Probability(float probability) {
  auto* world = engine::World::Current();
  // Without a world the draw is 0, which succeeds as soon as the probability reaches about 0.001.
  const int draw = world ? world->PlayRandom().Range(0, 1000) : 0;
  return ProbabilityOf(probability, draw);
}

LocalizationUtility& LocalizationUtility::Instance(const std::string& fileName) {
  auto& tables = LocalizationTables::Instance()->tables;
  auto& table = tables[fileName];
  if (table) return *table;
  // Stored before loading, so a missing or broken file leaves an empty table that later calls
  // return without reading again. The reference stays valid until Clear erases the entry.
  table = std::make_unique<LocalizationUtility>();
  auto* world = engine::World::Current();
  const auto text = world ? world->GetResources().LoadText("Games/Configs/Languages/" + fileName) : std::nullopt;
  if (!text) {
    spdlog::error("LANGUAGE FILE NOT FOUND: {}", fileName);
    return *table;
  }
  try {
    const auto json = nlohmann::json::parse(*text);
    for (const auto& entry : json.value("datas", nlohmann::json::array())) {
      if (!entry.is_object()) continue;
      LanguageModel model;
      if (entry.contains("key") && entry["key"].is_string()) model.key = entry["key"].get<std::string>();
      if (entry.contains("English") && entry["English"].is_string()) model.English = entry["English"].get<std::string>();
      table->datas.push_back(std::move(model));
    }
  } catch (const std::exception& e) {
    spdlog::error("LANGUAGE FILE BROKEN: {}: {}", fileName, e.what());
  }
  return *table;
}

void LocalizationUtility::Clear(const std::string& fileName) {
  if (auto* tables = LocalizationTables::TryInstance()) tables->tables.erase(fileName);
}

std::string LocalizationUtility::GetString(const std::string& key) const {
  // Rows without a key are stored with an empty one, so an empty request must not reach the scan.
  if (key.empty()) return {};
  for (const auto& entry : datas) {
    if (entry.key == key) return entry.English;
  }
  return key;
}

void LogManager::Log(const std::string& text) {
  auto* world = GetWorld();
  const engine::DateTime now = world ? world->Clock().Now() : engine::DateTime{};
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%02d:%02d", now.hour, now.minute);
  log += std::string(stamp) + ": " + text + "\n";
}

}  // namespace summit
