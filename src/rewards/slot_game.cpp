/*
 * Runs a slot machine with three reels: takes the price, draws a symbol for each reel, shows the
 * draw and pays. ClickSpin leads to SlotGame::Spin, which fixes the result as it starts the reels;
 * a SlotReel only animates towards the symbol it is given, and the last one to stop calls
 * OnCompleteSpin, which pays from the stored symbols. Results are drawn from PlayRandom, the
 * pictures that merely pass by from LookRandom. While spinning_ is set, neither a new spin by
 * ClickSpin nor closing gets through.
 */
#include "rewards/slot_game.h"

#include <algorithm>
#include <numeric>
#include <spdlog/spdlog.h>

#include "board/effects.h"
#include "config/json_fields.h"
#include "data/dadidirud_data.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "rewards/mini_games.h"
#include "rewards/prizes.h"
#include "rewards/reward_sounds.h"
#include "rewards/reward_timing.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"

namespace summit {

namespace tw = engine::tween;

namespace {
// Nine rows apart: the strip's last rows stand in the window when it arrives, so that putting it
// back shows the same symbols.
constexpr int kRunRows = 9;
constexpr float kRowPitch = (SlotReel::kRestHeight - SlotReel::kRunTo) / kRunRows;
constexpr float kSymbolSize = 176;
constexpr float kReelWidth = 250, kReelGap = 20;

int RandomSymbol(engine::Random& random) { return random.Range(0, SlotConfig::kSymbols); }

std::string WinText(long long money) { return "Win\n" + Utils::FormatMoneyDot(money, ".") + " Coins"; }
}  // namespace

// A bad entry is logged and left out while the others are kept; each has its own error text, so
// that one failure does not spoil the next. Without a symbols array the result is empty.
SlotConfig SlotConfig::Parse(const std::string& text) {
  SlotConfig config;
  std::string error;
  const auto root = JsonFields::ParseObject(text, error);
  const nlohmann::json* list = nullptr;
  if (root) list = JsonFields(*root, "", error).Array("symbols");
  if (!list) {
    spdlog::error("SLOT CONFIG: {}", error);
    return config;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    std::string itemError = item.is_object() ? "" : "symbols[" + std::to_string(i) + "] must be an object";
    SymbolModel symbol;
    if (item.is_object()) {
      JsonFields f(item, "symbols[" + std::to_string(i) + "]", itemError);
      f.Int("id", symbol.id);
      f.String("sprSymbol", symbol.sprSymbol);
    }
    if (itemError.empty()) {
      config.symbols.push_back(std::move(symbol));
    } else {
      spdlog::error("SLOT CONFIG: {}", itemError);
    }
  }
  return config;
}

const SlotConfig& SlotConfig::Instance() {
  static const SlotConfig empty;
  auto* holder = SlotConfigHolder::Instance();
  if (!holder) return empty;
  // A failed load is stored too, as a config with no symbols, so the resource is not read again on
  // the next call.
  if (!holder->config) {
    const auto text = holder->GetWorld()->GetResources().LoadText(kPath);
    if (!text) spdlog::error("SLOT CONFIG: {} not found", kPath);
    holder->config = text ? Parse(*text) : SlotConfig{};
  }
  return *holder->config;
}

// With duplicate ids the first one wins. The pointer leads into the symbols vector and holds only
// while that stays unchanged.
const SymbolModel* SlotConfig::getSymbolById(int id) const {
  auto it = std::find_if(symbols.begin(), symbols.end(), [id](const SymbolModel& s) { return s.id == id; });
  return it == symbols.end() ? nullptr : &*it;
}

int SlotConfig::ReelSymbolAt(int column, int a) { return WalkWeights(ItemProbabilitys[column], a); }

int SlotConfig::RandomResult(int column, engine::Random& random) {
  const auto& weights = ItemProbabilitys[column];
  const int sum = std::accumulate(std::begin(weights), std::end(weights), 0);
  // The + 1 makes the sum itself a possible draw: the first reel's weights add up to 73, so its
  // draw runs from 0 to 73.
  return ReelSymbolAt(column, random.Range(0, sum + 1));
}

int SlotConfig::GetReward(const std::vector<int>& middle) {
  if (middle.size() != kReels) return 0;
  // Three alike are settled first, so at most two specials reach the last line and its index stays
  // at 0 or 1. For example 5, 5, 5 pays 6000; 5, 1, 5 pays 3000; 5, 1, 2 pays 2000; and 3, 3, 4
  // pays nothing.
  if (middle[0] == middle[1] && middle[1] == middle[2] && middle[0] >= 0 && middle[0] < kSymbols) {
    return ItemPrizeConfig[middle[0]][2];
  }
  const auto specials = std::count(middle.begin(), middle.end(), kSpecialSymbol);
  return specials == 0 ? 0 : ItemPrizeConfig[kSpecialSymbol][specials - 1];
}

SlotSymbol::SlotSymbol() : engine::Node("SlotSymbol") {
  image = engine::AddImage(*this, "imgSymbol", {kSymbolSize, kSymbolSize}, engine::Color::White());
}

void SlotSymbol::ParseSymbol(int symbolId) {
  // The id is kept even when no symbol is configured for it; the image is then hidden, so that the
  // previous picture does not stay in view.
  id = symbolId;
  const SymbolModel* symbol = SlotConfig::Instance().getSymbolById(symbolId);
  image->SetActive(symbol != nullptr);
  if (symbol) image->sprite->image = symbol->sprSymbol;
}

SlotReel::SlotReel(float width) : engine::Node("SlotReel") {
  auto* window = AddNew<engine::Mask>("window", engine::Vec2{width, kRowPitch * 3});
  window->sprite->color = engine::Color::Rgb(0xfdf8ec);
  panel = window->AddNew<engine::Node>("panel");
  panel->SetLocalPosition({0, kRestHeight, 0});
  auto& look = engine::World::Current()->LookRandom();
  // Twelve rows, from -1 to 10. At rest the panel's offset cancels the rows' own, so row 0 is in
  // the middle of the window with row 1 above and row -1 below. Once the panel has run to -2000,
  // row 9 is there instead: 110.5 + 1889.5 - 2000 = 0.
  for (int k = -1; k <= kRunRows + 1; ++k) {
    auto* row = panel->AddNew<SlotSymbol>();
    row->SetLocalPosition({0, -kRestHeight + kRowPitch * static_cast<float>(k), 0});
    row->ParseSymbol(RandomSymbol(look));
    strip_.push_back(row);
  }
  symbols = {Row(1), Row(0), Row(-1)};
}

void SlotReel::Spin(int index, int id, std::function<void()> callback) {
  auto& look = GetWorld()->LookRandom();
  const int top = RandomSymbol(look), bottom = RandomSymbol(look);
  // Rows -1 to 1 are left alone because they are in view when the run starts. Rows 2 to 7 pass by
  // at random, and rows 8 to 10 carry the result that stands in the window at the end.
  for (int k = 2; k < kRunRows - 1; ++k) Row(k)->ParseSymbol(RandomSymbol(look));
  Row(kRunRows + 1)->ParseSymbol(top);
  Row(kRunRows)->ParseSymbol(id);
  Row(kRunRows - 1)->ParseSymbol(bottom);
  tw::KillTarget(*panel);
  panel->SetLocalPosition({0, kRestHeight, 0});
  // The reels stop after 1.0, 1.2 and 1.4 s, so the last index is also the last to stop, which the
  // callback below relies on.
  tw::LocalMoveY(*panel, kRunTo, RewardTiming::kReelRun)
      .SetDelay(RewardTiming::kReelStagger * static_cast<float>(index))
      .OnComplete([this, index, id, top, bottom, callback = std::move(callback)] {
        // The rest rows take over the result before the panel jumps back nine rows, so the window
        // shows the same three symbols and the next run starts from them.
        symbols[0]->ParseSymbol(top);
        symbols[1]->ParseSymbol(id);
        symbols[2]->ParseSymbol(bottom);
        panel->SetLocalPosition({0, kRestHeight, 0});
        if (index == SlotConfig::kReels - 1 && callback) callback();
        SoundManager::Instance()->PlaySound(RewardSounds::kReelStop);
      });
}

SlotGame::SlotGame() : BaseDialog("SlotGame", {1320, 960}) {
  auto* title = AddTitle("SLOT MACHINE");
  title->label->color = engine::Color::Rgb(0xffd45c);
  title->label->outline = 3;
  title->SetLocalPosition({0, 400, 0});
  engine::Button* close = AddCloseButton();

  auto* cabinet = engine::AddImage(*panel, "cabinet", {3 * kReelWidth + 4 * kReelGap, kRowPitch * 3 + 2 * kReelGap},
                                   engine::Color::White(), "Games/MiniGame/Slot/cabinet");
  cabinet->SetLocalPosition({-60, 60, 0});
  cabinet->SetLocalScale(0.85f);
  for (int i = 0; i < SlotConfig::kReels; ++i) {
    auto* reel = cabinet->AddNew<SlotReel>(kReelWidth);
    reel->SetLocalPosition({(static_cast<float>(i) - 1) * (kReelWidth + kReelGap), 0, 0});
    reels.push_back(reel);
  }
  // Gold marks at both ends of the middle row: the row that pays.
  for (float side : {-1.0f, 1.0f}) {
    auto* mark = engine::AddImage(*cabinet, "imgPayline", {26, 60}, engine::Color::Rgb(0xffd45c));
    mark->sprite->cornerRadius = 10;
    // At x = -405 and 405, just beyond the outer reels, whose edges are at 395.
    mark->SetLocalPosition({side * (1.5f * kReelWidth + 1.5f * kReelGap), 0, 0});
  }

  // Both levers stand on the same spot; UpdateButton shows one at a time and counts on this order,
  // up before down.
  for (const char* picture : {"Games/MiniGame/Slot/lever_up", "Games/MiniGame/Slot/lever_down"}) {
    auto* lever = engine::AddImage(*panel, "cangat", {120, 420}, engine::Color::White(), picture);
    lever->SetLocalPosition({515, 60, 0});
    cangats.push_back(lever);
  }

  auto* display = engine::AddImage(*panel, "panelWin", {520, 170}, engine::Color::Rgb(0x0f1e30), "ui/panel");
  display->sprite->cornerRadius = 36;
  display->SetLocalPosition({-250, -320, 0});
  txtWin = engine::AddText(*display, "txtWin", WinText(0), 46, {480, 150}, engine::Color::Rgb(0xffd45c));
  txtWin->label->bold = true;
  panelCoin = engine::AddImage(*display, "panelCoin", {64, 64}, engine::Color::Rgb(0xf2c14e), "ui/coin");
  panelCoin->SetLocalPosition({-205, 0, 0});

  auto* spin = AddButton("btSpin", "spin", "SPIN", {300, -295}, {360, 130});
  spin->sprite->color = engine::Color::Rgb(0x3fa34d);
  spin->AddListener([this] { ClickSpin(); });
  auto* price = engine::AddImage(*panel, "panelPrice", {240, 60}, engine::Color::Rgb(0x173049), "ui/panel");
  price->sprite->cornerRadius = 30;
  price->SetLocalPosition({300, -400, 0});
  engine::AddImage(*price, "imgCoin", {44, 44}, engine::Color::Rgb(0xf2c14e), "ui/coin")->SetLocalPosition({-80, 0, 0});
  txtTicket = engine::AddText(*price, "txtTicket", "", 38, {160, 54}, engine::Color::Rgb(0xffd45c));
  txtTicket->label->bold = true;
  txtTicket->SetLocalPosition({20, 0, 0});
  buttons = {spin, close};
  UpdateButton(true);
}

void SlotGame::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  engine::SetText(txtTicket, Utils::FormatMoneyDot(MONEY_TICKET_SPIN, "."));
}

