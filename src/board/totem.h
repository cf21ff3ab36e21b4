#pragma once

#include <vector>

#include "config/level_config.h"
#include "shell/mono_singleton.h"

namespace summit {

// A small figure beside the draw pile that takes one number card from the top of the collected
// pile, once per level; tapped with anything else on top, it shakes.
class Totem : public MonoSingleton<Totem> {
 public:
  Totem();

  bool IsCompleted = false;
  engine::Node* imgTotem = nullptr;  // the picture, the first child; it is what shakes

  // The level file's decorative objects.
  void Create(const std::vector<ObjectConfig>& objects);
  // Takes the collected pile's number card on top; false (and a shake) when there is none to take.
  bool OnClick();
  void test() { OnClick(); }
  void Shanke();
  std::string ShakeId() const { return "Totem_" + std::to_string(imgTotem->Id()); }
  // The x of the totem's side that faces the piles, for the screen as it is.
  static float InnerEdge(const engine::World& world);

 protected:
  void Awake() override;

 private:
  void OnTap(const std::vector<engine::Node*>& hits);
  void PlaceOnScreen();
};

}  // namespace summit
