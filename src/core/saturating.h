#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace summit {

// Arithmetic on stored and authored amounts: a result beyond 64 bits stops at the nearest limit.
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t out = 0;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  return (a > 0) == (b > 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Coins and diamonds a record may hold: far more than play can earn, far from overflowing.
inline constexpr int64_t kMaxMoney = 1'000'000'000'000'000;

// A balance after adding `amount` (which may be negative), kept within 0 … kMaxMoney.
inline int64_t AddToBalance(int64_t balance, int64_t amount) {
  return std::clamp<int64_t>(SaturatingAdd(balance, amount), 0, kMaxMoney);
}

}  // namespace summit
