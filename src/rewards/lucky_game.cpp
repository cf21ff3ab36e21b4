/*
 * Runs a game of ten face-down cards whose prizes are drawn when a card is tapped, not dealt
 * beforehand. InitCard resets the game and wires the cards; each tap draws from a table that
 * depends on how many cards are open, turns the card and checks for the end. A bomb or the last
 * card starts a timed ending: the other cards are revealed, fly off, and the prizes are listed.
 * Pressing the list's button pays them once and then runs the callback given to InitCard.
 */
#include "rewards/lucky_game.h"

#include <algorithm>
#include <exception>
#include <spdlog/spdlog.h>

#include "board/effects.h"
#include "config/appear_node_config.h"
#include "data/dadidirud_data.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "rewards/prizes.h"
#include "rewards/reward_dialog.h"
#include "rewards/reward_sounds.h"
#include "rewards/reward_timing.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace summit {

namespace tw = engine::tween;

namespace {
constexpr const char* kFacePicture = "Games/MiniGame/LuckyGame/face";
constexpr const char* kBombPicture = "Games/Extras/bomb";
constexpr const char* kDefaultBack = "Prefabs/Pokers/BackgroundPoker";
constexpr engine::Vec2 kCardSize{200, 294};
constexpr engine::Vec2 kPictureCardSize{146, 215};
constexpr float kCardPitchX = 245, kCardPitchY = 330;
const engine::Vec3 kFlyBy{1.5f, -10, 0};
constexpr float kFlyTurns = 3;
const engine::Vec3 kCoinBurstFrom{0, -3, 0};

// Weights of a player's turn by the cards already turned: small coins, big coins, a wild card, a
// random booster, the bomb.
struct TurnWeights {
  int small, big, wild, booster, bomb;
};
// The row is the number of cards already open, and a weight counts against the sum of its row. The
// bomb has weight 0 in the first four rows, so the first four turns cannot end the game. On the
// fifth turn it has 90 of 225, or 40%, and on the tenth 500 of 540, about 93%.
constexpr TurnWeights kTurnWeights[] = {
    {50, 40, 0, 5, 0},   {50, 40, 0, 5, 0},    {60, 50, 3, 5, 0},    {80, 40, 5, 10, 0},
    {80, 40, 5, 10, 90}, {80, 40, 10, 15, 180}, {5, 5, 10, 20, 150},  {5, 5, 10, 20, 300},
    {5, 5, 10, 20, 400}, {5, 5, 10, 20, 500},  {5, 5, 10, 20, 800},
};
constexpr int kTurnRows = static_cast<int>(std::size(kTurnWeights));

// Falls back twice: without player data the card back with id 1 is looked up, and when the lookup
// finds no model the default picture is used.
std::string ChosenBack() {
  const PokerData* poker = PokerData::Instance();
  const PokerModel* model = AppearNodeConfig::Get().GetUserPoker(poker ? poker->poker : 1);
  return model ? model->spr : kDefaultBack;
}

bool ShowsWholeFace(BoosterType type) { return type == BoosterType::Wild || type == BoosterType::Rocket; }
}  // namespace

// Integer division rounds down, and the cap is reached at a ticket of 2000 coins. A ticket of 1000
// gives 250 small coins here and 1000 big coins below.
int LuckySmallCoins(int ticketCoins) { return std::min(ticketCoins / 4, 500); }
int LuckyBigCoins(int ticketCoins) { return std::min(ticketCoins / 2 + 500, 1500); }

