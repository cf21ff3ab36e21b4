#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/user_profile.h"
#include "services/platform_clients.h"
#include "shell/mono_singleton.h"

namespace summit {

// A name as it may be shown: plain text of 1 to 24 characters once trimmed, without control
// characters or markup; none when the text is not one.
std::optional<std::string> PlainDisplayName(const std::string& text);
inline constexpr size_t kDisplayNameLimit = 24;

// The social login over the platform client chosen at start-up (silent until one is set). Every
// answer reaches all the listeners and then the caller of the latest login. Of a login only its
// outcome is logged: never the account id, a name, a token or a raw answer.
class FacebookManager : public MonoSingleton<FacebookManager> {
 public:
  static constexpr bool kRunLong = true;
  using LoginFacebookCallback = std::function<void(bool isLogin)>;
  FacebookManager() : MonoSingleton("FacebookManager") {}

  void SetClient(std::unique_ptr<SocialLoginClient> client);
  SocialLoginClient& Client() { return *client_; }

  void InitFacebook();
  // A listener is known by its owner. Adding one tells every listener the current state.
  void AddCallbackLogin(const void* owner, LoginFacebookCallback listener);
  void RemoveCallbackLogin(const void* owner);
  void LoginFacebook(LoginFacebookCallback callback = {});
  bool IsLogin() const { return client_->IsLoggedIn(); }
  void Logout();
  int RewardType() const { return IsLogin() ? 0 : -1; }

 private:
  void InitCallback();
  void AuthCallback(const SocialLoginClient::LoginResult& result);
  void GetName();
  void HandleResult(const SocialLoginClient::ProfileResult& result);
  void GetPhoto();

  std::unique_ptr<SocialLoginClient> client_ = std::make_unique<SilentSocialLoginClient>();
  CallbackList callbacks;
  LoginFacebookCallback loginCallback;
};

}  // namespace summit
