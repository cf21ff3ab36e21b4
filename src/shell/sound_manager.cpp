/*
 * Routes sound requests to the current scene's player and owns the two volumes. A volume change is
 * clamped, announced to the listeners at once and written to the preferences only after a short
 * pause. Players register themselves and must be forgotten before they are destroyed, since both
 * the cached pointer and the callbacks refer to them. It also keeps a bounded list of started
 * sounds that a caller can collect.
 */
#include "shell/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <spdlog/spdlog.h>

#include "engine/prefs_store.h"
#include "engine/world.h"
#include "shell/sound_base.h"

namespace summit {

namespace {
constexpr float kSaveDelay = 0.5f;  // a dragged slider is saved once it rests

// An out-of-range number is pulled to the nearest end, so "1.5" reads as 1. Text with trailing
// characters gives the fallback and a log line, and so does NaN, which clamp alone would let
// through.
float ReadVolume(engine::PrefsStore* prefs, const char* key, float fallback) {
  if (!prefs) return fallback;
  const auto text = prefs->Get(key);
  if (!text) return fallback;
  try {
    size_t used = 0;
    const float v = std::stof(*text, &used);
    if (used == text->size() && std::isfinite(v)) return std::clamp(v, 0.0f, 1.0f);
  } catch (const std::exception&) {
  }
  spdlog::error("VOLUME SETTING BROKEN: {} = {}", key, *text);
  return fallback;
}

void AddListener(std::vector<SoundManager::Listener>& list, const void* owner, SoundManager::OnSettingAudio fn, float now) {
  if (!fn) return;
  const bool known = std::any_of(list.begin(), list.end(), [&](const SoundManager::Listener& l) { return l.owner == owner; });
  // An owner that is already listed keeps its first callback; the new one is neither stored nor
  // called.
  if (known) return;
  list.push_back({owner, fn});
  fn(now);
}

void Announce(const std::vector<SoundManager::Listener>& list, float value) {
  const auto listeners = list;  // a listener may register others
  for (const auto& l : listeners) {
    if (l.fn) l.fn(value);
  }
}
}  // namespace

void SoundManager::Init() {
  auto* world = GetWorld();
  engine::PrefsStore* prefs = world ? world->Prefs() : nullptr;
  // The member's own initial value serves as the fallback, so with nothing stored the volume stays
  // at 1.
  volumeMusic = ReadVolume(prefs, kVolumeMusicKey, volumeMusic);
  volumeSound = ReadVolume(prefs, kVolumeSoundKey, volumeSound);
}

SoundBase* SoundManager::Sound() {
  if (sound) return sound;
  auto* world = GetWorld();
  // Covers the case where no player has registered yet, or the last one was forgotten: the scene
  // tree is searched and the result kept for later calls.
  if (world && world->SceneRoot()) sound = world->SceneRoot()->FindInChildren<SoundBase>();
  return sound;
}

void SoundManager::PlaySound(const std::string& key) {
  if (isSound) return;
  if (SoundBase* player = Sound()) player->PlaySound(key);
}

void SoundManager::PlayLoopSound(const std::string& key) {
  if (isSound) return;
  if (SoundBase* player = Sound()) player->PlayLoopSound(key);
}

void SoundManager::PlayLoopSound(const std::string& key, int loopCount) {
  if (isSound) return;
  if (SoundBase* player = Sound()) player->PlayLoopSound(key, loopCount);
}

void SoundManager::PlayLoopSound(const std::string& key, float loopTime) {
  if (isSound) return;
  if (SoundBase* player = Sound()) player->PlayLoopSound(key, loopTime);
}

void SoundManager::StopSoundLoop(const std::string& key) {
  if (isSound) return;
  if (SoundBase* player = Sound()) player->StopSound(key);
}

void SoundManager::PlayMusic(const std::string& key) {
  if (isMusic) return;
  if (SoundBase* player = Sound()) player->PlayMusic(key);
}

void SoundManager::AddSettingMusic(const void* owner, OnSettingAudio listener) {
  AddListener(callbackMusic, owner, std::move(listener), volumeMusic);
}

void SoundManager::AddSettingSound(const void* owner, OnSettingAudio listener) {
  AddListener(callbackSound, owner, std::move(listener), volumeSound);
}

void SoundManager::OnChangeVolumeMusic(float value) {
  volumeMusic = std::clamp(value, 0.0f, 1.0f);
  Announce(callbackMusic, volumeMusic);
  // Restarts the wait, so a series of changes is saved once. With changes at 0, 0.2 and 0.4
  // seconds the save runs at 0.9.
  CancelInvoke("SaveVolumes");
  Invoke("SaveVolumes", kSaveDelay, [this] { SaveVolumes(); });
}

void SoundManager::OnChangeVolumeSound(float value) {
  volumeSound = std::clamp(value, 0.0f, 1.0f);
  Announce(callbackSound, volumeSound);
  // Shares its timer name with the music volume. Cancelling that pending save loses nothing,
  // because SaveVolumes writes both values.
  CancelInvoke("SaveVolumes");
  Invoke("SaveVolumes", kSaveDelay, [this] { SaveVolumes(); });
}

void SoundManager::SaveVolumes() {
  auto* world = GetWorld();
  engine::PrefsStore* prefs = world ? world->Prefs() : nullptr;
  if (!prefs) return;
  prefs->Set(kVolumeMusicKey, std::to_string(volumeMusic));
  prefs->Set(kVolumeSoundKey, std::to_string(volumeSound));
}

void SoundManager::NoteStarted(const std::string& path) {
  // Drops the oldest path once 512 are held, so the list stays bounded even if nobody collects it.
  if (started_.size() >= kStartedKept) started_.erase(started_.begin());
  started_.push_back(path);
}

// Hands over the list and leaves an empty one behind, so each start is reported once.
std::vector<std::string> SoundManager::TakeStarted() { return std::exchange(started_, {}); }

void SoundManager::Forget(const SoundBase* player) {
  // Another player may have taken over by the time this one leaves; the pointer is cleared only if
  // it still names the leaving one.
  if (sound == player) sound = nullptr;
  // The callbacks capture the player itself, so one left here would call into a destroyed node at
  // the next volume change.
  std::erase_if(callbackMusic, [&](const Listener& l) { return l.owner == player; });
  std::erase_if(callbackSound, [&](const Listener& l) { return l.owner == player; });
}

}  // namespace summit
