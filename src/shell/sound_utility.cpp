/*
 * Plays clips by path on a growing pool of audio sources. One-shots and loops both take a source
 * from GetSoundEffect, set it up, start it and report the path to the sound manager. A counted
 * loop also gets a timer on its source; the timer and StopLoopSound both finish through EndLoop,
 * which returns the source to the pool.
 */
#include "shell/sound_utility.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "shell/sound_manager.h"

namespace summit {

namespace {
constexpr size_t kPoolBeforeReuse = 3;
constexpr const char* kStopLoop = "StopLoop";

void NoteStarted(const std::string& path) {
  if (auto* manager = SoundManager::TryInstance()) manager->NoteStarted(path);
}
}  // namespace

std::shared_ptr<const AudioClip> SoundUtility::Clip(const std::string& fileName) {
  auto* loader = LoaderUtility::Instance();
  auto clip = loader ? loader->GetAsset<AudioClip>(fileName) : nullptr;
  // insert reports true only the first time a name is added, so a missing clip that is requested
  // again and again is logged once.
  if (!clip && missing_.insert(fileName).second) spdlog::error("SOUND NOT FOUND: {}", fileName);
  return clip;
}

void SoundUtility::SetVolume(float value) {
  volume = value;
  // Reaches sources that are already playing; later ones take `volume` when they start.
  for (engine::AudioSource* player : soundEffects) player->SetVolume(value);
}

engine::AudioSource* SoundUtility::GetSoundEffect() {
  engine::AudioSource* player = nullptr;
  // The first four requests each create a source. From the fifth on, the oldest one that is
  // neither looping nor playing is used again, and a new one is made only when none is free.
  if (soundEffects.size() > kPoolBeforeReuse) {
    auto it = std::find_if(soundEffects.begin(), soundEffects.end(),
                           [](engine::AudioSource* p) { return !p->loop && !p->isPlaying(); });
    if (it != soundEffects.end()) {
      player = *it;
      player->Stop();
      // Taken out here and appended again below, so the pool stays ordered from the least to the
      // most recently used.
      soundEffects.erase(it);
    }
  }
  if (!player) player = AddNew<engine::AudioSource>("Audio Source");
  soundEffects.push_back(player);
  return player;
}

engine::AudioSource* SoundUtility::Play(const std::string& fileName) {
  if (fileName.empty() || !GetWorld()) return nullptr;
  auto clip = Clip(fileName);
  if (!clip) return nullptr;
  engine::AudioSource* player = GetSoundEffect();
  player->clip = clip->id;
  player->loop = false;
  player->volume = volume;
  player->Play();
  NoteStarted(fileName);
  return player;
}

engine::AudioSource* SoundUtility::PlayLoop(const std::string& fileName, int loopCount) {
  if (loopCount == 0 || fileName.empty()) return nullptr;
  auto clip = Clip(fileName);
  if (!clip) return nullptr;
  return PlayLoop(fileName, clip, loopCount);
}

engine::AudioSource* SoundUtility::PlayLoop(const std::string& fileName, float loopTime) {
  if (fileName.empty() || !(loopTime > 0)) return nullptr;  // no time to loop for: no loop, never an endless one
  auto clip = Clip(fileName);
  if (!clip || !(clip->length > 0)) return nullptr;
  // At least `loopTime`: whole plays of the clip, rounded up.
  const double plays = std::ceil(static_cast<double>(loopTime) / clip->length - 1e-6);
  // For 5 seconds of a 2-second clip, 2.5 plays round up to 3, so it loops for 6 seconds. The
  // small amount subtracted above keeps a ratio a hair over 3 from becoming 4, and the cap keeps
  // the cast within the range of int.
  const int loopCount = plays >= 1e6 ? 1000000 : static_cast<int>(plays);
  return PlayLoop(fileName, clip, loopCount);
}

engine::AudioSource* SoundUtility::PlayLoop(const std::string& key, std::shared_ptr<const AudioClip> clip, int loopCount) {
  if (loopCount == 0 || !GetWorld() || !clip) return nullptr;
  engine::AudioSource* player = GetSoundEffect();
  player->clip = clip->id;
  player->loop = true;
  player->volume = volume;
  player->Play();
  NoteStarted(key);
  // A negative count sets no timer, so that loop runs until it is stopped by its key.
  if (loopCount > 0) {
    const float seconds = clip->length * static_cast<float>(loopCount);
    player->Invoke(kStopLoop, seconds, [this, player, key] { EndLoop(player, key); });
  }
  soundLoopEffects.emplace(key, player);  // a key that already runs keeps its first loop
  return player;
}

void SoundUtility::EndLoop(engine::AudioSource* player, const std::string& key) {
  // Needed when a loop is stopped early: its timer would otherwise fire later and cut off whatever
  // sound the reused source is playing by then.
  player->CancelInvoke(kStopLoop);
  player->Stop();
  player->loop = false;  // back in the pool for one-shots
  // Only this loop's own key is forgotten: an older loop under the same key stays stoppable.
  if (auto it = soundLoopEffects.find(key); it != soundLoopEffects.end() && it->second == player) soundLoopEffects.erase(it);
}

void SoundUtility::StopLoopSound(const std::string& key) {
  auto it = soundLoopEffects.find(key);
  if (it == soundLoopEffects.end()) return;
  EndLoop(it->second, key);
}

}  // namespace summit
