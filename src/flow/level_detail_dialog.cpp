/*
 * Presents a level before it is played and takes its entry payment. The constructor builds the
 * fixed nodes once; OnShow then stores the payload in levelDetail and fills the stars, fee label
 * and booster picks from it. Play pays through JoinGameHelper and hands the resulting fee to
 * JoinGame, with isPaid_ blocking a second payment until the next showing. Once Play has grown in,
 * a tab offering coins for a video slides in if a video is loaded.
 */
#include "flow/level_detail_dialog.h"

#include <spdlog/spdlog.h>

#include "boosters/booster_buttons.h"
#include "config/level_config.h"
#include "data/dadidirud_data.h"
#include "engine/tween.h"
#include "flow/icons.h"
#include "flow/join_game_helper.h"
#include "rewards/reward_dialog.h"
#include "services/ad_manager.h"
#include "shell/game_manager.h"
#include "shell/utils.h"
#include "tutorial/guide_helper.h"

namespace summit {

namespace tw = engine::tween;

namespace {
constexpr float kButtonDelay = 0.3f, kButtonTime = 0.2f;
constexpr float kVideoFrom = 700, kVideoTime = 0.5f;
constexpr float kPickSpacing = 150, kPickScale = 1.25f;
constexpr int kVideoCoins = 1000;

// Null covers both a type the pack has no entry for and an entry whose total is 0, so callers need
// only a null test to know whether a ticket can be used.
const BoosterCommodity* Held(BoosterType type) {
  const BoosterCommodity* commodity = DadidirudData::Instance()->GetDadidirudLocalData().PackData.FindCommodity(type);
  return commodity && commodity->GetTotal() > 0 ? commodity : nullptr;
}
}  // namespace

LevelDetailDialog::LevelDetailDialog() : BaseDialog("LevelDetailDialog", {900, 860}) {
  txtLevelLabel = AddTitle("LEVEL: ");
  txtLevelLabel->SetLocalPosition({0, 340, 0});
  stars = panel->AddNew<IStarGroupUI>(120.0f, 140.0f, true);
  stars->SetLocalPosition({0, 205, 0});

  auto* caption = engine::AddText(*panel, "txtCostCaption", "Entry fee", 34, {420, 50}, engine::Color::Rgb(0xb9d3ee));
  caption->SetLocalPosition({0, 132, 0});
  auto* cost = engine::AddImage(*panel, "panelCost", {420, 100}, engine::Color::Rgb(0x173049), "ui/panel");
  cost->sprite->cornerRadius = 50;
  cost->SetLocalPosition({0, 55, 0});
  imgCostCoin_ = engine::AddImage(*cost, "imgCoin", {64, 64}, engine::Color::Rgb(0xf2c14e), "ui/coin");
  imgCostCoin_->SetLocalPosition({-130, 0, 0});
  txtCostLabel = engine::AddText(*cost, "txtCostLabel", "", 54, {300, 80}, engine::Color::Rgb(0xffd45c));
  txtCostLabel->label->bold = true;
  txtCostLabel->SetLocalPosition({30, 0, 0});

  freePlayUI = panel->AddNew<FreePlayUI>();
  freePlayUI->SetLocalPosition({0, -45, 0});

  // The boosters to take into the level, picked here and spent when it starts.
  auto* pickCaption = engine::AddText(*panel, "txtBoosterCaption", "Boosters", 34, {420, 50}, engine::Color::Rgb(0xb9d3ee));
  pickCaption->SetLocalPosition({0, -105, 0});
  panelBoosters_ = panel->AddNew<engine::Node>("panelBoosters");
  panelBoosters_->SetLocalPosition({0, -185, 0});

  btPlay = AddButton("btPlay", "play", "Play", {0, -320}, {380, 120});
  btPlay->sprite->color = engine::Color::Rgb(0x3fa34d);
  btPlay->AddListener([this] { ClickPlay(); });
  btClose = AddCloseButton();

  // Coins for a bonus break, while one can be taken: a tab below the dialog, still on the screen.
  auto* videoPlace = AddNew<engine::Node>("videoPlace");
  // This node holds the tab's resting place, so panelVideo can slide with plain local offsets: it
  // starts at 700 and ends at 0.
  videoPlace->SetLocalPosition({0, -480, 0});
  panelVideo = engine::AddImage(*videoPlace, "panelVideo", {520, 110}, engine::Color::Rgb(0x6b3fa0), "ui/panel");
  panelVideo->sprite->cornerRadius = 40;
  auto* video = panelVideo->AddNew<engine::Button>("btVideo", "video-coins", engine::Vec2{500, 96});
  video->sprite->color = engine::Color::Rgb(0x8a55c7);
  // The amount is spelled out here while ClickWatchVideo pays kVideoCoins, so the two have to
  // change together.
  video->SetCaption("Bonus break: +1000");
  video->AddListener([this] { ClickWatchVideo(); });
  panelVideo->SetActive(false);
}

void LevelDetailDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  // shownWith has been moved from, so the payload is read from the data member. The pointer form
  // of any_cast gives null for an empty or differently typed payload instead of throwing, and
  // nothing below runs then.
  const auto* detail = std::any_cast<LevelDetail>(&data);
  if (!detail) return;
  levelDetail = *detail;
  isPaid_ = false;
  for (engine::Button* button : {btPlay, btClose}) {
    // A tween left from an earlier showing would go on changing the scale, so it is stopped before
    // the button is set to 0.
    tw::KillTarget(*button);
    button->SetLocalScale(0);
  }
  const MapData* map = MapData::Instance();
  const LevelMapData* record = map ? map->GetLevelPlayerData(detail->scheduleData) : nullptr;
  const LevelMapData empty;
  // A level without a record gets a default one, because IStarGroupUI hides its whole panel when
  // it is passed null.
  stars->SetLevelData(record ? record : &empty);
  UpdateFreePlay();
  ShowBoosters(detail->scheduleData);
  engine::SetText(txtLevelLabel, "LEVEL: " + std::to_string(detail->scheduleData.level));
  // The video check waits until Play has finished growing, 0.3 + 0.2 = 0.5 s after the showing, so
  // a video that loads in the meantime still counts.
  tw::Scale(*btPlay, 1, kButtonTime).SetDelay(kButtonDelay).OnComplete([this] {
    if (!VideoAvailable()) return;
    panelVideo->SetActive(true);
    panelVideo->SetLocalPosition({0, kVideoFrom, 0});
    tw::LocalMoveY(*panelVideo, 0, kVideoTime);
  });
  tw::Scale(*btClose, 1, kButtonTime).SetDelay(kButtonDelay);
}

