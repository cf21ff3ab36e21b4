/*
 * Loads the saved choices at start-up, applies them to the tweens and the art code, and turns text
 * commands into changes. The setters for speed and the switches update the live value first, then
 * write the preference through Store, which ends by telling the listeners, so a listener reads the
 * new state. Volumes take another path: Set hands them to the sound manager and tells the
 * listeners itself. The static readers also work without an instance and then give defaults.
 */
#include "shell/player_settings.h"

#include <spdlog/spdlog.h>

#include "art/art.h"
#include "engine/prefs_store.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "shell/sound_manager.h"

namespace summit {

namespace {
// Indexed by the value of AnimationSpeed, as is the table below, so both must keep the enum's
// order and length.
constexpr const char* kSpeedNames[] = {"normal", "fast", "fastest"};
constexpr float kTimeScales[] = {1.0f, 0.5f, 0.25f};

std::optional<bool> ParseSwitch(const std::string& value) {
  if (value == "on" || value == "1" || value == "true") return true;
  if (value == "off" || value == "0" || value == "false") return false;
  return std::nullopt;
}

// The whole text must be a number from 0 to 1: "0.5" passes, while "0.5x" stops after three
// characters and is refused. Text that is no number makes stof throw, and NaN fails both
// comparisons, so these end as nullopt too.
std::optional<float> ParseVolume(const std::string& value) {
  try {
    size_t used = 0;
    const float v = std::stof(value, &used);
    if (used == value.size() && v >= 0 && v <= 1) return v;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

engine::PrefsStore* Prefs() {
  engine::World* world = engine::World::Current();
  return world ? world->Prefs() : nullptr;
}

std::optional<std::string> Stored(const char* key) {
  engine::PrefsStore* prefs = Prefs();
  return prefs ? prefs->Get(key) : std::nullopt;
}

// A missing key is an ordinary "off"; text that is present but unreadable also gives "off", but is
// logged.
bool StoredSwitch(const char* key) {
  const auto text = Stored(key);
  if (!text) return false;
  if (const auto on = ParseSwitch(*text)) return *on;
  spdlog::error("SETTING BROKEN: {} = {}", key, *text);
  return false;
}
}  // namespace

const char* PlayerSettings::SpeedName(AnimationSpeed speed) { return kSpeedNames[static_cast<int>(speed)]; }

std::optional<AnimationSpeed> PlayerSettings::ParseSpeed(const std::string& name) {
  for (int i = 0; i < 3; ++i) {
    if (name == kSpeedNames[i]) return static_cast<AnimationSpeed>(i);
  }
  return std::nullopt;
}

void PlayerSettings::Init() {
  // With nothing stored, or text that names no speed, speed_ keeps its initial Normal.
  if (const auto text = Stored(kSpeedKey)) {
    if (const auto speed = ParseSpeed(*text)) {
      speed_ = *speed;
    } else {
      spdlog::error("SETTING BROKEN: {} = {}", kSpeedKey, *text);
    }
  }
  reduceMotion_ = StoredSwitch(kReduceMotionKey);
  leftHanded_ = StoredSwitch(kLeftHandedKey);
  art::SetFourColourDeck(StoredSwitch(kFourColourKey));
  if (engine::World* world = GetWorld()) world->Tweens().SetReducedMotion(reduceMotion_);
}

bool PlayerSettings::FourColour() const { return art::FourColourDeck(); }

void PlayerSettings::Store(const char* key, const std::string& value) {
  // Without a store the choice still holds for this run, and the listeners are told either way.
  if (engine::PrefsStore* prefs = Prefs()) prefs->Set(key, value);
  Changed();
}

void PlayerSettings::SetSpeed(AnimationSpeed speed) {
  speed_ = speed;
  Store(kSpeedKey, SpeedName(speed));
}

void PlayerSettings::SetReduceMotion(bool on) {
  reduceMotion_ = on;
  if (engine::World* world = GetWorld()) world->Tweens().SetReducedMotion(on);
  Store(kReduceMotionKey, on ? "1" : "0");
}

void PlayerSettings::SetLeftHanded(bool on) {
  leftHanded_ = on;
  Store(kLeftHandedKey, on ? "1" : "0");
  // Comes after leftHanded_ is set, so that code asking Mirror() during the relayout gets the new
  // side.
  if (engine::World* world = GetWorld()) world->Relayout();
}

void PlayerSettings::SetFourColour(bool on) {
  art::SetFourColourDeck(on);
  Store(kFourColourKey, on ? "1" : "0");
}

// Returns an empty string on success. Each value is parsed before anything is changed, so a
// refused command leaves the settings as they were.
std::string PlayerSettings::Set(const std::string& name, const std::string& value) {
  if (name == "speed") {
    const auto speed = ParseSpeed(value);
    if (!speed) return "speed is normal, fast or fastest, not " + value;
    SetSpeed(*speed);
    return {};
  }
  if (name == "sound" || name == "music") {
    const auto volume = ParseVolume(value);
    if (!volume) return name + " is a volume from 0 to 1, not " + value;
    auto* sound = SoundManager::Instance();
    name == "sound" ? sound->OnChangeVolumeSound(*volume) : sound->OnChangeVolumeMusic(*volume);
    // No Store call happens on this path, so the listeners have to be told here; saving the volume
    // is left to the sound manager.
    Changed();
    return {};
  }
  using Setter = void (PlayerSettings::*)(bool);
  // Switches that share the on/off parsing. A new one needs an entry here and its name in the
  // error text at the end.
  const std::pair<const char*, Setter> switches[] = {{"reduce-motion", &PlayerSettings::SetReduceMotion},
                                                      {"left-handed", &PlayerSettings::SetLeftHanded},
                                                      {"four-colour", &PlayerSettings::SetFourColour}};
  for (const auto& [known, setter] : switches) {
    if (name != known) continue;
    const auto on = ParseSwitch(value);
    if (!on) return name + " is on or off, not " + value;
    (this->*setter)(*on);
    return {};
  }
  return "no setting " + name + " (speed, reduce-motion, left-handed, four-colour, sound, music)";
}

float PlayerSettings::TimeScale() {
  const PlayerSettings* settings = TryInstance();
  // At Fast the factor is 0.5, so a board duration of 0.4 seconds becomes 0.2.
  return settings ? kTimeScales[static_cast<int>(settings->speed_)] : 1.0f;
}

bool PlayerSettings::IsReducedMotion() {
  const PlayerSettings* settings = TryInstance();
  return settings && settings->reduceMotion_;
}

bool PlayerSettings::IsLeftHanded() {
  const PlayerSettings* settings = TryInstance();
  return settings && settings->leftHanded_;
}

void PlayerSettings::AddListener(const engine::Node& owner, std::function<void()> changed) {
  listeners_.push_back({owner.Id(), std::move(changed)});
}

void PlayerSettings::Changed() {
  engine::World* world = GetWorld();
  if (!world) return;
  // Listeners whose node is gone are dropped before any is called, because their callbacks may
  // hold pointers to that node.
  std::erase_if(listeners_, [world](const Listener& l) { return engine::FindNodeById(*world, l.owner) == nullptr; });
  const auto listeners = listeners_;  // a listener may add others
  for (const auto& l : listeners) l.fn();
}

}  // namespace summit
