/*
 * Keeps views in step with the player's coins, diamonds, nickname and avatar, with one listener
 * list per value. The values live in the user record of DadidirudData, except the Facebook
 * picture, which is held here; every notification reads the current value afresh. Code that writes
 * the record directly must call the matching UpdateChange method, or the listeners keep showing
 * the old value.
 */
#include "data/user_profile.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "core/saturating.h"
#include "data/dadidirud_data.h"
#include "engine/world.h"

namespace summit {

namespace {
UserData& User() { return DadidirudData::Instance()->GetUser(); }
// Both branches yield a const engine::Sprite*, so a listener can any_cast to that one type whether
// or not there is a picture. The pointer leads into sprFacebook itself and must not be kept past
// the next change of picture.
std::any FacebookPicture(const std::optional<engine::Sprite>& picture) {
  return picture ? &*picture : static_cast<const engine::Sprite*>(nullptr);
}
}  // namespace

bool CallbackList::Add(CallbackChange listener) {
  if (Contains(listener.owner, listener.handler)) return false;
  // The serial tells two registrations of the same owner and handler apart, which Notify relies
  // on.
  entries_.push_back({nextSerial_++, std::move(listener)});
  return true;
}

bool CallbackList::Remove(const void* owner, const std::string& handler) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.listener.owner == owner && e.listener.handler == handler;
  });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

bool CallbackList::Contains(const void* owner, const std::string& handler) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.listener.owner == owner && e.listener.handler == handler;
  });
}

void CallbackList::Notify(const std::any& value) const {
  // Over a copy, so that listeners may add or remove listeners (themselves included) meanwhile.
  const std::vector<Entry> snapshot = entries_;
  for (const Entry& entry : snapshot) {
    // Matching by serial means that a listener removed and added again during this round is not
    // called through its old entry; it waits for the next notification.
    const bool registered = std::any_of(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.serial == entry.serial; });
    if (registered && entry.listener.call) entry.listener.call(value);
  }
}

void UserProfile::Register(CallbackList& list, CallbackChange listener, const std::any& current) {
  // Copied first, because the listener is moved into the list on the next line.
  auto call = listener.call;
  if (list.Add(std::move(listener)) && call) call(current);
}

void UserProfile::AddCallbackMoney(CallbackChange listener) { Register(moneys, std::move(listener), User().coin); }
void UserProfile::AddCallbackAvatar(CallbackChange listener) { Register(avatars, std::move(listener), User().avatar); }
void UserProfile::AddCallbackAvatarFb(CallbackChange listener) {
  Register(avatarFacebooks, std::move(listener), FacebookPicture(sprFacebook));
}
void UserProfile::AddCallbackDiamond(CallbackChange listener) {
  Register(diamonds, std::move(listener), User().diamond);
}
void UserProfile::AddCallbackNickname(CallbackChange listener) {
  Register(nicknames, std::move(listener), User().nickname);
}

void UserProfile::UpdateChangeMoney() { moneys.Notify(User().coin); }
void UserProfile::UpdateChangeDiamond() { diamonds.Notify(User().diamond); }
void UserProfile::UpdateChangeNickname() { nicknames.Notify(User().nickname); }
void UserProfile::UpdateChangeAvatar() { avatars.Notify(User().avatar); }
void UserProfile::UpdateChangeAvatarFb() { avatarFacebooks.Notify(FacebookPicture(sprFacebook)); }

void UserProfile::ChangeAvatarFaceBook(std::optional<engine::Sprite> picture) {
  // Stored before notifying, since the listeners are handed a pointer to the stored picture.
  sprFacebook = std::move(picture);
  UpdateChangeAvatarFb();
}

void UserProfile::AddMoney(long long money) {
  if (money <= 0) return;
  User().coin = AddToBalance(User().coin, money);
  // Listeners run before the save, and already see the new balance in the user record.
  UpdateChangeMoney();
  SaveData();
}

bool UserProfile::SubMoney(long long money) {
  // With 100 coins, taking 100 succeeds and leaves 0, while taking 101 returns false with nothing
  // changed, notified or saved.
  if (money <= 0 || money > User().coin) return false;
  User().coin -= money;
  UpdateChangeMoney();
  SaveData();
  return true;
}

void UserProfile::SaveData() { DadidirudData::Instance()->SaveDadidirud(); }

void UserProfile::RateGame() {
  // Set and saved before the page opens, so the flag stays set even when there is no world or no
  // store page.
  User().isRate = true;
  SaveData();
  auto* world = engine::World::Current();
  if (world && !storePage.empty()) world->OpenUrl(storePage);
}

}  // namespace summit
