#include "flow/game_scene.h"

#include <limits>
#include <spdlog/spdlog.h>

#include "board/board_data.h"
#include "board/card_manager.h"
#include "board/desk.h"
#include "board/find_objects_with_click.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"
#include "board/streaks.h"
#include "board/totem.h"
#include "boosters/booster_buttons.h"
#include "boosters/booster_manager.h"
#include "config/level_config.h"
#include "config/map_manager.h"
#include "data/dadidirud_data.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "flow/effect_manager.h"
#include "flow/game_background.h"
#include "flow/join_game_helper.h"
#include "flow/top_user_ui.h"
#include "board/base_extra.h"
#include "services/ad_manager.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"
#include "shell/game_manager.h"
#include "shell/player_settings.h"
#include "tutorial/guide_helper.h"
#include "tutorial/hint_helper.h"
#include "tutorial/lessons.h"
#include "tutorial/tip_manager.h"

namespace summit {

namespace tw = engine::tween;

namespace {
constexpr float kButtonSlide = 0.7f;
constexpr float kVideoSlide = 0.5f;
constexpr float kBuyStepDelay = 0.07f;
constexpr float kUndoSlide = 0.5f;
constexpr int kVideoCards = 3;
constexpr float kHalfCanvasHeight = engine::Canvas::kHalfHeight;
constexpr float kButtonRowLift = 75;    // the row's height above the bottom edge, in canvas units
constexpr float kBoosterRowLift = 205;  // the boosters' row, above it and below the lowest desk card
constexpr float kStoreX = 440, kBarX = 680, kBoosterSpacing = 105;
// What the boosters' row covers, its store buttons' left edges to the bar's last badge, and the
// room it keeps beside the collected pile and the screen's edge.
constexpr float kRowLeft = kStoreX - IBoosterUI::kSize / 2, kRowRight = kBarX + 2 * kBoosterSpacing + IBoosterUI::kSize / 2 + 15;
constexpr float kRowGap = 10;
constexpr float kVideoX = 675, kUndoX = 485, kBuyStepX = 675, kEndX = 865;
const engine::Vec2 kButtonSize{180, 100};

engine::Button* AddHudButton(engine::Node& parent, const char* name, const char* command, const char* caption, float x) {
  auto* button = parent.AddNew<engine::Button>(name, command, kButtonSize);
  button->SetLocalPosition({x, GameScene::kHiddenHeight, 0});
  button->SetCaption(caption);
  // One line above the price: a caption that wrapped would run into it.
  if (auto* text = button->FindChild("Caption")) {
    text->label->fontSize = 32;  // "+5 Cards" on one line
    text->label->box = {kButtonSize.x + 40, 44};
    text->SetLocalPosition({0, 18, 0});
  }
  return button;
}

engine::Node* AddPrice(engine::Button& button) {
  auto* price = engine::AddText(button, "txtPrice", "", 28, {kButtonSize.x, 36});
  price->SetLocalPosition({0, -24, 0});
  return price;
}
}  // namespace

GameScene::GameScene() : MonoSingleton(std::string("GameScene")) {
  music = "Sounds/music/background_enter";
  // The table lies below the cards: on a canvas of its own, not on the interface's layer.
  engine::AddImage(*AddNew<engine::Canvas>("Table", engine::SortingLayer::Default, -1000), "background", {1920, 1080},
                   engine::Color::Rgb(0x1d6b3f), "bg/table")
      ->AddNew<GameBackground>();
  // The board lives and dies with the scene. The desk comes last: it reads the level when it
  // starts, after the others have started.
  AddNew<GameConfigs>();
  AddNew<CardManager>();
  AddNew<ExtraManager>();
  AddNew<HandCardSystem>();
  auto* streaks = AddNew<PlayStreaksSystem>();
  AddNew<OperatingHelper>();
  AddNew<BoosterManager>();
  AddNew<EffectManager>();
  AddNew<TipManager>();
  AddNew<Lessons>();
  AddNew<Totem>();
  AddNew<FindObjectsWithClick>();
  AddNew<TopUserUI>();
  BuildHud();
  streaks->imgStreak = imgStreak;
  streaks->streakBar = imgStreak->Parent();
  AddNew<GameDesk>();
}

void GameScene::Awake() {
  MonoSingleton::Awake();
  if (IsDuplicate()) return;
  engine::ProvideService<CardTable>(this, *this);
  GetWorld()->AddLayout(this, [this] { LayOutHud(); });
}

ScheduleData GameScene::Schedule() const { return JoinGameHelper::Instance()->GetSchedule(); }
bool GameScene::IsTutorial() const { return JoinGameHelper::Instance()->IsTutorial(); }
bool GameScene::IsFirstPlay() const { return JoinGameHelper::Instance()->IsFirstPlay(); }
uint64_t GameScene::CountLevelStart() { return JoinGameHelper::Instance()->CountLevelStart(); }
void GameScene::OnLevelLoading() { TopUserUI::Instance()->OnShowTop(false, false); }
void GameScene::OnLevelLoadFailed() { JoinGameHelper::Instance()->LevelLoadFailed(); }
void GameScene::OnLevelOver() {
  TipManager::Instance()->Clear();
  SkipTutorialButton->SetActive(false);
  SetButtonLayerVisable(false);  // nothing of the table's rows stays up behind the result
  HintButton->SetActive(false);
  panelBooster->Parent()->SetActive(false);
  // A tip still up when the level ends leaves with it.
  if (auto* gm = GameManager::Instance()) {
    for (BaseDialog* dialog : std::vector<BaseDialog*>(gm->Dialogs())) {
      if (dynamic_cast<GuideHelper*>(dialog)) gm->OnHideDialog(dialog);
    }
  }
  SetOverButtons(false);  // an ended level offers no more cards
}
void GameScene::JoinFirstLevel() { JoinGameHelper::Instance()->JoinWithoutFee(ScheduleData(1, 0, 1)); }

void GameScene::OnHandReady(const std::vector<BoosterType>& levelBoosters) {
  SetButtonLayerVisable(true);
  for (IBoosterStoreUI* store : StoreItems) store->OnStart(store->boosterType, {});
  if (BoardData::IsShowCommomBooster()) CreatorBoosters(levelBoosters);
  SetLevel();
  TopUserUI::Instance()->OnShowTop(true, true);
}

void GameScene::BuildHud() {
  auto* hud = canvas->AddNew<engine::Node>("hud");
  // Right of the collected pile: the store boosters, then the level's booster bar.
  auto* boosterRow = hud->AddNew<engine::Node>("panelBoosters");
  for (BoosterType type : {BoosterType::Wild, BoosterType::Rocket}) {
    auto* store = boosterRow->AddNew<IBoosterStoreUI>();
    store->boosterType = type;
    store->SetActive(false);  // until the level starts
    StoreItems.push_back(store);
  }
  panelBooster = boosterRow->AddNew<engine::Node>("panelBooster");

  auto* streak = hud->AddNew<engine::Node>("panelStreak");
  auto* bar = streak->AddNew<engine::Node>("imgStreakBar");
  auto* frame = engine::AddImage(*bar, "imgStreakFrame", {620, 36}, engine::Color::Rgb(0x0b2418), "ui/bar_frame");
  frame->sprite->cornerRadius = 18;
  auto* fill = engine::AddImage(*bar, "imgStreak", {600, 24}, engine::Color::Rgb(0xf2c14e), "ui/bar_fill");
  fill->SetLocalPosition({-300, 0, 0});
  fill->sprite->pivot = {0, 0.5f};
  fill->sprite->fillAmount = 0;
  fill->sprite->cornerRadius = 12;
  imgStreak = fill;

  auto* row = hud->AddNew<engine::Node>("panelButtons");
  // Above the five cards for coins: the two ways to more cards, one over the other.
  VideoStepButton = AddHudButton(*row, "VideoStepButton", "video-step", "+3 Cards", kVideoX);
  VideoStepButton->sprite->color = engine::Color::Rgb(0x8a55c7);
  engine::SetText(AddPrice(*VideoStepButton), "5 s break");
  VideoStepButton->AddListener([this] { ClickVideoStep(); });
  UndoButton = AddHudButton(*row, "UndoButton", "undo", "Undo", 485);
  txtUndoPrice = AddPrice(*UndoButton);
  UndoButton->AddListener([this] { ClickUndo(); });
  BuyStepButton = AddHudButton(*row, "BuyStepButton", "buy-step", "+5 Cards", 675);
  txtBuyStepPrice = AddPrice(*BuyStepButton);
  BuyStepButton->AddListener([this] { ClickBuyStep(); });
  CloseButton = AddHudButton(*row, "CloseButton", "end-game", "End", 865);
  CloseButton->sprite->color = engine::Color::Rgb(0xb5483b);
  CloseButton->AddListener([this] { ClickEndGame(); });
  WritePrices();
  BuildCornerButtons(*hud);
  // The level's number, low between the two piles.
  txtLevel = engine::AddText(*hud, "txtLevel", "", 34, {260, 50}, engine::Color::Rgb(0xd9efe0));
  txtLevel->label->bold = true;
  txtLevel->label->outline = 2;
}

// The skip button of the first lesson at the top left; the hint button at the bottom right,
// above the row of buttons.
void GameScene::BuildCornerButtons(engine::Node& hud) {
  SkipTutorialButton = hud.AddNew<engine::Button>("SkipTutorialButton", "skip-tutorial", engine::Vec2{220, 84});
  SkipTutorialButton->sprite->color = engine::Color::Rgb(0x8a8f98);
  SkipTutorialButton->SetCaption("Skip");
  SkipTutorialButton->AddListener([this] { ClickSkilTutorial(); });
  SkipTutorialButton->SetActive(false);

  HintButton = hud.AddNew<engine::Button>("HintButton", "hint", engine::Vec2{112, 112});
  HintButton->sprite->color = engine::Color::Rgb(0xe0a526);
  HintButton->sprite->cornerRadius = 56;
  engine::AddImage(*HintButton, "icon", {76, 76}, engine::Color::White(), "ui/icon_hint")->SetLocalPosition({0, 2, 0});
  HintButton->AddListener([] { HintHelper::Instance()->ShowHint(); });
}

// Screens narrower than 16:9 shrink the interface as they shrink the desk; the rows stay on the
// screen's edges, and hidden buttons still lie beyond the bottom edge. The left-handed layout
// mirrors the row and the corner buttons.
void GameScene::LayOutHud() {
  const engine::World& world = *GetWorld();
  const float a = world.NarrowScreenScale();
  const float mirror = PlayerSettings::Mirror();
  const float halfWidth = world.CameraHalfWidth() * engine::Canvas::kUnitsPerWorld;
  auto* streak = imgStreak->Parent()->Parent();
  streak->SetLocalPosition({0, kHalfCanvasHeight - 70 * a, 0});
  streak->SetLocalScale(a);
  auto* row = UndoButton->Parent();
  row->SetLocalPosition({0, -kHalfCanvasHeight + kButtonRowLift * a, 0});
  row->SetLocalScale(a);
  for (auto [button, x] : {std::pair{VideoStepButton, kVideoX}, {UndoButton, kUndoX}, {BuyStepButton, kBuyStepX}, {CloseButton, kEndX}}) {
    button->SetLocalPosition({x * mirror, button->LocalPosition().y, 0});
  }
  // The boosters' row stands right of the collected pile, which keeps its place as narrower screens
  // shrink it; where the row would come within half a gap of the pile it moves out to a whole gap
  // and shrinks to stay on the screen (at 4:3 it keeps its own size: a shrink of a hair would only
  // blur its icons).
  const float pileRight = (HandCardSystem::kCollectedPilePosition.x + BaseCard::PokerWidth / 2 * a) * engine::Canvas::kUnitsPerWorld + kRowGap;
  float rowScale = a, rowShift = 0;
  if (kRowLeft * a < pileRight - kRowGap / 2) {
    rowScale = std::min(a, (halfWidth - kRowGap - pileRight) / (kRowRight - kRowLeft));
    rowShift = pileRight - kRowLeft * rowScale;
  }
  auto* boosterRow = panelBooster->Parent();
  boosterRow->SetLocalPosition({rowShift * mirror, -kHalfCanvasHeight + kBoosterRowLift * a, 0});
  boosterRow->SetLocalScale(rowScale);
  for (size_t i = 0; i < StoreItems.size(); ++i) {
    StoreItems[i]->SetLocalPosition({(kStoreX + kBoosterSpacing * static_cast<float>(i)) * mirror, 0, 0});
  }
  // The bar's buttons run to the right of its origin, so mirrored it starts where it used to end.
  const float barSpan = kBoosterSpacing * 2;
  panelBooster->SetLocalPosition({mirror > 0 ? kBarX : -(kBarX + barSpan), 0, 0});
  SkipTutorialButton->SetLocalPosition({(-halfWidth + 150 * a) * mirror, kHalfCanvasHeight - 175 * a, 0});
  SkipTutorialButton->SetLocalScale(a);
  HintButton->SetLocalPosition({(halfWidth - 90 * a) * mirror, -kHalfCanvasHeight + 250 * a, 0});
  HintButton->SetLocalScale(a);
  txtLevel->SetLocalPosition({0, -kHalfCanvasHeight + 60 * a, 0});
  txtLevel->SetLocalScale(a);
}

void GameScene::WritePrices() {
  engine::SetText(txtUndoPrice, Utils::FormatMoneyDot(undoCoins, "."));
  engine::SetText(txtBuyStepPrice, Utils::FormatMoneyDot(stepCoins, "."));
}

engine::Tween* GameScene::Slide(engine::Node* button, float height, float duration, float delay) {
  if (!button) return nullptr;
  const std::string id = "Slide_" + std::to_string(button->Id());
  tw::Kill(id);
  return &tw::LocalMoveY(*button, height, duration).SetDelay(delay).SetId(id);
}

void GameScene::SetLevel() {
  buyStep = 1;
  const int level = JoinGameHelper::Instance()->GetSchedule().level;
  engine::SetText(txtLevel, level == 0 ? "LESSON" : "LEVEL " + std::to_string(level));
  const LevelInfoData* info = MapManager::Instance()->GetLevelInfoData(JoinGameHelper::Instance()->GetSchedule());
  if (!info) {
    // Without its economics the level keeps the prices it was built with.
    spdlog::error("KHONG LOAD DC LEVEL INFO DATA: level {} has no economics record; it keeps the prices it was built with",
                  JoinGameHelper::Instance()->GetSchedule().ToJson());  // fixed text: tests read it
    levelInfoData.reset();
    WritePrices();
    return;
  }
  levelInfoData = *info;
  undoCoins = static_cast<int64_t>(static_cast<double>(info->LevelTicketCoins) * 0.5);
  stepCoins = IsLowBuyStepCoins() ? info->LevelTicketCoins : 2 * static_cast<int64_t>(info->LevelTicketCoins);
  WritePrices();
  SkipTutorialButton->SetActive(IsFirstPlay());
}

void GameScene::CreatorBoosters(const std::vector<BoosterType>& boosters) {
  spdlog::info("CREATE BOOSTER: {}", boosters.size());
  for (IBoosterUI* item : BoosterItems) item->Destroy();
  BoosterItems.clear();
  constexpr const char* kTemplate = IBoosterUI::kTemplate;
  if (!GetWorld()->GetResources().HasTemplate(kTemplate)) {
    spdlog::error("CREATE BOOSTER FAIL: {} not found", kTemplate);  // fixed text: tests read it
    return;
  }
  for (size_t i = 0; i < 3 && i < boosters.size(); ++i) {
    std::unique_ptr<engine::Node> made = GetWorld()->GetResources().Instantiate(kTemplate);
    auto* item = dynamic_cast<IBoosterUI*>(made.get());
    if (!item) continue;
    panelBooster->AddChild(std::move(made));
    item->SetLocalPosition({kBoosterSpacing * static_cast<float>(i), 0, 0});
    item->OnStart(boosters[i], [](BoosterType type) {
      spdlog::info("USE BOOSTER: {}", BoosterTypeName(type));
      BoosterManager::Instance()->PutBooster(type);
    });
    BoosterItems.push_back(item);
  }
  if (boosters.size() < 3) spdlog::error("CREATE BOOSTER: only {} boosters for three buttons", boosters.size());
}

void GameScene::SetButtonLayerVisable(bool visable) {
  VideoStepButton->interactable = visable;
  if (visable) return;
  Slide(VideoStepButton, kHiddenHeight, kVideoSlide);
  Slide(CloseButton, kHiddenHeight, kButtonSlide);
  Slide(BuyStepButton, kHiddenHeight, kButtonSlide, kBuyStepDelay);
  Slide(UndoButton, kHiddenHeight, kButtonSlide, 2 * kBuyStepDelay);
}

void GameScene::SetOverButtons(bool visable) {
  const GameDesk* desk = GameDesk::TryInstance();
  if (visable && desk && desk->IsGameOver) return;
  const float height = visable ? kShownHeight : kHiddenHeight;
  Slide(VideoStepButton, visable ? kVideoShownHeight : kHiddenHeight, kVideoSlide);
  Slide(CloseButton, height, kButtonSlide);
  engine::Tween* buy = Slide(BuyStepButton, height, kButtonSlide, kBuyStepDelay);
  if (visable && buy) buy->OnComplete([this] { GiveOutOfCardsGuide(); });
}

void GameScene::GiveOutOfCardsGuide() {
  if (!IsLevelPlaying()) return;
  TipGuideData& tip = DadidirudData::Instance()->GetUser().tip;
  if (!tip.isBuyStepCard) {
    GuideHelper::GiveOnce(tip.isBuyStepCard, *BuyStepButton, kBuyStepGuide, [this] { ClickBuyStep(); });
  } else {
    GuideHelper::GiveOnce(tip.isBuyVideoCard, *VideoStepButton, kVideoStepGuide, [this] { ClickVideoStep(); });
  }
}

void GameScene::SetUndoButtonVisable(bool visable) {
  if (JoinGameHelper::Instance()->IsFirstPlay()) return;
  const GameDesk* desk = GameDesk::TryInstance();
  if (visable && desk && desk->IsGameOver) return;  // a level that has ended takes nothing back
  Slide(UndoButton, visable ? kUndoShownHeight : kHiddenHeight, kUndoSlide);
}

bool GameScene::IsLowBuyStepCoins() const {
  const ScheduleData& s = JoinGameHelper::Instance()->GetSchedule();
  return s.world == 1 && s.level < 10;
}

bool GameScene::IsCanUndo() { return DadidirudData::Instance()->SubMoney(undoCoins); }
bool GameScene::IsCanBuyStep() { return DadidirudData::Instance()->SubMoney(stepCoins); }

void GameScene::UndoOnce() {
  const int64_t ticket = levelInfoData ? levelInfoData->LevelTicketCoins : 0;
  undoCoins += ticket / 2;
  WritePrices();
}

void GameScene::BuyStepOnce() {
  buyStep += 1;
  int64_t rise = 0;
  if (__builtin_mul_overflow(stepCoins / 2, static_cast<int64_t>(buyStep), &rise) ||
      __builtin_add_overflow(stepCoins, rise, &stepCoins)) {
    stepCoins = std::numeric_limits<int64_t>::max();  // far beyond any wallet
  }
  WritePrices();
}

bool GameScene::IsLevelPlaying() const {
  const GameDesk* desk = GameDesk::TryInstance();
  return desk && desk->IsPlaying && !desk->IsGameOver;
}

void GameScene::ClickUndo() {
  auto* steps = OperatingHelper::Instance();
  if (!steps->CanUndo()) return;  // nothing is charged for an undo that would be refused
  if (!IsCanUndo()) return;
  steps->UndoStep();
  UndoOnce();
  SoundManager::Instance()->PlaySound("Sounds/effect/effect_card_retry");
}

void GameScene::ClickBuyStep() {
  if (!IsLevelPlaying()) return;  // a level that has just ended takes no more coins for cards
  if (!IsCanBuyStep()) return;
  auto* hand = HandCardSystem::Instance();
  hand->AppendLeftCards(5, {});
  hand->UpdateNeedHasCard();
  OperatingHelper::Instance()->ClearStep();
  SetOverButtons(false);
  BuyStepOnce();
}

void GameScene::ClickVideoStep() {
  if (!IsLevelPlaying()) return;
  AdManager::Instance()->ShowRewardVideo(*this, [this](bool success) {
    // A break that ends after its level does not add cards to the next one.
    if (!success || !IsLevelPlaying()) return;
    auto* hand = HandCardSystem::Instance();
    hand->AppendLeftCards(kVideoCards, {});
    hand->UpdateNeedHasCard();
    OperatingHelper::Instance()->ClearStep();
    SetOverButtons(false);
  });
}

void GameScene::ClickSkilTutorial() {
  GameManager::Instance()->ShowMessageBox(kSkipTitle, kSkipQuestion, MESSAGETYPE::YES_NO, [] {
    const GameDesk* desk = GameDesk::TryInstance();
    if (desk && !desk->IsGameOver) GameDesk::Instance()->SkipTutorial();
  });
}

void GameScene::ClickEndGame() {
  if (!IsLevelPlaying()) return;
  GameDesk::Instance()->GiveUp();
  SetOverButtons(false);
}

}  // namespace summit
