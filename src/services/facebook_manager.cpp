/*
 * Runs the social login and carries its outcome into the user record, the listeners and the
 * caller. A login goes from LoginFacebook through the client to AuthCallback, which saves the
 * account, notifies, and then requests the name and the picture. Those two answers arrive
 * separately and update the nickname and the avatar. The name passes PlainDisplayName first,
 * because it comes from outside and is shown to the player.
 */
#include "services/facebook_manager.h"

#include <spdlog/spdlog.h>

#include "data/dadidirud_data.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
const std::vector<std::string> kReadPermissions = {"public_profile", "email"};

// Without a GameManager the line is dropped, so logging does not depend on one being there.
void GameLog(const std::string& line) {
  if (auto* gm = GameManager::TryInstance()) gm->Log(line);
}

// The length of a UTF-8 text in code points; none when it is not UTF-8.
std::optional<size_t> CodePoints(const std::string& text) {
  size_t points = 0;
  for (size_t i = 0; i < text.size(); ++points) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    // For 0xC3 0xA9, 0xC3 >> 5 is 6, so the length is 2 and the pair counts as one point.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Also stops a sequence cut off by the end of the text, which keeps the loop below within
    // bounds.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    }
    i += length;
  }
  return points;
}
}  // namespace

std::optional<std::string> PlainDisplayName(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  // Only spaces are trimmed. With two spaces before "Ann" and one after, first is 2 and the last
  // letter is at 4, so 4 - 2 + 1 = 3 characters remain.
  const std::string name = text.substr(first, text.find_last_not_of(' ') - first + 1);
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '<' || c == '>') return std::nullopt;
  }
  const auto points = CodePoints(name);
  // The limit counts code points, not bytes: 24 two-byte letters take 48 bytes and still pass.
  if (!points || *points > kDisplayNameLimit) return std::nullopt;
  return name;
}

void FacebookManager::SetClient(std::unique_ptr<SocialLoginClient> client) {
  if (client) client_ = std::move(client);
}

void FacebookManager::InitFacebook() {
  if (client_->IsInitialized()) {
    client_->ActivateApp();
    return;
  }
  // InitCallback activates the app once the client is ready, so both paths end in ActivateApp.
  client_->Init([this] { InitCallback(); });
}

void FacebookManager::InitCallback() {
  if (client_->IsInitialized()) {
    client_->ActivateApp();
  } else {
    spdlog::debug("Failed to Initialize the Facebook SDK");
  }
}

void FacebookManager::AddCallbackLogin(const void* owner, LoginFacebookCallback listener) {
  // Each Notify in this class passes a bool, the type any_cast needs here; another type would
  // throw.
  callbacks.Add({owner, "LoginFacebook", [listener = std::move(listener)](const std::any& v) {
                   if (listener) listener(std::any_cast<bool>(v));
                 }});
  callbacks.Notify(IsLogin());
}

void FacebookManager::RemoveCallbackLogin(const void* owner) { callbacks.Remove(owner, "LoginFacebook"); }

void FacebookManager::LoginFacebook(LoginFacebookCallback callback) {
  loginCallback = std::move(callback);
  client_->LogIn(kReadPermissions, [this](const SocialLoginClient::LoginResult& result) { AuthCallback(result); });
}

void FacebookManager::AuthCallback(const SocialLoginClient::LoginResult& result) {
  // Taken first: a listener or the caller may start the next login.
  LoginFacebookCallback caller = loginCallback;
  // The client must confirm the login as well, since the token is read from it next.
  if (!result.loggedIn || !client_->IsLoggedIn()) {
    spdlog::error("User cancelled login");  // fixed text: tests read it
    callbacks.Notify(false);
    if (caller) caller(false);
    return;
  }
  auto* data = DadidirudData::Instance();
  const auto token = client_->CurrentToken();
  data->GetUser().LoginFacebok(token ? token->userId : "", "", "");
  // Saved before the listeners run, so they find the account already in the record.
  data->SaveDadidirud();
  callbacks.Notify(true);
  spdlog::error("LOGIN FB SUCCESS");  // fixed text: tests read it
  GameLog("Facebook:Login Facebook Success");
  GetName();
  GetPhoto();
  if (caller) caller(true);
}

void FacebookManager::GetName() {
  client_->Request("/me", [this](const SocialLoginClient::ProfileResult& result) { HandleResult(result); });
}

void FacebookManager::HandleResult(const SocialLoginClient::ProfileResult& result) {
  // The outcome only: the raw answer holds the player's own data.
  if (!result.error.empty()) {
    GameLog("Facebook Error: the name request failed");
    return;
  }
  if (result.cancelled) {
    GameLog("Facebook Error: the name request was cancelled");
    return;
  }
  auto it = result.values.find("name");
  // An answer without a name leaves the nickname as it was.
  if (it == result.values.end()) return;
  const auto name = PlainDisplayName(it->second);
  if (!name) {
    GameLog("Facebook Error: the name is not plain text");
    return;
  }
  GameLog("Facebook: nickname received");
  DadidirudData::Instance()->ChangeNickname(*name);
}

void FacebookManager::GetPhoto() {
  client_->Request("/me/picture", [](const SocialLoginClient::ProfileResult& result) {
    if (!result.error.empty() || !result.picture) return;
    engine::Sprite picture;
    picture.image = *result.picture;
    picture.pivot = {0, 0};
    UserProfile::Instance()->ChangeAvatarFaceBook(picture);
  });
}

void FacebookManager::Logout() {
  if (!IsLogin()) return;
  // Logged out before the listeners are told, so that one asking IsLogin gets the client's new
  // state.
  client_->LogOut();
  auto* data = DadidirudData::Instance();
  data->GetUser().LogoutFacebook();
  data->SaveDadidirud();
  UserProfile::Instance()->ChangeAvatarFaceBook(std::nullopt);
  callbacks.Notify(false);
}

}  // namespace summit