void LevelDetailDialog::UpdateFreePlay() {
  costTicket_ = BoosterType::None;
  // FreePlay is tried before ExpiredPlay and the first kind held wins, which keeps costTicket_ and
  // the label on the same ticket. With neither held, costTicket_ stays None and the coin price
  // appears.
  for (auto [ticket, source] : {std::pair{BoosterType::FreePlay, CommoditySource::Free},
                                std::pair{BoosterType::ExpiredPlay, CommoditySource::Free}}) {
    if (const BoosterCommodity* held = Held(ticket)) {
      costTicket_ = ticket;
      freePlayUI->UpdateFreePlay(*held, source);
      engine::SetText(txtCostLabel, kFree);
      imgCostCoin_->SetActive(false);
      return;
    }
  }
  freePlayUI->UpdateFreePlay(BoosterCommodity(BoosterType::FreePlay), CommoditySource::None);
  imgCostCoin_->SetActive(true);
  // OnShow sets levelDetail before it calls this method; until a level has been set the price
  // reads as 0.
  const long long price = levelDetail ? levelDetail->levelInfoData.LevelTicketCoins : 0;
  engine::SetText(txtCostLabel, Utils::FormatMoneyDot(price, "."));
}

void LevelDetailDialog::ClickPlay() {
  // One payment per showing: taps while the curtain closes find the fee paid.
  if (!levelDetail || isPaid_) return;
  auto* join = JoinGameHelper::Instance();
  const std::optional<EntryFee> fee = join->PayEntry(levelDetail->levelInfoData, levelDetail->scheduleData);
  if (!fee) return;  // coins short: the dialog stays open
  // Set only once PayEntry has returned a fee, so a refused payment can be tried again. OnShow
  // clears it.
  isPaid_ = true;
  if (fee->ticket != BoosterType::None) UpdateFreePlay();
  join->JoinGame(levelDetail->scheduleData, levelDetail->levelInfoData, *fee);
}