std::vector<WheelData> LuckyPrizeTable(bool isOpen, int turned, int ticketCoins, BoosterType randomBooster) {
  const int small = LuckySmallCoins(ticketCoins), big = LuckyBigCoins(ticketCoins);
  if (!isOpen) {
    if (turned <= 2) return {WheelData(BoosterType::None, 1, 10)};
    // These weights stay the same however many more cards are open. There is no bomb among them,
    // so the one the player found remains the only one on the table.
    return {WheelData(BoosterType::Coins, small, 50), WheelData(BoosterType::Coins, big, 40),
            WheelData(BoosterType::Wild, 1, 50), WheelData(randomBooster, 1, 50)};
  }
  // A count outside the table uses the first row, which keeps the array access in range.
  const TurnWeights& w = kTurnWeights[turned >= 0 && turned < kTurnRows ? turned : 0];
  return {WheelData(BoosterType::Coins, small, w.small), WheelData(BoosterType::Coins, big, w.big),
          WheelData(BoosterType::Wild, 1, w.wild), WheelData(randomBooster, 1, w.booster),
          WheelData(BoosterType::None, 0, w.bomb)};
}

LuckyCard::LuckyCard(int index, engine::Vec3 home) : engine::Node("LuckyCard"), home_(home) {
  SetLocalPosition(home);
  button = AddNew<engine::Button>("btCard", "card-" + std::to_string(index), kCardSize);
  button->sprite->cornerRadius = 14;
  imgFace = engine::AddImage(*button, "imgFace", kCardSize, engine::Color::White());
  imgIcon = engine::AddImage(*button, "imgIcon", {130, 130}, engine::Color::White());
  imgIcon->SetLocalPosition({0, 30, 0});
  txtAmount = engine::AddText(*button, "txtAmount", "", 46, {kCardSize.x - 16, 60}, engine::Color::Rgb(0x7a4a00));
  txtAmount->label->bold = true;
  txtAmount->SetLocalPosition({0, -90, 0});
}

// Makes the card ready for a new game from whatever state the last one left it in. The tweens must
// be killed first: a fall still running would go on moving the card and hide it when it ends. Card
// and button are separate targets, since FlyOff moves the card and OpenCard scales the button.
void LuckyCard::Init(std::function<void(LuckyCard*)> callback) {
  tw::KillTarget(*this);
  tw::KillTarget(*button);
  SetActive(true);
  SetLocalPosition(home_);
  SetLocalEuler({0, 0, 0});
  SetLocalScale(1);
  button->SetLocalScale(1);
  isOpen = isCollect = false;
  prize.reset();
  button->sprite->image = ChosenBack();
  button->sprite->color = engine::Color::White();
  for (engine::Node* part : {imgFace, imgIcon, txtAmount}) part->SetActive(false);
  // Without this every new game would add one more call for each tap.
  button->RemoveAllListeners();
  button->AddListener([this, callback = std::move(callback)] { callback(this); });
}

// The state changes at once, before the animation, so a second tap is ignored and TurnedCount
// includes the card while it is still turning. The prize must be stored by then too, because
// ShowFace reads it halfway through.
void LuckyCard::OpenCard(const CardCommonity& commonity, bool collect) {
  if (isOpen) return;
  isOpen = true;
  isCollect = collect;
  prize = commonity;
  SoundManager::Instance()->PlaySound(RewardSounds::kCardTurn);
  tw::KillTarget(*button);
  // Narrows the button to zero width, swaps the picture while nothing can be seen, and widens it
  // again, which looks like a card turning over.
  tw::NewSequence(button)
      .Append(tw::Scale(*button, {0, 1, 1}, RewardTiming::kCardHalfTurn))
      .AppendCallback([this] { ShowFace(); })
      .Append(tw::Scale(*button, {1, 1, 1}, RewardTiming::kCardHalfTurn));
}

