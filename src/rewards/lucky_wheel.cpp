/*
 * Runs a wheel of eight prizes, each spin paid for with a ticket or with coins. The prize is drawn
 * by weight before the wheel moves; the wheel then only turns to the matching angle and calls back
 * when it rests, and that is when the prize is paid and shown. A segment's index links its weight,
 * its place on the wheel and the angle at which it stops, so the three must keep the same order.
 * While the wheel turns, a new spin and closing are both refused.
 */
#include "rewards/lucky_wheel.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "board/effects.h"
#include "config/appear_node_config.h"
#include "data/dadidirud_data.h"
#include "engine/world.h"
#include "rewards/mini_games.h"
#include "rewards/prizes.h"
#include "rewards/reward_dialog.h"
#include "rewards/reward_sounds.h"
#include "rewards/reward_timing.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"

namespace summit {

namespace {
constexpr float kWheelSize = 760;
constexpr engine::Vec3 kWheelAt{-250, -70, 0};
constexpr int kFewestTurns = 6, kMostTurns = 11;
const engine::Vec3 kCoinBurstFrom{0, -3, 0};
const engine::Color kSpinColor = engine::Color::Rgb(0x3fa34d);

// Without pack data the count is 0, and the dialog then shows the price in coins.
long long HeldTickets() {
  PackData* pack = PackData::Get();
  return pack ? pack->GetValueBooster(BoosterType::FreeWheelPlay) : 0;
}

// Coins show their amount, other prizes their configured title, and a type without a title falls
// back to its type name.
std::string SegmentCaption(const WheelData& segment) {
  if (segment.boosterType == BoosterType::Coins) return Utils::FormatMoneyDot(segment.Rewards, ".");
  const std::string title = AppearNodeConfig::Get().GetBoosterTitle(segment.boosterType);
  return title.empty() ? BoosterTypeName(segment.boosterType) : title;
}
}  // namespace

WheelCircle::WheelCircle() : engine::Node("WheelCircle") { EnableUpdate(); }

void WheelCircle::Awake() { GetWorld()->AddActivity(this, [this] { return started_; }); }

// The curve 6x⁵ - 15x⁴ + 10x³ has zero speed at both ends, so the wheel starts and stops softly. A
// quarter of the time covers about 10% of the way and half the time exactly half.
float WheelCircle::Ease(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * x * (x * (6 * x - 15) + 10);
}

// For a dir of 1 or -1 this comes to 360 × turns × dir + step × index, so dir sets the way the
// wheel turns but not where it rests. With eight segments, index 3, dir -1 and 6 turns give -2160
// + 135 = -2025, the same position as 135 degrees. The step is a whole number, so the segment
// count has to divide 360.
float WheelCircle::FinalAngleFor(int index, int dir, int turns) const {
  const int step = 360 / totalItem;
  return static_cast<float>((360 * turns - (-dir) * step * index) * dir);
}

void WheelCircle::OnSpin(int index, int dir, std::function<void()> callback) {
  SoundManager::Instance()->PlayLoopSound(RewardSounds::kTurning);
  _currentLerpRotationTime = 0;
  const int turns = GetWorld()->LookRandom().Range(kFewestTurns, kMostTurns + 1);
  // The target is an absolute angle, not an addition to the present one, so the right segment
  // comes up wherever the last spin ended.
  _finalAngle = FinalAngleFor(index, dir, turns);
  callback_ = std::move(callback);
  started_ = true;
}

void WheelCircle::Update(float dt) {
  if (!started_) return;
  _currentLerpRotationTime += dt;
  const bool done = _currentLerpRotationTime > RewardTiming::kWheelTurn || LocalEuler().z == _finalAngle;
  if (!done) {
    const float s = Ease(_currentLerpRotationTime / RewardTiming::kWheelTurn);
    SetLocalEuler({0, 0, _startAngle + (_finalAngle - _startAngle) * s});
    return;
  }
  _currentLerpRotationTime = RewardTiming::kWheelTurn;
  // Sets the exact target, since the last frame seldom falls on the end of the turn.
  SetLocalEuler({0, 0, _finalAngle});
  started_ = false;
  // The next spin starts from where this one rests, within one turn (with the sign of the angle).
  _startAngle = std::fmod(_finalAngle, 360.0f);
  SoundManager::Instance()->StopSoundLoop(RewardSounds::kTurning);
  // The callback runs last, with the wheel already marked as stopped and its start angle set, so
  // it may start another spin.
  if (auto stopped = std::move(callback_)) stopped();
}

// The order is the order around the wheel, clockwise from the top. The weights add up to 144: the
// wild card has 3 of them, about 2%, and the two coin segments together 44, about 31%.
std::vector<WheelData> WheelLuckyGame::Segments() {
  using B = BoosterType;
  return {WheelData(B::Wild, 1, 3),          WheelData(B::Coins, 2000, 22), WheelData(B::FreePlay, 1, 20),
          WheelData(B::FreeSlotsPlay, 1, 22), WheelData(B::CoinBank, 1, 15), WheelData(B::Coins, 2000, 22),
          WheelData(B::FreePlay, 1, 20),      WheelData(B::FreeWheelPlay, 1, 20)};
}

// Takes r from 0 up to one less than the sum of the weights. With the wheel's own table, 0 to 2
// give segment 0, 3 to 24 give segment 1, and 25 is the first to give segment 2.
int WheelLuckyGame::SegmentAt(std::span<const WheelData> segments, int r) {
  // r below a segment's upper end is r + 1 at or below it: the walk of every prize table.
  return WalkWeights(Weights(segments), static_cast<long long>(r) + 1);
}

WheelLuckyGame::WheelLuckyGame() : BaseDialog("WheelLuckyGame", {1440, 960}), WheelDatas(Segments()) {
  auto* title = AddTitle("LUCKY WHEEL");
  title->label->color = engine::Color::Rgb(0xffd45c);
  title->label->outline = 3;
  title->SetLocalPosition({0, 415, 0});
  engine::Button* close = AddCloseButton();

  auto* stand = panel->AddNew<engine::Node>("stand");
  stand->SetLocalPosition(kWheelAt);
  wheelCircle = stand->AddNew<WheelCircle>();
  engine::AddImage(*wheelCircle, "imgWheel", {kWheelSize, kWheelSize}, engine::Color::White(), "Games/MiniGame/Wheel/wheel");
  for (size_t i = 0; i < WheelDatas.size(); ++i) {
    // Segment i lies 45 × i degrees clockwise from the top, so that turning the wheel by 45 × i
    // brings it under the pointer.
    auto* spoke = wheelCircle->AddNew<engine::Node>("segment" + std::to_string(i));
    spoke->SetLocalEuler({0, 0, -45.0f * static_cast<float>(i)});
    auto* icon = engine::AddImage(*spoke, "imgIcon", {92, 92}, engine::Color::White(), PrizeSprite(WheelDatas[i].boosterType));
    // Icon and caption are only moved up from the centre; the rotation of their spoke carries them
    // to their place on the rim.
    icon->SetLocalPosition({0, 270, 0});
    auto* caption = engine::AddText(*spoke, "txtValue", SegmentCaption(WheelDatas[i]), 28, {150, 40});
    caption->label->bold = true;
    caption->label->outline = 3;
    caption->SetLocalPosition({0, 198, 0});
  }
  // Hub and pointer belong to the stand, not to the wheel, so they stay still while it turns.
  engine::AddImage(*stand, "imgHub", {150, 150}, engine::Color::White(), "Games/MiniGame/Wheel/hub");
  auto* pointer = engine::AddImage(*stand, "imgPointer", {96, 120}, engine::Color::White(), "Games/MiniGame/Wheel/pointer");
  pointer->SetLocalPosition({0, kWheelSize / 2 - 10, 0});

  constexpr float kColumnX = 420;
  panelFree = engine::AddImage(*panel, "panelFree", {420, 150}, engine::Color::Rgb(0x173049), "ui/panel");
  panelFree->sprite->cornerRadius = 40;
  panelFree->SetLocalPosition({kColumnX, 150, 0});
  engine::AddText(*panelFree, "txtCaption", "FREE SPINS", 38, {380, 50}, engine::Color::Rgb(0xb9d3ee))->SetLocalPosition({0, 40, 0});
  engine::AddImage(*panelFree, "imgTicket", {80, 80}, engine::Color::White(), PrizeSprite(BoosterType::FreeWheelPlay))
      ->SetLocalPosition({-60, -25, 0});
  txtTicket = engine::AddText(*panelFree, "txtTicket", "x0", 54, {160, 70}, engine::Color::Rgb(0xffd45c));
  txtTicket->label->bold = true;
  txtTicket->SetLocalPosition({50, -25, 0});

  // Shares its place with panelFree; UpdateTicket shows exactly one of the two.
  panelCost = engine::AddImage(*panel, "panelCost", {420, 150}, engine::Color::Rgb(0x173049), "ui/panel");
  panelCost->sprite->cornerRadius = 40;
  panelCost->SetLocalPosition({kColumnX, 150, 0});
  engine::AddText(*panelCost, "txtCaption", "ONE SPIN", 38, {380, 50}, engine::Color::Rgb(0xb9d3ee))->SetLocalPosition({0, 40, 0});
  engine::AddImage(*panelCost, "imgCoin", {70, 70}, engine::Color::Rgb(0xf2c14e), "ui/coin")->SetLocalPosition({-90, -25, 0});
  auto* price = engine::AddText(*panelCost, "txtPrice", Utils::FormatMoneyDot(kSpinPrice, "."), 54, {220, 70}, engine::Color::Rgb(0xffd45c));
  price->label->bold = true;
  price->SetLocalPosition({40, -25, 0});

  auto* spin = AddButton("btSpin", "spin", "SPIN", {kColumnX, -110}, {380, 150});
  spin->sprite->color = kSpinColor;
  spin->AddListener([this] { OnClickSpin(); });
  // The close button is in the list too, so a spin disables both.
  buttons = {spin, close};
}

void WheelLuckyGame::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  UpdateTicket(HeldTickets());
  UpdateButton(!IsSpinning());
}

