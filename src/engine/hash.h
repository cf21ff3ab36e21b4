#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

// FNV-1a over bytes: a quick fingerprint to tell whether something changed. Not for security.
struct Fnv1a {
  uint64_t h = 1469598103934665603ull;

  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  // A value by its bytes; fit for types without padding.
  template <class T>
    requires std::is_trivially_copyable_v<T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Add(std::string_view s) {
    Add(s.size());
    Bytes(s.data(), s.size());
  }
};

}  // namespace engine