// Chooses among three layouts: the bomb alone without an amount, a wild or rocket picture with the
// amount low on the card, or an icon with the amount closer below it.
void LuckyCard::ShowFace() {
  const BoosterType type = prize->boosterType;
  const bool bomb = type == BoosterType::None;
  button->sprite->image = kFacePicture;
  // A revealed card is paler: it was never the player's.
  button->sprite->color = isCollect ? engine::Color::White() : engine::Color::Rgb(0xc9c9c9);
  const bool whole = bomb || ShowsWholeFace(type);
  imgFace->SetActive(whole);
  if (whole) {
    // A wild or rocket card stands inside the face, above its amount.
    imgFace->sprite->image = bomb ? kBombPicture : PrizeSprite(type);
    imgFace->sprite->size = bomb ? engine::Vec2{170, 170} : kPictureCardSize;
    imgFace->SetLocalPosition({0, bomb ? 0.0f : 22.0f, 0});
  }
  imgIcon->SetActive(!whole);
  if (!whole) imgIcon->sprite->image = PrizeSprite(type);
  txtAmount->SetActive(!bomb);
  // The tall picture, 215 high and centred at 22, ends at 22 - 107.5 = -85.5. The label, 60 high
  // and centred at -118, starts at -88 and so just clears it.
  txtAmount->SetLocalPosition({0, whole ? -118.0f : -90.0f, 0});
  engine::SetText(txtAmount, "+" + std::to_string(prize->Rewards));
}

void LuckyCard::FlyOff() {
  auto& look = GetWorld()->LookRandom();
  // A random direction of length up to 1, times 1080 degrees, so the card spins by at most three
  // turns about any axis.
  const engine::Vec3 spin = look.InsideUnitSphere() * (360 * kFlyTurns);
  tw::Rotate(*this, LocalEuler() + spin, RewardTiming::kFlySpin);
  tw::Move(*this, WorldPosition() + kFlyBy, RewardTiming::kFlyMove).OnComplete([this] {
    // Stops the spin if it is still running when the move ends, before the card is hidden.
    tw::KillTarget(*this);
    SetActive(false);
  });
}

LuckyGame::LuckyGame() : BaseDialog("LuckyGame", {1420, 900}) {
  auto* title = AddTitle("LUCKY CARDS");
  title->label->color = engine::Color::Rgb(0xffd45c);
  title->label->outline = 3;
  auto* hint = engine::AddText(*panel, "txtHint", "Turn cards and keep their prizes, until a bomb turns up!", 38,
                               {1200, 60}, engine::Color::Rgb(0xd6e4f2));
  hint->SetLocalPosition({0, 290, 0});
  for (int i = 0; i < kCardCount; ++i) {
    const int row = i / 5, column = i % 5;
    // Two rows of five: x runs from -490 to 490 in steps of 245, and the rows lie at y = 85 and y
    // = -245.
    const engine::Vec3 at{(static_cast<float>(column) - 2) * kCardPitchX, 85 - static_cast<float>(row) * kCardPitchY, 0};
    cards.push_back(panel->AddNew<LuckyCard>(i, at));
  }
}

// Leaves out the base class's OnShow: any tween under the dialog's id is stopped and the panel
// gets its final scale directly.
void LuckyGame::OnShow(std::any shownWith) {
  data = std::move(shownWith);
  engine::tween::Kill(TweenId());
  panel->SetLocalScale(TargetScale());
}

void LuckyGame::OnHide() { SetActive(false); }

void LuckyGame::InitCard(const LevelInfoData& info, const ScheduleData& key, std::function<void()> then) {
  levelInfo = info;
  schedule = key;
  if (key.level == kTutorialLevel) GameManager::Instance()->OnShowDialog(LuckyTutorial::kPath);
  isGameOver = false;
  paid_ = false;
  rewards.clear();
  callback = std::move(then);
  // An ending left from an earlier game would otherwise reveal this game's cards and list its
  // prizes.
  tw::Kill(EndingId());
  for (LuckyCard* card : cards) card->Init([this](LuckyCard* tapped) { OnClickOpen(tapped); });
}

// Counts revealed cards as well as the player's own, so the number keeps growing during Reveal.
int LuckyGame::TurnedCount() const {
  return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const LuckyCard* c) { return c->isOpen; }));
}

std::vector<WheelData> LuckyGame::GetCommonitys(bool isOpen) const {
  return LuckyPrizeTable(isOpen, TurnedCount(), levelInfo.LevelTicketCoins, AppearNodeConfig::Get().GetRandomBooster(schedule));
}