void SlotGame::OnCloseDialog() {
  // The price is already taken by then, and the prize is paid only when the last reel stops.
  if (spinning_) return;
  BaseDialog::OnCloseDialog();
}

void SlotGame::ClickSpin() {
  // spinning_ is tested first because IsCanSpin is more than a test: it takes the price, so it
  // must not run while a spin is on.
  if (spinning_ || !IsCanSpin()) return;
  Spin();
}

bool SlotGame::IsCanSpin() { return DadidirudData::Instance()->SubMoney(MONEY_TICKET_SPIN); }

void SlotGame::Spin() {
  spinning_ = true;
  symbols.clear();
  setWinMoney(0);
  UpdateButton(false);
  auto& play = GetWorld()->PlayRandom();
  for (int i = 0; i < SlotConfig::kReels; ++i) {
    const int id = SlotConfig::RandomResult(i, play);
    spdlog::info("Symbol: {}", id);
    // Every reel gets the callback, but only the last one runs it, so a spin is paid once.
    reels[static_cast<size_t>(i)]->Spin(i, id, [this] { OnCompleteSpin(); });
    symbols.push_back(id);
  }
  SoundManager::Instance()->PlayLoopSound(RewardSounds::kTurning);
}

void SlotGame::OnCompleteSpin() {
  spdlog::info("COMPLETE SPIN:");
  spinning_ = false;
  const int money = SlotConfig::GetReward(symbols);
  prize = money;
  UpdateButton(true);
  setWinMoney(money);
  const WheelData coins(BoosterType::Coins, money);
  // A prize of 0 goes through the payment too; only the coin burst and the winning sound depend on
  // a win.
  DadidirudData::Instance()->PayRewards(std::span(&coins, 1), CommoditySource::Slots);
  if (money > 0) {
    TheEffects().CreateCoinBurst(panelCoin->WorldPosition(), engine::SortingLayer::UI);
    const bool threeOfAKind = symbols[0] == symbols[1] && symbols[1] == symbols[2];
    SoundManager::Instance()->PlaySound(threeOfAKind ? RewardSounds::kJackpot : RewardSounds::kSlotWin);
  }
  SoundManager::Instance()->StopSoundLoop(RewardSounds::kTurning);
}

void SlotGame::setWinMoney(long long money) { engine::SetText(txtWin, WinText(money)); }

void SlotGame::UpdateButton(bool interactive) {
  SetButtonsInteractable(buttons, interactive);
  cangats[0]->SetActive(interactive);
  cangats[1]->SetActive(!interactive);
}

}  // namespace summit
