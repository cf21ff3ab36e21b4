/*
 * Serves adverts, login, analytics and scores on the local computer, with dialogs and the
 * preference store in place of remote services. Events and scores go through Append into journals,
 * while the login keeps one JSON profile that its methods read afresh from the store each time.
 * The signed-in flags live in memory, so each run starts signed out; the stored profile lets LogIn
 * skip its dialog. Code that needs the store copes with its absence.
 */
#include "services/local_clients.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <random>
#include <spdlog/spdlog.h>

#include "data/dadidirud_data.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "services/facebook_manager.h"
#include "services/service_dialogs.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
// Null while there is no current world, so callers check the result on each use.
engine::PrefsStore* Store() {
  engine::World* world = engine::World::Current();
  return world ? world->Prefs() : nullptr;
}

bool Append(const char* journal, engine::JournalRow row, size_t keep) {
  engine::PrefsStore* store = Store();
  if (!store) return false;
  // The time is stamped here, replacing the 0 that callers put in the row.
  row.at = NowTicks();
  store->Append(journal, row, keep);
  return true;
}

std::string NewLocalId() {
  std::random_device rd;
  // Two 32-bit draws fill the upper and lower halves. Halves of 0x1 and 0xab give
  // local-00000001000000ab, always 16 hex digits.
  const uint64_t bits = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  return fmt::format("local-{:016x}", bits);
}
}  // namespace

void LocalAdvertClient::ShowRewardVideo(VideoEvents events) {
  auto* dialog = GameManager::Instance()->OnShowDialog<BonusBreakDialog>(BonusBreakDialog::kPath);
  if (!dialog) {
    // With no dialog the video counts as left early: only closed is raised, so no reward is
    // reported.
    if (events.closed) events.closed();
    return;
  }
  dialog->Watch(std::move(events));
}

LocalSocialLoginClient::Profile LocalSocialLoginClient::LoadProfile() {
  Profile profile;
  engine::PrefsStore* store = Store();
  const auto text = store ? store->Get(kProfileKey) : std::nullopt;
  if (!text) return profile;
  // With exceptions turned off, broken JSON gives a discarded value, which fails the object test
  // below.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    spdlog::error("LOCAL PROFILE UNREADABLE: a new one is made at the next sign-in");
    return profile;
  }
  // Each field is checked by itself: a missing or mistyped one keeps its default and the others
  // still load.
  if (auto it = json.find("id"); it != json.end() && it->is_string()) profile.id = it->get<std::string>();
  if (auto it = json.find("name"); it != json.end() && it->is_string()) profile.name = it->get<std::string>();
  if (auto it = json.find("signedIn"); it != json.end() && it->is_boolean()) profile.signedIn = it->get<bool>();
  return profile;
}

void LocalSocialLoginClient::SaveProfile(const Profile& profile) {
  if (engine::PrefsStore* store = Store()) {
    store->Set(kProfileKey, nlohmann::json{{"id", profile.id}, {"name", profile.name}, {"signedIn", profile.signedIn}}.dump());
  }
}

void LocalSocialLoginClient::Init(std::function<void()> initComplete) {
  initialized_ = true;
  if (initComplete) initComplete();
}

void LocalSocialLoginClient::LogIn(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> done) {
  permissions_ = permissions;
  Profile profile = LoadProfile();
  // Skipping the dialog needs all three: the stored flag, an id and a name that can still be
  // shown. A damaged profile falls through to the dialog.
  if (profile.signedIn && !profile.id.empty() && PlainDisplayName(profile.name)) {
    loggedIn_ = true;
    if (done) done({true, false, ""});
    return;
  }
  auto* gm = GameManager::Instance();
  auto* dialog = gm ? gm->OnShowDialog<SignInDialog>(SignInDialog::kPath) : nullptr;
  if (!dialog) {
    if (done) done({false, false, "the sign-in cannot be shown here"});
    return;
  }
  const UserData* user = UserData::Instance();
  // Suggests the stored name if it is valid, else the user's nickname, else nothing.
  const std::string suggested = PlainDisplayName(profile.name) ? profile.name : user ? user->nickname : "";
  dialog->Ask(suggested, [this, done](std::optional<std::string> name) {
    if (!name) {
      if (done) done({false, true, ""});
      return;
    }
    // Loaded again because the dialog may answer later, when the stored profile could have
    // changed.
    Profile signedIn = LoadProfile();
    // An existing id is kept, so signing out and in again stays the same account, even under a new
    // name.
    if (signedIn.id.empty()) signedIn.id = NewLocalId();
    signedIn.name = *name;
    signedIn.signedIn = true;
    // Saved before done runs: the login callback asks for CurrentToken, which reads the id from
    // the store.
    SaveProfile(signedIn);
    loggedIn_ = true;
    if (done) done({true, false, ""});
  });
}

std::optional<SocialLoginClient::AccessToken> LocalSocialLoginClient::CurrentToken() const {
  if (!loggedIn_) return std::nullopt;
  return AccessToken{LoadProfile().id, permissions_};
}

void LocalSocialLoginClient::LogOut() {
  loggedIn_ = false;
  Profile profile = LoadProfile();
  // Only the flag is cleared; the id and name stay for the next sign-in.
  profile.signedIn = false;
  SaveProfile(profile);
}

void LocalSocialLoginClient::Request(const std::string& path, std::function<void(const ProfileResult&)> done) {
  if (!done) return;
  ProfileResult result;
  if (!loggedIn_) {
    result.error = "not signed in";
  } else if (path == "/me") {
    const Profile profile = LoadProfile();
    result.values = {{"id", profile.id}, {"name", profile.name}};
    result.rawText = nlohmann::json{{"id", profile.id}, {"name", profile.name}}.dump();
  } else {
    result.error = "no picture";  // the local profile has none
  }
  done(result);
}

void LocalAnalyticsClient::LogEvent(const std::string& name) { Append(kJournal, {0, name, std::nullopt}, kKeep); }

void LocalAnalyticsClient::LogEvent(const std::string& name, const std::string& parameter, long long value) {
  // The parameter becomes part of the row's name: "A" with "B" is kept as "A:B", with the number
  // as its value.
  Append(kJournal, {0, name + ":" + parameter, value}, kKeep);
}

void LocalGameServicesClient::SignIn(std::function<void(bool)> done) {
  signedIn_ = true;
  if (done) done(true);
}

void LocalGameServicesClient::ReportScore(const std::string& leaderboard, long long score, std::function<void(bool)> done) {
  // False when there is no store, which tells the caller that the score was not kept.
  const bool kept = Append(kJournal, {0, leaderboard, score}, kKeep);
  if (done) done(kept);
}

void LocalGameServicesClient::ShowLeaderboard(const std::string& leaderboard) {
  std::vector<engine::JournalRow> scores;
  if (engine::PrefsStore* store = Store()) {
    for (auto& row : store->Newest(kJournal, kKeep)) {
      // The journal can hold rows of several leaderboards, so only those with the requested name
      // are shown.
      if (row.name == leaderboard) scores.push_back(std::move(row));
    }
  }
  GameManager::Instance()->OnShowDialog(LeaderboardDialog::kPath, scores);
}

}  // namespace summit
