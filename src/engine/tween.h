#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class Node;
class TweenRunner;

enum class Ease { Linear, InQuad, OutQuad, OutCubic, InOutQuad, OutBack, InOutSine };
enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);

// A timed change of one value. Tweens are created through the factory functions below, owned by
// the world's TweenRunner (or by the Sequence they were appended to), and bound to their target
// node: a tween dies with its node. Settings return the tween so that they can be chained.
class Tween {
 public:
  virtual ~Tween() = default;

  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  Tween& SetId(std::string id) { id_ = std::move(id); return *this; }
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return *this; }
  Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
  Tween& SetRelative(bool relative = true) { relative_ = relative; return *this; }
  Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
  Tween& OnStart(std::function<void()> fn) { onStart_ = std::move(fn); return *this; }
  // Motion only for looks (a bob, a pulse, drifting clouds): it never holds up the game's settling,
  // and a window shows it at a low rate and stops it while nobody plays (see FramePacer).
  Tween& SetDecoration(bool on = true) { decoration_ = on; return *this; }
  // Decoration that moves for `seconds` after it starts and after each input (to the end of that
  // swing), and between those times rests at its start (a steady pose), so that a waiting screen
  // goes still.
  Tween& SetRestAfter(float seconds) { restAfter_ = seconds; return *this; }
  // A value tween whose setter only moves, turns, scales or fades nodes (setters that note their
  // own change): its frames stay frames of tracked motion instead of marking everything.
  Tween& SetSetterMovesOnly(bool on = true) { setterMovesOnly_ = on; return *this; }

  const std::string& Id() const { return id_; }
  Node* Target() const { return target_; }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  virtual float Duration() const { return duration_; }
  // Delay plus every loop; negative for endless loops.
  float FullDuration() const;
  bool IsEndless() const { return loops_ < 0; }
  bool IsDecoration() const { return decoration_; }
  bool IsSetterMovesOnly() const { return setterMovesOnly_; }
  bool IsResting() const { return resting_; }
  // Before a step of `dt`: rests or moves again for input `sinceInput` seconds ago (see
  // SetRestAfter); true while resting.
  bool Rest(double sinceInput, float dt);
  bool IsComplete() const { return complete_; }
  bool IsKilled() const { return killed_; }
  double Elapsed() const { return elapsed_; }

  // Moves the tween to `time` seconds after its creation (delay included) and applies the value.
  void Goto(double time);
  void Advance(float dt) { Goto(elapsed_ + dt); }
  // Jumps to the end value and fires the completion callback (endless tweens stop at a loop end).
  void Complete();
  void Kill() { killed_ = true; }
  // Back to the start of its first loop, keeping the captured start values (looping sequences).
  void Restart();
  virtual bool UsesNode(const Node* node) const { return target_ == node; }

 protected:
  Tween(Node* target, float duration) : target_(target), duration_(duration) {}
  virtual void Begin() {}
  virtual void Apply(float eased) = 0;
  virtual void Rewind() {}
  virtual void FinishChildren() {}
  bool Relative() const { return relative_; }
  void SetDuration(float d) { duration_ = d; }

 private:
  void Finish();
  Node* target_;
  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Linear;
  bool relative_ = false;
  bool decoration_ = false;
  bool setterMovesOnly_ = false;
  float restAfter_ = -1;
  bool resting_ = false;
  bool begun_ = false;
  bool complete_ = false;
  bool killed_ = false;
  int loopIndex_ = 0;
  double elapsed_ = 0;
  std::string id_;
  std::function<void()> onComplete_, onStart_;
};

// A timeline of tweens, intervals and callbacks. Append places an item after everything so far,
// Join runs it together with the previous item, Insert places it at a fixed time.
class Sequence final : public Tween {
 public:
  explicit Sequence(Node* owner) : Tween(owner, 0) {}
  Sequence& Append(Tween& tween);
  Sequence& Join(Tween& tween);
  Sequence& Insert(float at, Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 protected:
  void Apply(float eased) override;
  void Rewind() override;
  void FinishChildren() override;

 public:
  bool UsesNode(const Node* node) const override;

 private:
  struct Item {
    float start = 0;
    std::unique_ptr<Tween> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  void Place(float at, Tween& tween);
  double time_ = 0;
  float lastStart_ = 0;
  std::vector<Item> items_;
};

// Owns every running tween of a world and advances them once per frame.
class TweenRunner {
 public:
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto tween = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *tween;
    tweens_.push_back(std::move(tween));
    return ref;
  }
  std::unique_ptr<Tween> Adopt(Tween& tween);  // hands a tween over to a sequence
  // One frame; `sinceInput`: seconds since the player's last input (for tweens that rest).
  void Step(float dt, double sinceInput = 0);
  int Kill(std::string_view id);
  int Complete(std::string_view id);
  int KillTarget(const Node* target, bool complete = false);
  bool IsTweening(std::string_view id) const;
  bool IsTweening(const Node* target) const;
  // Live tweens that are not decoration and end (what the game waits for), that are not
  // decoration (what asks for frames), and that are decoration and not resting.
  bool HasFiniteTweens() const;
  bool HasMotion() const;
  bool HasDecoration() const;
  size_t Count() const;
  void OnNodeDeleted(const Node* node);
  void Clear() { tweens_.clear(); }
  // The player's wish for less motion: jumps move straight, turns take their end pose at once and
  // spins do not turn at all (tween::Rotate, tween::Spin). Tweens made before a change keep theirs.
  void SetReducedMotion(bool on) { reducedMotion_ = on; }
  bool ReducedMotion() const { return reducedMotion_; }

 private:
  void Compact();
  template <class Pred>
  std::vector<Tween*> Matching(Pred pred) const;
  std::vector<std::unique_ptr<Tween>> tweens_;
  int depth_ = 0;  // compaction waits until no operation of the runner is on the stack
  bool reducedMotion_ = false;
};

// Tweens of node properties. Rotations interpolate Euler degrees component by component, so
// turns beyond 360 degrees spin the full amount.
namespace tween {
Tween& Move(Node& node, Vec3 to, float duration);
Tween& LocalMove(Node& node, Vec3 to, float duration);
Tween& LocalMoveX(Node& node, float x, float duration);
Tween& LocalMoveY(Node& node, float y, float duration);
Tween& MoveY(Node& node, float y, float duration);
Tween& Jump(Node& node, Vec3 to, float height, int jumps, float duration);
Tween& LocalJump(Node& node, Vec3 to, float height, int jumps, float duration);
Tween& Rotate(Node& node, Vec3 euler, float duration);
// A rotation for the look alone (tumbles, spins on the way out): still when motion is reduced.
Tween& Spin(Node& node, Vec3 euler, float duration);
Tween& Scale(Node& node, Vec3 to, float duration);
Tween& Scale(Node& node, float to, float duration);
Tween& Fade(Node& node, float to, float duration);
Tween& Value(Node* owner, float from, float to, float duration, std::function<void(float)> set);
Tween& IntValue(Node* owner, int from, int to, float duration, std::function<void(int)> set);
Sequence& NewSequence(Node* owner = nullptr);
int Kill(std::string_view id);
int Complete(std::string_view id);
int KillTarget(Node& node, bool complete = false);
bool IsTweening(std::string_view id);
}  // namespace tween

}  // namespace engine
