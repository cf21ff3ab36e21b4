/*
 * Assembles the game inside a new world: the lasting managers, the dialog templates, the scenes,
 * and the callbacks that join the data and start-up code to the services. The managers come first,
 * because later steps reach them through Instance() and write into their fields. Templates and
 * scenes are registered as factories. The callbacks are stored here for later and fetch their
 * managers when they run, so the data code can reach a service without depending on it.
 * ServiceChoice decides between local and scripted clients for adverts and sign-in.
 */
#include "app/bootstrap.h"

#include "achievements/achievement_dialog.h"
#include "achievements/achievement_helper.h"
#include "board/board_data.h"
#include "board/card_manager.h"
#include "boosters/booster_effects.h"
#include "config/appear_node_config.h"
#include "config/map_manager.h"
#include "data/dadidirud_data.h"
#include "data/play_stats.h"
#include "data/user_profile.h"
#include "engine/world.h"
#include "flow/effect_manager.h"
#include "flow/game_scene.h"
#include "flow/join_game_helper.h"
#include "flow/keyboard_play.h"
#include "flow/level_complete_dialog.h"
#include "flow/level_detail_dialog.h"
#include "flow/map_scenes.h"
#include "flow/stats_dialog.h"
#include "obstacles/debuff_extra.h"
#include "quests/quest_dialog.h"
#include "quests/quest_helper.h"
#include "rewards/mini_games.h"
#include "rewards/bag_dialog.h"
#include "rewards/exchange_dialogs.h"
#include "rewards/poker_dialog.h"
#include "rewards/news_config.h"
#include "rewards/rate_dialog.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services/facebook_manager.h"
#include "services/leaderboard_manager.h"
#include "services/local_clients.h"
#include "services/scripted_clients.h"
#include "services/service_dialogs.h"
#include "shell/game_manager.h"
#include "shell/loader_utility.h"
#include "shell/loading.h"
#include "shell/loading_scene.h"
#include "shell/log_dialog.h"
#include "shell/message_box.h"
#include "shell/notification.h"
#include "shell/player_settings.h"
#include "shell/sound_manager.h"
#include "shell/utils.h"
#include "tutorial/guide_helper.h"