void WheelLuckyGame::OnCloseDialog() {
  // The prize is paid only when the wheel stops, so closing has to wait until then.
  if (IsSpinning()) return;
  BaseDialog::OnCloseDialog();
}

void WheelLuckyGame::UpdateTicket(long long tickets) {
  ticket = tickets;
  panelFree->SetActive(ticket > 0);
  panelCost->SetActive(ticket < 1);
  engine::SetText(txtTicket, "x" + std::to_string(ticket));
}

void WheelLuckyGame::UpdateButton(bool interactive) {
  SetButtonsInteractable(buttons, interactive);
}

void WheelLuckyGame::OnClickSpin() {
  if (IsSpinning() || !CheckCanPlay()) return;
  Spin();
}

// This takes the payment as well as checking it, so call it once for each spin and only when the
// spin will follow. A ticket goes first; with none left, or if using it fails, the price is taken
// in coins, and a false result there means no spin.
bool WheelLuckyGame::CheckCanPlay() {
  auto* data = DadidirudData::Instance();
  if (ticket > 0 && data->UseBoosterCommodity(BoosterType::FreeWheelPlay, 1)) {
    UpdateTicket(ticket - 1);
    return true;
  }
  return data->SubMoney(kSpinPrice);
}

void WheelLuckyGame::Spin() {
  int sum = 0;
  for (const WheelData& segment : WheelDatas) sum += segment.Probality;
  // Draws from the whole sum of the weights, so changing the table needs no change here.
  resultIndex = SegmentAt(WheelDatas, GetWorld()->PlayRandom().Range(0, sum));
  result = WheelDatas[static_cast<size_t>(resultIndex)];
  spdlog::info("RESULT: {}", resultIndex);
  UpdateButton(false);
  wheelCircle->OnSpin(resultIndex, -1, [this] { OnFinishSpin(); });
}

void WheelLuckyGame::OnFinishSpin() {
  if (!result) return;
  const WheelData prize = *result;
  spdlog::info("REWARD: {}, VALUE: {}", BoosterTypeName(prize.boosterType), prize.Rewards);
  SoundManager::Instance()->PlaySound(RewardSounds::kWheelPrize);
  DadidirudData::Instance()->PayRewards(std::span(&prize, 1), CommoditySource::Wheel);
  std::function<void()> then;
  // Only coin prizes get a burst, handed to the reward dialog as its follow-up; for other prizes
  // the function stays empty.
  if (prize.boosterType == BoosterType::Coins) then = [] { TheEffects().CreateCoinBurst(kCoinBurstFrom, engine::SortingLayer::UI); };
  ShowRewards({WheelData(prize.boosterType, prize.Rewards)}, "YOU GOT", "OK", std::move(then));
  // Read again from the pack because the prize may itself have been a ticket.
  UpdateTicket(HeldTickets());
  UpdateButton(true);
}

}  // namespace summit
