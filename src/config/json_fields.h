#pragma once

#include <cfloat>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <optional>
#include <string>
#include <vector>

#include "core/schedule_data.h"
#include "engine/math.h"
#include "shell/utils.h"

namespace summit {

// Reads the members of one authored JSON object into plain fields. An absent key (or null) leaves
// the field at its zero value; a key of the wrong type is an error that names it, so that a broken
// file is reported instead of half read. Every read after the first error is skipped.
class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string where, std::string& error);

  bool Ok() const { return error_.empty(); }
  // Numbers outside [low, high] are errors too.
  void Int(const char* key, int& out, int low = INT_MIN, int high = INT_MAX);
  void Float(const char* key, float& out, float low = -FLT_MAX, float high = FLT_MAX);
  void Bool(const char* key, bool& out);
  void String(const char* key, std::string& out);
  void Vector2(const char* key, engine::Vec2& out, float bound = FLT_MAX);  // |x|, |y| at most `bound`
  void IntList(const char* key, std::vector<int>& out, size_t most = SIZE_MAX);
  // An object with "world", "chapter" and "level".
  void Schedule(const char* key, ScheduleData& out);
  // The array under `key` (empty when absent), or null after an error; longer than `most` is one.
  const nlohmann::json* Array(const char* key, size_t most = SIZE_MAX);
  std::string Where(const char* key) const { return where_.empty() ? key : where_ + "." + key; }

  // Parses a whole text; none (with `error` set) when it is not JSON or not an object.
  static std::optional<nlohmann::json> ParseObject(const std::string& text, std::string& error);

 private:
  const nlohmann::json* Find(const char* key) const;
  void Fail(const char* key, const std::string& expected);

  const nlohmann::json& object_;
  std::string where_;
  std::string& error_;
};

// A JSON number as a 32-bit integer: integers in range, and reals with no fractional part.
std::optional<int> AsInt32(const nlohmann::json& value);

// A member naming an enumeration member by name or by number (as a text or a number); `fallback`
// when it is absent or names nothing.
template <class E>
E ReadEnum(const nlohmann::json& object, const char* key, E fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_string()) return EnumUtility::GetEnumType(it->template get<std::string>(), fallback);
  if (auto n = AsInt32(*it)) return static_cast<E>(*n);
  return fallback;
}

// The entries of the list under `key` of `object`, each read by `read` (false with `error` set for a
// broken entry). A broken entry is logged after `source` and left out; the others are kept.
template <class Entry>
void ReadList(const nlohmann::json& object, const char* key, const std::string& where, std::vector<Entry>& out,
              const char* source,
              bool (*read)(const nlohmann::json& item, const std::string& where, Entry& entry, std::string& error)) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  const std::string at = where.empty() ? key : where + "." + key;
  if (!it->is_array()) {
    spdlog::error("{}: {} must be a list", source, at);
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& item = (*it)[i];
    const std::string itemAt = at + "[" + std::to_string(i) + "]";
    std::string error;
    Entry entry;
    if (!item.is_object()) {
      error = itemAt + " must be an object";
    } else if (read(item, itemAt, entry, error)) {
      out.push_back(std::move(entry));
      continue;
    }
    spdlog::error("{}: {}", source, error);
  }
}

}  // namespace summit
