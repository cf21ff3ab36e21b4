/*
 * Turns members of parsed JSON objects into range-checked plain values and keeps the first error
 * message. ParseObject makes the tree; a JsonFields over one object then reads its fields, looking
 * each up with Find and reporting through Fail. The error string belongs to the caller and is
 * shared by nested readers, so a fault deep inside also stops the outer ones. It must be empty at
 * the start, since any text in it counts as failure. The JSON tree must outlive its readers, which
 * hold only a reference.
 */
#include "config/json_fields.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace summit {

std::optional<int> AsInt32(const nlohmann::json& value) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // The library counts unsigned values as integers too, so this test must come first: 3000000000
  // is compared as unsigned and refused.
  if (value.is_number_unsigned()) {
    const auto v = value.get<unsigned long long>();
    return v <= static_cast<unsigned long long>(kMax) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<long long>();
    return v >= kMin && v <= kMax ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
  }
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // The range test comes before the cast because converting an out-of-range double to int is
    // undefined. 3.0 gives 3, while 3.5 gives none.
    if (std::isfinite(v) && v == std::floor(v) && v >= kMin && v <= kMax) return static_cast<int>(v);
  }
  return std::nullopt;
}

JsonFields::JsonFields(const nlohmann::json& object, std::string where, std::string& error)
    : object_(object), where_(std::move(where)), error_(error) {}

std::optional<nlohmann::json> JsonFields::ParseObject(const std::string& text, std::string& error) {
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    error = std::string("not JSON: ") + e.what();
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    error = "the text is not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

const nlohmann::json* JsonFields::Find(const char* key) const {
  // After an error every key looks absent, which is how readers such as Int and Bool skip their
  // work without testing Ok themselves.
  if (!Ok() || !object_.is_object()) return nullptr;
  auto it = object_.find(key);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

namespace {
template <class T>
std::string Between(const char* what, T low, T high) {
  // The type's lowest value as `low` means there is no lower bound worth naming, so the HandCount
  // limit reads "a whole number of at most 1000".
  if (low == std::numeric_limits<T>::lowest()) return fmt::format("{} of at most {}", what, high);
  return fmt::format("{} from {} to {}", what, low, high);
}
}  // namespace

void JsonFields::Fail(const char* key, const std::string& expected) {
  if (Ok()) error_ = Where(key) + " must be " + expected;
}

void JsonFields::Int(const char* key, int& out, int low, int high) {
  const auto* value = Find(key);
  if (!value) return;
  const auto v = AsInt32(*value);
  if (!v) return Fail(key, "a whole number");
  if (*v < low || *v > high) return Fail(key, Between("a whole number", low, high));
  out = *v;
}

void JsonFields::Float(const char* key, float& out, float low, float high) {
  const auto* value = Find(key);
  if (!value) return;
  if (!value->is_number()) return Fail(key, "a number");
  const double v = value->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return Fail(key, "a number");
  if (v < low || v > high) return Fail(key, Between("a number", low, high));
  out = static_cast<float>(v);
}

void JsonFields::Bool(const char* key, bool& out) {
  const auto* value = Find(key);
  if (!value) return;
  if (!value->is_boolean()) return Fail(key, "true or false");
  out = value->get<bool>();
}

void JsonFields::String(const char* key, std::string& out) {
  const auto* value = Find(key);
  if (!value) return;
  if (!value->is_string()) return Fail(key, "a text");
  out = value->get<std::string>();
}

void JsonFields::Vector2(const char* key, engine::Vec2& out, float bound) {
  const auto* value = Find(key);
  if (!value) return;
  if (!value->is_object()) return Fail(key, "an object with \"x\" and \"y\"");
  // The inner reader shares the error and extends the path, so a bad x under "Cards[2].Position"
  // is reported as "Cards[2].Position.x".
  JsonFields inner(*value, Where(key), error_);
  inner.Float("x", out.x, -bound, bound);
  inner.Float("y", out.y, -bound, bound);
}

void JsonFields::Schedule(const char* key, ScheduleData& out) {
  const auto* value = Find(key);
  if (!value) return;
  if (!value->is_object()) return Fail(key, "an object");
  JsonFields inner(*value, Where(key), error_);
  inner.Int("world", out.world);
  inner.Int("chapter", out.chapter);
  inner.Int("level", out.level);
}

void JsonFields::IntList(const char* key, std::vector<int>& out, size_t most) {
  const auto* value = Find(key);
  if (!value) return;
  if (!value->is_array()) return Fail(key, "a list of whole numbers");
  if (value->size() > most) return Fail(key, fmt::format("a list of at most {} whole numbers", most));
  // Collected aside and moved over at the end, so a bad item leaves `out` as it was.
  std::vector<int> read;
  read.reserve(value->size());
  for (const auto& item : *value) {
    auto v = AsInt32(item);
    if (!v) return Fail(key, "a list of whole numbers");
    read.push_back(*v);
  }
  out = std::move(read);
}

const nlohmann::json* JsonFields::Array(const char* key, size_t most) {
  static const nlohmann::json kEmpty = nlohmann::json::array();
  // Find gives null both for an absent key and after an error. Testing here keeps the two apart:
  // null from this method means failure, and an absent list simply loops zero times.
  if (!Ok()) return nullptr;
  const auto* value = Find(key);
  if (!value) return &kEmpty;
  if (!value->is_array()) {
    Fail(key, "a list");
    return nullptr;
  }
  if (value->size() > most) {
    Fail(key, fmt::format("a list of at most {}", most));
    return nullptr;
  }
  return value;
}

}  // namespace summit
