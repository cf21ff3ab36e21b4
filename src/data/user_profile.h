#pragma once

// The hub through which the views that show coins, diamonds, nickname and avatar learn of changes.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "shell/mono_singleton.h"

namespace summit {

// A listener: the handler named `handler` of `owner`. Two listeners are the same when both match.
struct CallbackChange {
  const void* owner = nullptr;
  std::string handler;
  std::function<void(const std::any& value)> call;
};

// Listeners in registration order. A notification goes over the listeners registered when it
// starts; one removed meanwhile (also by the listener being called) is skipped.
class CallbackList {
 public:
  bool Add(CallbackChange listener);  // false when the same listener is registered already
  bool Remove(const void* owner, const std::string& handler);
  void Clear() { entries_.clear(); }
  bool Contains(const void* owner, const std::string& handler) const;
  size_t Count() const { return entries_.size(); }
  void Notify(const std::any& value) const;

 private:
  struct Entry {
    uint64_t serial;
    CallbackChange listener;
  };
  std::vector<Entry> entries_;
  uint64_t nextSerial_ = 1;
};

class UserProfile : public MonoSingleton<UserProfile> {
 public:
  static constexpr bool kRunLong = true;
  UserProfile() : MonoSingleton("UserProfile") {}

  // Registration calls the new listener at once with the current value; a second registration
  // of the same listener does nothing.
  void AddCallbackMoney(CallbackChange listener);     // long long
  void AddCallbackAvatar(CallbackChange listener);    // std::string
  void AddCallbackAvatarFb(CallbackChange listener);  // const engine::Sprite*, null for none
  void AddCallbackDiamond(CallbackChange listener);   // long long
  void AddCallbackNickname(CallbackChange listener);  // std::string
  void RemoveCallbackMoney(const void* owner, const std::string& handler) { moneys.Remove(owner, handler); }
  void RemoveCallbackAvatar(const void* owner, const std::string& handler) { avatars.Remove(owner, handler); }
  void RemoveCallbackAvatarFb(const void* owner, const std::string& handler) {
    avatarFacebooks.Remove(owner, handler);
  }
  void RemoveCallbackDiamond(const void* owner, const std::string& handler) { diamonds.Remove(owner, handler); }
  void RemoveCallbackNickname(const void* owner, const std::string& handler) { nicknames.Remove(owner, handler); }

  void UpdateChangeMoney();
  void UpdateChangeDiamond();
  void UpdateChangeNickname();
  void UpdateChangeAvatar();
  void UpdateChangeAvatarFb();
  void ChangeAvatarFaceBook(std::optional<engine::Sprite> picture);

  // The stricter pair: nothing for amounts of zero or less.
  void AddMoney(long long money);
  bool SubMoney(long long money);
  void SaveData();
  void RateGame();

  CallbackList moneys, avatars, avatarFacebooks, diamonds, nicknames;
  std::optional<engine::Sprite> sprFacebook;
  std::string storePage;  // the game's page in the store (a setting)

 private:
  void Register(CallbackList& list, CallbackChange listener, const std::any& current);
};

}  // namespace summit