const WheelData* LuckyGame::RandomCard(const std::vector<WheelData>& configs) {
  return RandomPrize(configs, engine::World::Current()->PlayRandom());
}

void LuckyGame::OnClickOpen(LuckyCard* card) {
  if (isGameOver || !card || card->isOpen) return;
  // The table must be built before the card opens, because it depends on the number of open cards:
  // the first tap has to use row 0, not row 1. Holding it in a local keeps the list alive while
  // the drawn prize is in use.
  const std::vector<WheelData> table = GetCommonitys(true);
  const WheelData* prize = RandomCard(table);
  if (!prize) return;
  card->OpenCard(*prize, true);
  rewards.push_back(*prize);
  CheckOver(*prize);
}

// Expects the card to be open already, so the tenth turn counts ten cards and ends the game even
// without a bomb.
void LuckyGame::CheckOver(const WheelData& commonity) {
  const bool bomb = commonity.boosterType == BoosterType::None;
  // A game whose every card was turned without a bomb ends as one that found it.
  if (!bomb && TurnedCount() < static_cast<int>(cards.size())) return;
  isGameOver = true;
  if (bomb) SoundManager::Instance()->PlaySound(RewardSounds::kBomb);
  RunEnding();
}

void LuckyGame::RunEnding() {
  tw::NewSequence(this)
      .AppendInterval(RewardTiming::kEndingPause)
      .AppendCallback([this] { Reveal(); })
      .AppendInterval(RewardTiming::kEndingPause)
      .AppendCallback([this] {
        // After Reveal every card that got a prize is open, so isCollect is what tells the
        // player's cards, which stay, from the others.
        for (LuckyCard* card : cards) {
          if (!card->isCollect) card->FlyOff();
        }
      })
      .AppendInterval(RewardTiming::kEndingPause)
      .AppendCallback([this] { ShowRewards(MergeRewards(rewards), "THANK YOU", "OK", [this] { ClickReward(); }); })
      .SetId(EndingId());
}

void LuckyGame::Reveal() {
  for (LuckyCard* card : cards) {
    if (card->isOpen) continue;
    const std::vector<WheelData> table = GetCommonitys(false);
    if (const WheelData* prize = RandomCard(table)) card->OpenCard(*prize, false);
  }
}

void LuckyGame::ClickReward() {
  if (!isGameOver || paid_) return;
  // Set before the payout, so a second press cannot pay again.
  paid_ = true;
  try {
    const MapData* map = MapData::Instance();
    // A game already marked played has paid: its prizes are never paid twice.
    if (map && !map->IsLuckyGame(schedule.level)) {
      DadidirudData::Instance()->PayRewards(rewards, CommoditySource::Free, schedule.level);
    }
    TheEffects().CreateCoinBurst(kCoinBurstFrom, engine::SortingLayer::UI);
    auto* gm = GameManager::Instance();
    gm->OnShowLoading(true, [this, gm] {
      gm->OnShowLoading(false);
      gm->OnHideDialog(this);
      if (callback) callback();
    });
  } catch (const std::exception& e) {
    spdlog::error("LUCKY GAME PAYOUT FAIL: {}", e.what());
  }
}

LuckyTutorial::LuckyTutorial() : BaseDialog("LuckyTutorial", {940, 620}) {
  AddTitle("Lucky Cards");
  auto* text = engine::AddText(*panel, "txtContent",
                               "Tap a card to turn it and keep its prize.\nEach card you turn makes a bomb likelier.\n"
                               "When the bomb shows, the game is over\nand you keep everything you found!",
                               38, {840, 240});
  text->SetLocalPosition({0, 40, 0});
  auto* ok = AddButton("btOk", "ok", "Got it!", {0, -210});
  ok->sprite->color = engine::Color::Rgb(0x3fa34d);
  // The game itself ignores OnCloseDialog, but this dialog keeps the base version and can be
  // closed over it.
  ok->AddListener([this] { OnCloseDialog(); });
}

}  // namespace summit
