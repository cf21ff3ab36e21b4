#pragma once

// The booster inventory: units owned per booster kind, split by where they came from, and the
// boosters picked for the next level start.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/booster_type.h"
#include "core/saturating.h"
#include "shell/utils.h"

namespace summit {

// Where units came from. Sources are kept in descending order, so the highest is spent first.
enum class CommoditySource : int {
  None = 0,
  Free = 10,
  Video = 20,
  Slots = 22,
  Wheel = 23,
  Rank = 25,
  Task = 30,
  Buy = 40,
};

template <>
struct EnumNames<CommoditySource> {
  static std::span<const std::pair<CommoditySource, const char*>> Get();
};
template <>
struct EnumNames<BoosterType> {
  static std::span<const std::pair<BoosterType, const char*>> Get();
};

struct CommodityNumber {
  CommoditySource source = CommoditySource::None;
  long long total = 0;    // received since the last reset of totals
  long long current = 0;  // still available

  CommodityNumber() = default;
  CommodityNumber(CommoditySource from, long long count) : source(from), total(count), current(count) {}
  void Put(long long count) {
    total = AddToBalance(total, count);
    current = AddToBalance(current, count);
  }
  void Set(long long count) { total = current = count; }
  long long GetCurrent() const { return current; }
  long long Use(long long count);  // the part of `count` left uncovered
};

struct BoosterCommodity {
  BoosterType boosterType = BoosterType::FreePlay;
  std::vector<CommodityNumber> sourceNumbers;  // one per source, highest source first

  BoosterCommodity() = default;
  explicit BoosterCommodity(BoosterType type) : boosterType(type) {}
  long long GetTotal() const;
  void Put(CommoditySource source, long long count, bool changed = false);
  void Set(CommoditySource source, int count);
  bool Use(long long number);  // false, with nothing spent, when fewer units are owned
  void ForceUse(long long number);
  long long TotalUse() const;
  void ForUseBack(CommoditySource source);
  void PutChanged(CommoditySource /*source*/) {}

 private:
  CommodityNumber* Find(CommoditySource source);
  void Spend(long long number);
};

// The references returned by GetCommodity stay valid until a kind never seen is asked for.
struct PackData {
  std::vector<BoosterCommodity> commoditys;  // one per kind, in order of first use
  std::vector<BoosterType> boosters;         // picked for the next level start

  static PackData* Get();  // the loaded save record's
  BoosterCommodity& GetCommodity(BoosterType type);  // created empty on first use
  const BoosterCommodity* FindCommodity(BoosterType type) const;  // null when never seen
  long long Held(BoosterType type) const;  // units owned, without creating an entry
  long long GetValueBooster(BoosterType type) { return GetCommodity(type).GetTotal(); }
  bool AddBoosterType(BoosterType type);
  bool ContainsBooster(BoosterType type) const;
  void RemoveBoosterType(BoosterType type);
  // The picked boosters that `allow` holds, in its order.
  std::vector<BoosterType> GetPickedBoosters(const std::vector<BoosterType>& allow) const;
  // Level start: the picked boosters that the level allows, in the order of `allow`; each is
  // un-picked and one unit of it spent.
  std::vector<BoosterType> UseBoosters(const std::vector<BoosterType>& allow);
  void UseBoosters(BoosterType type);  // a booster used during play
  CommoditySource GetCoinHight();
  void ClearTotal();
  std::string ToJson() const;  // "Wild:Buy|2,Free|3;Rocket:Wheel|1;"
};

}  // namespace summit