void LevelDetailDialog::ShowBoosters(const ScheduleData& key) {
  // The old picks go before the level is loaded, so a file that is missing or does not parse
  // leaves the list empty instead of showing another level's boosters.
  for (IBoosterDetailUI* pick : boosters) pick->Destroy();
  boosters.clear();
  std::string error;
  const auto text = GetWorld()->GetResources().LoadText(GameConfigs::LevelPath(key));
  const auto level = text ? LevelConfig::Parse(*text, error) : std::nullopt;
  if (!level) return;  // the level cannot be played either; Play says so
  const std::vector<BoosterType> offered = level->GetBoosters(key);
  // Centres the row: three boosters stand at -150, 0 and 150, two at -75 and 75. The size becomes
  // a float before 1 is subtracted, so an empty list cannot wrap an unsigned value.
  const float left = -kPickSpacing * (static_cast<float>(offered.size()) - 1) / 2;
  for (BoosterType type : offered) {
    auto* pick = panelBoosters_->AddNew<IBoosterDetailUI>();
    // The number of picks made so far serves as the column index, so push_back has to come after
    // the placing.
    pick->SetLocalPosition({left + kPickSpacing * static_cast<float>(boosters.size()), 0, 0});
    pick->SetLocalScale(kPickScale);
    pick->OnStart(type, {});
    boosters.push_back(pick);
  }
}

bool LevelDetailDialog::VideoAvailable() const { return AdManager::Instance()->IsLoadedVideo(); }

void LevelDetailDialog::ClickWatchVideo() {
  // The callback captures nothing and so uses no member of this dialog. A video that did not
  // succeed gives neither coins nor the reward dialog.
  AdManager::Instance()->ShowRewardVideo(*this, [](bool success) {
    if (!success) return;
    DadidirudData::Instance()->AddMoney(kVideoCoins);
    ShowRewards({WheelData(BoosterType::Coins, kVideoCoins)}, "THANK YOU", "OK", CoinBurstBelow);
  });
}

void LevelDetailDialog::OnCloseDialog() {
  // gameType is shared state on the helper, so closing the dialog resets it for whatever reads it
  // next.
  JoinGameHelper::Instance()->gameType = GameType::None;
  GiveInboxTip();
  BaseDialog::OnCloseDialog();
}

// Once per player, when the map shows an inbox: where the daily bonuses wait.
void LevelDetailDialog::GiveInboxTip() {
  const BaseScene* scene = GameManager::Instance()->GetBaseScene();
  IconInbox* inbox = scene && scene->canvas ? scene->canvas->FindInChildren<IconInbox>() : nullptr;
  // The tip needs an inbox icon that is really visible; leaving here does not touch the isInboxTip
  // flag, so the tip can still come at a later close.
  if (!inbox || !inbox->ActiveInHierarchy()) return;
  GuideHelper::GiveOnce(DadidirudData::Instance()->GetUser().tip.isInboxTip, *inbox, kInboxTip, [inbox] { inbox->OnClick(); });
}

void LevelDetailDialog::OnHide() {
  // Each showing starts without the tab; only the end of Play's animation in OnShow brings it
  // back.
  panelVideo->SetActive(false);
  BaseDialog::OnHide();
}

}  // namespace summit
