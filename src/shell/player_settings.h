#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/mono_singleton.h"

namespace summit {

enum class AnimationSpeed : int { Normal = 0, Fast = 1, Fastest = 2 };

// The player's own choices, kept in the preference store beside the save record (never in it):
// animation speed, reduce motion, the left-handed layout and the four-colour deck; the sound and
// music volumes belong to the sound manager and are set through it. Without an instance every
// choice reads as its default, so tests and tools run at normal speed.
class PlayerSettings : public MonoSingleton<PlayerSettings> {
 public:
  static constexpr bool kRunLong = true;
  PlayerSettings() : MonoSingleton("PlayerSettings") {}

  static constexpr const char* kSpeedKey = "summit.animationSpeed";
  static constexpr const char* kReduceMotionKey = "summit.reduceMotion";
  static constexpr const char* kLeftHandedKey = "summit.leftHanded";
  static constexpr const char* kFourColourKey = "summit.fourColourDeck";

  AnimationSpeed Speed() const { return speed_; }
  bool ReduceMotion() const { return reduceMotion_; }
  bool LeftHanded() const { return leftHanded_; }
  bool FourColour() const;

  void SetSpeed(AnimationSpeed speed);
  void SetReduceMotion(bool on);
  void SetLeftHanded(bool on);
  void SetFourColour(bool on);
  // A control of the settings by its driver name ("speed fast", "reduce-motion on", "sound 0.5");
  // an error text for a name or value it does not know, with nothing changed.
  std::string Set(const std::string& name, const std::string& value);

  // What the rest of the game reads: the factor every board duration is multiplied by (1, 1/2,
  // 1/4), whether motion is reduced, whether the layout is mirrored.
  static float TimeScale();
  static bool IsReducedMotion();
  static bool IsLeftHanded();
  // -1 in the left-handed layout, else 1: what x positions of mirrored controls are multiplied by.
  static float Mirror() { return IsLeftHanded() ? -1.0f : 1.0f; }

  static const char* SpeedName(AnimationSpeed speed);
  static std::optional<AnimationSpeed> ParseSpeed(const std::string& name);

  // Heard after every change; a listener leaves with the node it was added with.
  void AddListener(const engine::Node& owner, std::function<void()> changed);

 protected:
  void Init() override;

 private:
  void Store(const char* key, const std::string& value);
  void Changed();
  AnimationSpeed speed_ = AnimationSpeed::Normal;
  bool reduceMotion_ = false;
  bool leftHanded_ = false;
  struct Listener {
    uint64_t owner;  // a node id, so that a node destroyed meanwhile is simply gone
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
};

}  // namespace summit