namespace app {

namespace {
// The persistent root takes ownership of the manager. StartServices calls Instance() on managers
// it has just added, so a manager has to be reachable as soon as AddChild returns.
template <class T>
void AddManager(engine::World& world) {
  world.PersistentRoot().AddChild(std::make_unique<T>());
}

template <class T>
void AddScene(engine::World& world, const char* name) {
  // The lambda captures nothing, so it can be kept and called long after this function has
  // returned.
  world.RegisterScene(name, [](engine::World&) { return std::make_unique<T>(); });
}

// The path is the key under which the template is asked for, and each call of the factory makes a
// new object.
template <class T>
void AddTemplate(engine::World& world, const char* path) {
  world.GetResources().RegisterTemplate(path, [] { return std::make_unique<T>(); });
}

// A plain function that fits the start-up handover; it looks DadidirudData up when it is called.
void LoadSaveRecord() { summit::DadidirudData::Instance()->LoadLocalData(); }

std::unique_ptr<summit::AdvertClient> AdvertClientFor(ServiceChoice::Adverts choice) {
  using Mode = summit::ScriptedAdvertClient::Mode;
  // There is no default case: Local, and any value outside the enum, reach the local client below.
  switch (choice) {
    case ServiceChoice::Adverts::Ok: return std::make_unique<summit::ScriptedAdvertClient>(Mode::Ok);
    case ServiceChoice::Adverts::Fail: return std::make_unique<summit::ScriptedAdvertClient>(Mode::Fail);
    case ServiceChoice::Adverts::None: return std::make_unique<summit::ScriptedAdvertClient>(Mode::None);
    case ServiceChoice::Adverts::Local: break;
  }
  return std::make_unique<summit::LocalAdvertClient>();
}

std::unique_ptr<summit::SocialLoginClient> LoginClientFor(ServiceChoice::Login choice) {
  if (choice == ServiceChoice::Login::Local) return std::make_unique<summit::LocalSocialLoginClient>();
  // Local has been dealt with, so Ok passes true for a sign-in that succeeds and Fail passes
  // false.
  return std::make_unique<summit::ScriptedLoginClient>(choice == ServiceChoice::Login::Ok);
}

// The platform clients of this desktop build, and the start-up steps of the services.
void StartServices(engine::World& world, const ServiceChoice& services) {
  using namespace summit;
  AddManager<AnalyticsManager>(world);
  AddManager<LeaderboardManager>(world);
  AddManager<AdManager>(world);
  AddManager<FacebookManager>(world);
  // The clients are set after the four managers above exist, as Instance() is dereferenced at
  // once. Each manager is handed ownership of its client.
  AnalyticsManager::Instance()->SetClient(std::make_unique<LocalAnalyticsClient>());
  LeaderboardManager::Instance()->SetClient(std::make_unique<LocalGameServicesClient>());
  AdManager::Instance()->SetClient(AdvertClientFor(services.adverts));
  FacebookManager::Instance()->SetClient(LoginClientFor(services.login));
  RegisterServiceDialogs(world);

  // Held by reference so that the assignments reach the manager's own links; a copy would be lost
  // at the end of this function.
  auto& links = DadidirudData::Instance()->links;
  links.addFacebookLoginListener = [] {
    auto* news = NewsConfig::Instance();
    news->CreateDailyNews();  // after the day-change check, so the daily bonus knows the day
    // The callback keeps a bare pointer to news, so NewsConfig has to live until the sign-in has
    // answered.
    FacebookManager::Instance()->AddCallbackLogin(news, [news](bool success) { news->LoginFacebook(success); });
  };
  links.loginFacebook = [] { FacebookManager::Instance()->LoginFacebook(); };
  links.loginLeaderboard = [] { LeaderboardManager::Instance()->LogIn(); };
  // These assignments store the start-up steps without running them.
  auto& startup = GameManager::Instance()->startup;
  startup.initSocialLogin = [] { FacebookManager::Instance()->InitFacebook(); };
  startup.sendAnalyticsLogin = [] { AnalyticsManager::Instance()->EventLogin(); };
  startup.initLeaderboard = [] { LeaderboardManager::Instance()->InitLeaderBoard(); };
}
}  // namespace

void Bootstrap(engine::World& world, const ServiceChoice& services) {
  using namespace summit;
  AddManager<GameManager>(world);
  AddManager<LoaderUtility>(world);
  AddManager<SoundManager>(world);
  AddManager<PlayerSettings>(world);
  AddManager<LogManager>(world);
  AddManager<LocalizationTables>(world);
  AddManager<DadidirudData>(world);
  AddManager<PlayStats>(world);
  AddManager<DebugLogView>(world);
  AddManager<UserProfile>(world);
  AddManager<MapManager>(world);
  AddManager<JoinGameHelper>(world);
  AddManager<KeyboardPlay>(world);
  AddManager<QuestHelper>(world);
  AddManager<AchievementHelper>(world);
  AddManager<AppearNodeConfigHolder>(world);
  // Called after the managers above because it writes into DadidirudData's links and GameManager's
  // start-up steps straight away.
  StartServices(world, services);

  // These three paths are written out, so a change here must be matched wherever the template is
  // asked for.
  AddTemplate<MessageBox>(world, "GUI/MessageBox");
  AddTemplate<Notification>(world, "GUI/Notification");
  AddTemplate<Loading>(world, "GUI/Loading");
  AddTemplate<LevelCompleteDialog>(world, LevelCompleteDialog::kPath);
  AddTemplate<LevelDetailDialog>(world, LevelDetailDialog::kPath);
  AddTemplate<StatsDialog>(world, StatsDialog::kPath);
  AddTemplate<RateDialog>(world, RateDialog::kPath);
  AddTemplate<QuestDialog>(world, QuestDialog::kPath);
  AddTemplate<ExchangeBooster>(world, ExchangeBooster::kPath);
  AddTemplate<ExchangeDialog>(world, ExchangeDialog::kPath);
  AddTemplate<ExchangeReceive>(world, ExchangeReceive::kPath);
  AddTemplate<BagDialog>(world, BagDialog::kPath);
  AddTemplate<PokerDialog>(world, PokerDialog::kPath);
  AddTemplate<AchievementDialog>(world, AchievementDialog::kPath);
  AddTemplate<LogDialog>(world, LogDialog::kPath);
  AddTemplate<GuideHelper>(world, GuideHelper::kPath);
  RegisterCardTemplates(world);
  RegisterExtraTemplates(world);
  RegisterBoosterTemplates(world);
  RegisterRewards(world);
  RegisterEffectTemplates(world);

  // The scene that Main loads as soon as Bootstrap returns.
  AddScene<LoadingScene>(world, SceneName::LOADING);
  AddScene<IsLandScene>(world, SceneName::ISLAND);
  AddScene<HomeScene>(world, SceneName::HOME);
  AddScene<ChapterScene>(world, SceneName::CHAPTER);
  AddScene<GameScene>(world, SceneName::DADIDIRUD);

  // OpenApp returns without doing anything while AchievementData or MapData has no instance, so
  // this link has to be called after both exist.
  DadidirudData::Instance()->links.putAchievementConfigs = [] { AchievementHelper::Instance()->OpenApp(); };
  DadidirudData::Instance()->links.join = [](const JoinChoice& choice) {
    auto* join = JoinGameHelper::Instance();
    if (choice.joinWorld) {
      // This route passes on the world and the level alone, while the other hands over the whole
      // key.
      join->JoinWorld(choice.key.world, choice.key.level);
    } else {
      join->JoinWithoutFee(choice.key);  // loads world 1's economics and joins, or logs that it has none
    }
  };
  auto* gm = GameManager::Instance();
  gm->startup.handover = LoadSaveRecord;
  // One hook serves the world's buttons, so they need no sound code of their own. The clicked node
  // is ignored, which gives them all the same sound.
  world.SetButtonClickHook([](engine::Node&) { SoundManager::Instance()->PlaySound(Sounds::kClick); });
}

}  // namespace app
