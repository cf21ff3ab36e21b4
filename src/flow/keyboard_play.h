#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "shell/mono_singleton.h"

namespace summit {

// The keys the game plays by, in a window and through the driver's `key NAME`.
enum class Key { Left, Right, Up, Down, Return, Space, Tab, Escape, H, U };
std::optional<Key> ParseKey(const std::string& name);

// Playing without a mouse. A focus ring moves over what the front of the screen offers: the
// buttons of a message box or of the front dialog (Tab and the arrows, Return presses); on the
// card table the uncovered desk cards in reading order and the draw pile (the arrows; Return or
// Space takes, Space with nothing focused draws) and its buttons (Tab), U undoes, H hints and
// Escape asks the settings' question whether to quit the level; on the island map the open levels (the arrows; Return
// opens one). Everything it does goes through the same taps and buttons as the mouse.
class KeyboardPlay : public MonoSingleton<KeyboardPlay> {
 public:
  static constexpr bool kRunLong = true;
  KeyboardPlay();

  void Press(Key key);
  // What the ring is on: a desk card's level-file entry, "draw", a control's name, or null (none).
  struct Focus {
    int entry = -1;       // a desk card
    std::string control;  // "draw", a button's command or a node's name
    bool IsNone() const { return entry < 0 && control.empty(); }
  };
  Focus Focused();
  const engine::Node* Ring() const { return ring_; }

 protected:
  void Update(float dt) override;

 private:
  enum class Place { None, MessageBox, Dialog, Table, Map, Scene };
  struct Target {
    engine::Node* node = nullptr;
    Focus focus;
    bool tap = false;  // taken by a tap through the input path (cards, levels) rather than a click
  };
  Place Front() const;
  // What the arrows move over, and what Tab moves over, in the front place.
  std::vector<Target> ArrowTargets(Place place) const;
  std::vector<Target> TabTargets(Place place) const;
  // The focused target among `targets`: the one focused, else the one that took its index.
  const Target* Resolve(const std::vector<Target>& targets);
  void Move(const std::vector<Target>& targets, int step, bool vertical);
  void Take(const Target& target);
  static void ScrollIntoView(const engine::Node& target);
  void Escape(Place place);
  void AskToQuit();
  void DrawRing(const engine::Node* around);

  uint64_t focused_ = 0;  // a node id, so that a node destroyed meanwhile is simply gone
  bool tabFocus_ = false; // the focus is on a Tab target rather than an arrow target
  size_t index_ = 0;
  Place place_ = Place::None;
  engine::Node* ring_ = nullptr;
  std::vector<engine::Node*> bars_;
};

}  // namespace summit
