/*
 * Counts the units held of each booster type, split by source, and keeps a separate list of picked
 * boosters. PackData finds the type's BoosterCommodity, which spreads a spend over its
 * CommodityNumber entries. Put sorts new entries in by descending source value, and both Spend and
 * GetCoinHight walk that order. UseBoosters ties the two lists together: it drops the pick, then
 * spends one unit through DadidirudData.
 */
#include "data/pack_data.h"

#include <algorithm>
#include <array>

#include "data/dadidirud_data.h"

namespace summit {

std::span<const std::pair<CommoditySource, const char*>> EnumNames<CommoditySource>::Get() {
  using S = CommoditySource;
  // Static because the returned span only points at the table, which must outlive the call. The
  // size has to match the rows: spare entries would carry a null name.
  static constexpr std::array<std::pair<S, const char*>, 8> kNames{{
      {S::None, "None"}, {S::Free, "Free"}, {S::Video, "Video"}, {S::Slots, "Slots"},
      {S::Wheel, "Wheel"}, {S::Rank, "Rank"}, {S::Task, "Task"}, {S::Buy, "Buy"},
  }};
  return kNames;
}

std::span<const std::pair<BoosterType, const char*>> EnumNames<BoosterType>::Get() {
  using B = BoosterType;
  static constexpr std::array<std::pair<B, const char*>, 35> kNames{{
      {B::None, "None"},
      {B::FreePlay, "FreePlay"},
      {B::Coins, "Coins"},
      {B::Wild, "Wild"},
      {B::Rocket, "Rocket"},
      {B::FreeWheelPlay, "FreeWheelPlay"},
      {B::FreeSlotsPlay, "FreeSlotsPlay"},
      {B::UnlimitedPlay, "UnlimitedPlay"},
      {B::ExpiredPlay, "ExpiredPlay"},
      {B::BuyStep, "BuyStep"},
      {B::Undo, "Undo"},
      {B::Poker, "Poker"},
      {B::DoubleStar, "DoubleStar"},
      {B::World, "World"},
      {B::ClubStore, "ClubStore"},
      {B::CoinBank, "CoinBank"},
      {B::WildEvent, "WildEvent"},
      {B::UnlimitedDoubleStar, "UnlimitedDoubleStar"},
      {B::GuessGame, "GuessGame"},
      {B::RandomBooster, "RandomBooster"},
      {B::FullFlip, "FullFlip"},
      {B::MultipleStreaks, "MultipleStreaks"},
      {B::BellaBlessing, "BellaBlessing"},
      {B::BurnRope, "BurnRope"},
      {B::SnakeEliminate, "SnakeEliminate"},
      {B::BombEliminate, "BombEliminate"},
      {B::NumberGrowEliminate, "NumberGrowEliminate"},
      {B::CheeseTactics, "CheeseTactics"},
      {B::VineEliminate, "VineEliminate"},
      {B::BatterEliminate, "BatterEliminate"},
      {B::ColorEliminate, "ColorEliminate"},
      {B::LockEliminate, "LockEliminate"},
      {B::DoubleSeagull, "DoubleSeagull"},
      {B::NOContagion, "NOContagion"},
      {B::NOSkeleton, "NOSkeleton"},
  }};
  return kNames;
}

// Takes what this source has and returns the part it could not cover: with 3 held, a count of 5
// leaves 0 and returns 2.
long long CommodityNumber::Use(long long count) {
  const long long remaining = current - count;
  current = std::max(0LL, remaining);
  return remaining >= 0 ? 0 : -remaining;
}

long long BoosterCommodity::GetTotal() const {
  long long sum = 0;
  for (const auto& number : sourceNumbers) sum += number.current;
  return sum;
}

CommodityNumber* BoosterCommodity::Find(CommoditySource source) {
  for (auto& number : sourceNumbers) {
    if (number.source == source) return &number;
  }
  return nullptr;
}

void BoosterCommodity::Put(CommoditySource source, long long count, bool /*changed*/) {
  if (count < 0) return;  // a negative count would take units away without a spend
  if (CommodityNumber* number = Find(source)) {
    number->Put(count);
    return;
  }
  sourceNumbers.emplace_back(source, count);
  // Only a new source can change the order, so the sort runs just here. Higher source values come
  // first and are therefore spent first.
  std::stable_sort(sourceNumbers.begin(), sourceNumbers.end(),
                   [](const CommodityNumber& a, const CommodityNumber& b) { return a.source > b.source; });
}

void BoosterCommodity::Set(CommoditySource source, int count) {
  if (count < 0) return;
  if (CommodityNumber* number = Find(source)) {
    number->Set(count);
    return;
  }
  Put(source, count);
}

// Empties entries from the front, handing each shortfall to the next: 4 units from entries holding
// 2 and 5 leave 0 and 3. A rest beyond the last entry is dropped, which is why Use checks the
// total first and ForceUse does not.
void BoosterCommodity::Spend(long long number) {
  for (auto& source : sourceNumbers) {
    number = source.Use(number);
    if (number == 0) return;
  }
}

bool BoosterCommodity::Use(long long number) {
  // A negative spend would hand units out; it is refused like a spend that is not covered.
  if (number < 0 || GetTotal() < number) return false;
  if (number > 0) Spend(number);
  return true;
}

void BoosterCommodity::ForceUse(long long number) {
  if (number > 0) Spend(number);
}

long long BoosterCommodity::TotalUse() const {
  long long sum = 0;
  for (const auto& number : sourceNumbers) sum += number.total - number.current;
  return sum;
}

// Lowers total and leaves current alone, so TotalUse falls by one, if total was above 0, while the
// held units stay the same.
void BoosterCommodity::ForUseBack(CommoditySource source) {
  if (CommodityNumber* number = Find(source)) number->total = std::max(0LL, number->total - 1);
}

PackData* PackData::Get() {
  auto* data = DadidirudData::Instance();
  return data ? &data->GetDadidirudLocalData().PackData : nullptr;
}

// Adds an empty entry when the type is missing, so even a lookup can grow the record;
// FindCommodity does not. Growth may move the entries, so do not keep the reference across a call
// for another type.
BoosterCommodity& PackData::GetCommodity(BoosterType type) {
  for (auto& commodity : commoditys) {
    if (commodity.boosterType == type) return commodity;
  }
  return commoditys.emplace_back(type);
}

const BoosterCommodity* PackData::FindCommodity(BoosterType type) const {
  for (const auto& commodity : commoditys) {
    if (commodity.boosterType == type) return &commodity;
  }
  return nullptr;
}

long long PackData::Held(BoosterType type) const {
  const BoosterCommodity* commodity = FindCommodity(type);
  return commodity ? commodity->GetTotal() : 0;
}

bool PackData::AddBoosterType(BoosterType type) {
  if (ContainsBooster(type)) return false;
  boosters.push_back(type);
  return true;
}

bool PackData::ContainsBooster(BoosterType type) const {
  return std::find(boosters.begin(), boosters.end(), type) != boosters.end();
}

void PackData::RemoveBoosterType(BoosterType type) {
  if (auto it = std::find(boosters.begin(), boosters.end(), type); it != boosters.end()) boosters.erase(it);
}

std::vector<BoosterType> PackData::GetPickedBoosters(const std::vector<BoosterType>& allow) const {
  std::vector<BoosterType> result;
  for (BoosterType type : allow) {
    if (ContainsBooster(type)) result.push_back(type);
  }
  return result;
}

std::vector<BoosterType> PackData::UseBoosters(const std::vector<BoosterType>& allow) {
  const std::vector<BoosterType> result = GetPickedBoosters(allow);
  for (BoosterType type : result) {
    RemoveBoosterType(type);
    if (auto* data = DadidirudData::Instance()) data->UseBoosterCommodity(type, 1);
  }
  return result;
}

void PackData::UseBoosters(BoosterType type) {
  RemoveBoosterType(type);
  if (auto* data = DadidirudData::Instance()) {
    data->UseBoosterCommodity(type, 1);
    // Requested whatever the spend returned, since the pick has already been removed.
    data->SaveDadidirud();
  }
}

CommoditySource PackData::GetCoinHight() {
  const BoosterCommodity& coins = GetCommodity(BoosterType::Coins);
  // Walking backwards starts at the lowest source value. The test is on total, so a source whose
  // coins are all spent still counts.
  for (auto it = coins.sourceNumbers.rbegin(); it != coins.sourceNumbers.rend(); ++it) {
    if (it->total > 0) return it->source;
  }
  return CommoditySource::Free;
}

// Afterwards TotalUse gives 0 for each type until units are spent again; the held units are
// untouched.
void PackData::ClearTotal() {
  for (auto& commodity : commoditys) {
    for (auto& number : commodity.sourceNumbers) number.total = number.current;
  }
}

std::string PackData::ToJson() const {
  std::string text;
  for (const auto& commodity : commoditys) {
    // The closing semicolon comes with the last source, so a type without sources would run into
    // the next name. Wild with Buy 2 followed by Free 3 reads Wild:Buy|2,Free|3 and then the
    // semicolon.
    if (commodity.sourceNumbers.empty()) continue;
    text += EnumUtility::GetName(commodity.boosterType) + ":";
    for (size_t i = 0; i < commodity.sourceNumbers.size(); ++i) {
      const auto& number = commodity.sourceNumbers[i];
      text += EnumUtility::GetName(number.source) + "|" + std::to_string(number.current);
      text += i + 1 == commodity.sourceNumbers.size() ? ";" : ",";
    }
  }
  return text;
}

}  // namespace summit
