/*
 * Animates node properties and plain values over time. The functions in the tween namespace create
 * tweens inside the current world's TweenRunner, which owns them, steps them once per frame and
 * clears out finished and killed ones. A tween turns its elapsed time into a loop and an eased
 * fraction, and its subclass writes the value in Apply. A Sequence is itself a tween: it takes its
 * children out of the runner and drives them by setting their time. Callbacks may add, kill or
 * complete tweens in the middle of a step, so the runner puts off removing anything until the
 * outermost call ends.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/world.h"

namespace engine {

namespace {
// Slack for rounding: summed frame times that stop a hair short of a boundary still count as
// having reached it.
constexpr double kTimeEpsilon = 1e-6;

// Game code is about to run (a callback, a setter): it may change the screen anywhere.
void AnythingMayChange() {
  if (World* world = World::Current()) world->MarkAllChanged();
}

// A tween wrote a node's alpha.
void Faded(const Node& node) {
  // Reports only this node, where AnythingMayChange has to mark the whole screen.
  if (World* world = World::Current()) world->Changes().Moved(&node);
}
}

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    // Overshoots before it settles: t = 0.5 gives about 1.09, so Apply must cope with values above
    // 1.
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine: return -(std::cos(3.14159265f * t) - 1) / 2;
  }
  return t;
}

// The length with its delay and all loops, or -1 when endless. A delay of 0.5 and 3 loops of 2
// seconds give 6.5; a loop count of 0 plays once.
float Tween::FullDuration() const {
  if (loops_ < 0) return -1;
  return delay_ + Duration() * static_cast<float>(std::max(loops_, 1));
}

// Sets the tween to an absolute time, counted from before its delay. The runner's steps and a
// parent sequence may both land anywhere, so loops passed on the way are caught up with here.
void Tween::Goto(double time) {
  if (complete_ || killed_) return;
  elapsed_ = time;
  const double local = elapsed_ - delay_;
  if (local < -kTimeEpsilon) return;
  // Begin reads the start values, so it waits until the delay is over: the tween then leaves from
  // where the node is at that moment, not from where it was when the tween was created.
  if (!begun_) {
    begun_ = true;
    Begin();
    if (onStart_) {
      AnythingMayChange();
      onStart_();
    }
    // onStart_ may have killed this tween, and then nothing more may be written.
    if (killed_) return;
  }
  const double length = Duration();
  const int loops = std::max(loops_, 1);
  // Too short to divide by: it goes straight to its end value. An endless one keeps writing that
  // value and never finishes.
  if (length <= kTimeEpsilon) {
    Apply(Evaluate(ease_, 1));
    if (loops_ >= 0) Finish();
    return;
  }
  // The number of whole loops behind us: a length of 0.5 and a local time of 0.7 give loop 1, and
  // the fraction below is 0.4, or 0.6 for a yoyo on its way back.
  int loop = static_cast<int>(std::floor((local + kTimeEpsilon) / length));
  if (loops_ >= 0 && loop >= loops) {
    Finish();
    return;
  }
  // Boundaries are crossed one at a time, so that a long step over several loops still brings each
  // to its end value and runs a sequence's callbacks for each.
  while (loopIndex_ < loop) {  // crossing a loop boundary: finish the loop, then start again
    const bool forward = loopType_ == LoopType::Restart || loopIndex_ % 2 == 0;
    Apply(Evaluate(ease_, forward ? 1.0f : 0.0f));
    FinishChildren();
    ++loopIndex_;
    if (loopType_ == LoopType::Restart) Rewind();
  }
  double fraction = (local - loop * length) / length;
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
  // Within the slack of a boundary the fraction may lie slightly outside 0 to 1; Evaluate clamps
  // it.
  Apply(Evaluate(ease_, static_cast<float>(fraction)));
}

void Tween::Finish() {
  const int loops = std::max(loops_, 1);
  // A yoyo with an even number of loops ends back at its start value: 2 loops finish at 0, 3 at 1.
  const bool endsForward = loopType_ == LoopType::Restart || loops % 2 == 1;
  // Complete can come before the delay is over; without Begin there would be no start value to
  // work from.
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  Apply(Evaluate(ease_, endsForward ? 1.0f : 0.0f));
  FinishChildren();
  // Set before the callback runs: a Goto from inside it then does nothing, and a Restart from
  // inside it is not undone afterwards.
  complete_ = true;
  if (onComplete_) {
    auto fn = onComplete_;  // a copy: the callback may kill or restart this tween
    AnythingMayChange();
    fn();
  }
}

void Tween::Restart() {
  complete_ = false;
  loopIndex_ = 0;
  elapsed_ = 0;
  // begun_ stays set, so a replay uses the start values captured the first time. A tween that has
  // not begun has none, and writes nothing.
  if (begun_) Apply(Evaluate(ease_, 0));
}

// Decides whether the runner skips this tween for the step: true means do not advance it. A
// negative restAfter_ means it does not rest by itself.
bool Tween::Rest(double sinceInput, float dt) {
  if (restAfter_ < 0) return false;
  if (resting_) {
    if (sinceInput < restAfter_) resting_ = false;  // input: it moves again from its start
    return resting_;
  }
  // Both must have lasted restAfter_: the tween's own running time and the time without input.
  if (elapsed_ + dt < restAfter_ - kTimeEpsilon || sinceInput < restAfter_) return false;
  // It comes to rest where a swing (there and back, for a yoyo) ends, so that nothing jumps: at
  // the end of a step that would cross the swing's end.
  const double swing = Duration() * (loopType_ == LoopType::Yoyo ? 2 : 1);
  const double local = std::max(0.0, elapsed_ - delay_);
  const auto swings = [&](double t) { return std::floor((t + kTimeEpsilon) / swing); };
  // With a yoyo of 1 second a swing is 2: at 3.99 a step of 0.02 goes from swing 1 to swing 2, so
  // it rests now; at 3.5 it plays on. A swing of no length has no end to wait for, and the test
  // before && also keeps it out of the division.
  if (swing > kTimeEpsilon && swings(local + dt) == swings(local)) return false;
  resting_ = true;
  // Back to the start value and to time 0, so after waking the delay runs again and restAfter_ is
  // counted anew.
  Restart();
  return true;
}

void Tween::Complete() {
  if (complete_ || killed_) return;
  Finish();
}

void Sequence::Place(float at, Tween& tween) {
  Item item;
  item.start = at;
  // Ownership moves from the runner to this sequence, otherwise the child would be advanced by
  // both. A tween the runner does not hold, such as one already placed in a sequence, comes back
  // null and is left out.
  if (auto* world = World::Current()) item.tween = world->Tweens().Adopt(tween);
  if (!item.tween) return;
  // An endless child reports -1 and counts as 0 here, so it does not lengthen the sequence.
  const float end = at + std::max(item.tween->FullDuration(), 0.0f);
  SetDuration(std::max(Duration(), end));
  items_.push_back(std::move(item));
}

Sequence& Sequence::Append(Tween& tween) {
  // Join starts at lastStart_, beside the latest appended item. Append A (1 s), Join B (2 s),
  // Append C (1 s): A and B start at 0, C at 2, and the sequence lasts 3.
  lastStart_ = Duration();
  Place(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  Place(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(float at, Tween& tween) {
  // lastStart_ stays as it is, so a later Join still goes with the last appended item.
  Place(at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A Join after this starts with the gap, not after it.
  lastStart_ = Duration();
  SetDuration(Duration() + seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  lastStart_ = Duration();
  return InsertCallback(Duration(), std::move(fn));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  Item item;
  item.start = at;
  item.callback = std::move(fn);
  // A callback set past the end stretches the sequence, so that its time is reached.
  SetDuration(std::max(Duration(), at));
  items_.push_back(std::move(item));
  return *this;
}

void Sequence::Apply(float eased) {
  // The sequence's own ease bends the time its children see, not their values.
  time_ = static_cast<double>(eased) * Duration();
  // Items may append to the world's tweens from callbacks, but never to this sequence.
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    // Items stand in the order they were added, not by time, so a later one may already be due:
    // skip, do not stop.
    if (time_ + kTimeEpsilon < item.start) continue;
    if (item.tween) {
      item.tween->Goto(time_ - item.start);
    } else if (!item.fired && item.callback) {
      // Set before the call, so that a callback which drives this sequence again does not run
      // itself twice.
      item.fired = true;
      AnythingMayChange();
      item.callback();
    }
    // A callback or a child may have killed the sequence; the items after it must then stay
    // untouched.
    if (IsKilled()) return;
  }
}

// Brings whatever the last Apply left open to its end. Children already complete ignore the call,
// and callbacks already fired are passed over, so nothing runs twice in one loop.
void Sequence::FinishChildren() {
  for (auto& item : items_) {
    if (item.tween) {
      item.tween->Complete();
    } else if (!item.fired && item.callback) {
      item.fired = true;
      AnythingMayChange();
      item.callback();
    }
  }
}

void Sequence::Rewind() {
  // Each loop replays the same children from their captured start values; rewinding in reverse
  // leaves every value at the start of the earliest child that animates it.
  for (auto& item : items_) item.fired = false;
  // Take a fade from 1 to 0 followed by one from 0 to 1 on the same node: the second writes its
  // start 0, then the first writes 1. In forward order the node would be left at 0.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween) it->tween->Restart();
  }
  time_ = 0;
}

// Looks into nested sequences too, as each child answers for its own items.
bool Sequence::UsesNode(const Node* node) const {
  if (Target() == node) return true;
  return std::any_of(items_.begin(), items_.end(),
                     [&](const Item& item) { return item.tween && item.tween->UsesNode(node); });
}

namespace {
// A null slot is one whose tween was adopted by a sequence.
bool Live(const std::unique_ptr<Tween>& t) { return t && !t->IsKilled() && !t->IsComplete(); }
}  // namespace

// Collects the matches before anything is done to them, since callbacks may change tweens_. The
// plain pointers last only until the next Compact, so callers that run callbacks raise depth_
// first.
template <class Pred>
std::vector<Tween*> TweenRunner::Matching(Pred pred) const {
  std::vector<Tween*> out;
  for (auto& t : tweens_) {
    if (Live(t) && pred(*t)) out.push_back(t.get());
  }
  return out;
}

std::unique_ptr<Tween> TweenRunner::Adopt(Tween& tween) {
  for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it) {
    if (it->get() == &tween) {
      // The slot stays behind empty, so the indices of a Step in progress do not shift.
      auto owned = std::move(*it);  // the empty slot is compacted away later
      return owned;
    }
  }
  return nullptr;
}

// While depth_ is above 0 Compact does nothing, so a callback that kills or completes tweens
// cannot free the one now running.
void TweenRunner::Step(float dt, double sinceInput) {
  ++depth_;
  const size_t count = tweens_.size();  // tweens created during this step start next frame
  for (size_t i = 0; i < count; ++i) {
    // The slot is looked up by index each time because a callback may add tweens and make the
    // vector reallocate; the tweens themselves do not move.
    if (Tween* tween = tweens_[i].get(); tween && !tween->Rest(sinceInput, dt)) tween->Advance(dt);
  }
  --depth_;
  Compact();
}

void TweenRunner::Compact() {
  if (depth_ == 0) std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !Live(t); });
}

int TweenRunner::Kill(std::string_view id) {
  auto matches = Matching([&](const Tween& t) { return t.Id() == id; });
  for (Tween* t : matches) t->Kill();
  Compact();
  return static_cast<int>(matches.size());
}

int TweenRunner::Complete(std::string_view id) {
  ++depth_;
  auto matches = Matching([&](const Tween& t) { return t.Id() == id; });
  for (Tween* t : matches) t->Complete();
  --depth_;
  Compact();
  return static_cast<int>(matches.size());
}

// Completing jumps to the end value and runs callbacks; killing leaves the node as it is now. Only
// a tween's own target is compared: one inside a sequence is not found through its node.
int TweenRunner::KillTarget(const Node* target, bool complete) {
  ++depth_;
  auto matches = Matching([&](const Tween& t) { return t.Target() == target; });
  for (Tween* t : matches) complete ? t->Complete() : t->Kill();
  --depth_;
  Compact();
  return static_cast<int>(matches.size());
}

bool TweenRunner::IsTweening(std::string_view id) const {
  return !Matching([&](const Tween& t) { return t.Id() == id; }).empty();
}

bool TweenRunner::IsTweening(const Node* target) const {
  return !Matching([&](const Tween& t) { return t.Target() == target; }).empty();
}

// Endless tweens and decoration are left out, so this can turn false while something still moves
// on the screen.
bool TweenRunner::HasFiniteTweens() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& t) { return Live(t) && !t->IsEndless() && !t->IsDecoration(); });
}

bool TweenRunner::HasMotion() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& t) { return Live(t) && !t->IsDecoration(); });
}

bool TweenRunner::HasDecoration() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& t) { return Live(t) && t->IsDecoration() && !t->IsResting(); });
}

size_t TweenRunner::Count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), Live));
}

void TweenRunner::OnNodeDeleted(const Node* node) {
  for (auto& t : tweens_) {
    // UsesNode reaches into sequences, so one child on the node ends the whole sequence. It is
    // killed, not completed, because completing would write to the node again.
    if (Live(t) && t->UsesNode(node)) t->Kill();
  }
  Compact();
}

namespace {

enum class Space { World, Local };

// Moves one vector property of a node, read and written through a pair of plain functions. It
// holds the node by reference, so it must be killed when the node goes.
class Vec3Tween : public Tween {
 public:
  using Getter = Vec3 (*)(const Node&);
  using Setter = void (*)(Node&, Vec3);
  Vec3Tween(Node& node, Vec3 to, float duration, Getter get, Setter set, Vec3 mask)
      : Tween(&node, duration), node_(node), to_(to), get_(get), set_(set), mask_(mask) {}

 protected:
  void Begin() override {
    from_ = get_(node_);
    // Runs once per tween, as Begin does, so a relative target is not added again on a restart.
    if (Relative()) to_ = from_ + to_;
    for (int i = 0; i < 3; ++i) {  // axes outside the mask keep their live value
      // Indexing from x relies on x, y and z lying next to each other as floats.
      if ((&mask_.x)[i] == 0) (&to_.x)[i] = (&from_.x)[i];
    }
  }
  void Apply(float t) override {
    Vec3 v = Vec3::Lerp(from_, to_, t);
    // Axes outside the mask are read afresh at each write, so that LocalMoveX and LocalMoveY can
    // run on one node together without undoing each other.
    if (mask_ != Vec3::One()) {
      const Vec3 live = get_(node_);
      for (int i = 0; i < 3; ++i) {
        if ((&mask_.x)[i] == 0) (&v.x)[i] = (&live.x)[i];
      }
    }
    set_(node_, v);
  }
  Node& node_;
  Vec3 from_{}, to_;
  Getter get_;
  Setter set_;
  Vec3 mask_;
};

class JumpTween final : public Vec3Tween {
 public:
  JumpTween(Node& node, Vec3 to, float height, int jumps, float duration, Getter get, Setter set)
      : Vec3Tween(node, to, duration, get, set, Vec3::One()), height_(height), jumps_(std::max(jumps, 1)) {}

 protected:
  void Apply(float t) override {
    Vec3 v = Vec3::Lerp(from_, to_, t);
    const float phase = t * static_cast<float>(jumps_);
    // The place within the current hop, 0 to 1. With 2 jumps t = 0.25 gives a phase of 0.5, and 4
    // · 0.5 · 0.5 = 1 adds the full height.
    float f = phase - std::floor(phase);
    // An ease that overshoots 1 would otherwise begin another hop.
    if (t >= 1) f = 0;
    v.y += height_ * 4 * f * (1 - f);
    set_(node_, v);
  }

 private:
  float height_;
  int jumps_;
};

// A rotation. With motion reduced a turn takes its end pose at once (whole turns dropped) and a
// spin, which is there for the look alone, leaves the rotation as it is; both still last their
// duration, so that what waits for them waits as long.
class TurnTween final : public Vec3Tween {
 public:
  enum class Reduced { None, Snap, Still };
  TurnTween(Node& node, Vec3 euler, float duration, Reduced reduced, Getter get, Setter set)
      : Vec3Tween(node, euler, duration, get, set, Vec3::One()), reduced_(reduced) {}

 protected:
  void Apply(float t) override {
    if (reduced_ == Reduced::Still) return;
    if (reduced_ == Reduced::None) {
      Vec3Tween::Apply(t);
      return;
    }
    Vec3 end = to_;
    // Brings each angle into (-180, 180] by whole turns: 450 becomes 90, 270 becomes -90 and 360
    // becomes 0.
    for (float* axis : {&end.x, &end.y, &end.z}) *axis -= 360.0f * std::ceil((*axis - 180.0f) / 360.0f);
    set_(node_, end);
  }

 private:
  Reduced reduced_;
};

// Feeds a value to a function of the game. Its start is given, not read from a node, and since the
// function may touch anything, the whole screen is marked unless the tween is flagged as only
// moving things.
class FloatTween final : public Tween {
 public:
  FloatTween(Node* owner, float from, float to, float duration, std::function<void(float)> set)
      : Tween(owner, duration), from_(from), to_(to), set_(std::move(set)) {}

 protected:
  void Apply(float t) override {
    if (!set_) return;
    if (!IsSetterMovesOnly()) AnythingMayChange();
    set_(Lerp(from_, to_, t));
  }

 private:
  float from_, to_;
  std::function<void(float)> set_;
};

class AlphaTween final : public Tween {
 public:
  AlphaTween(Node& node, float to, float duration) : Tween(&node, duration), node_(node), to_(to) {}

 protected:
  void Begin() override { from_ = node_.alpha; }
  void Apply(float t) override {
    node_.alpha = Lerp(from_, to_, t);
    // alpha is a plain field, so writing it tells nobody; the change has to be reported here.
    Faded(node_);
  }

 private:
  Node& node_;
  float from_ = 1, to_;
};

Vec3 GetWorldPos(const Node& n) { return n.WorldPosition(); }
void SetWorldPos(Node& n, Vec3 v) { n.SetWorldPosition(v); }
Vec3 GetLocalPos(const Node& n) { return n.LocalPosition(); }
void SetLocalPos(Node& n, Vec3 v) { n.SetLocalPosition(v); }
Vec3 GetEuler(const Node& n) { return n.LocalEuler(); }
void SetEuler(Node& n, Vec3 v) { n.SetLocalEuler(v); }
Vec3 GetScale(const Node& n) { return n.LocalScale(); }
void SetScale(Node& n, Vec3 v) { n.SetLocalScale(v); }

// Needs a current world; everything in the tween namespace that goes through it has the same
// precondition.
TweenRunner& Runner() { return World::Current()->Tweens(); }

}  // namespace

namespace tween {

Tween& Move(Node& node, Vec3 to, float duration) {
  return Runner().Add<Vec3Tween>(node, to, duration, GetWorldPos, SetWorldPos, Vec3::One());
}
Tween& LocalMove(Node& node, Vec3 to, float duration) {
  return Runner().Add<Vec3Tween>(node, to, duration, GetLocalPos, SetLocalPos, Vec3::One());
}
Tween& LocalMoveX(Node& node, float x, float duration) {
  // The zeros are only placeholders: Begin replaces the masked axes of the target with the node's
  // own.
  return Runner().Add<Vec3Tween>(node, Vec3{x, 0, 0}, duration, GetLocalPos, SetLocalPos, Vec3{1, 0, 0});
}
Tween& LocalMoveY(Node& node, float y, float duration) {
  return Runner().Add<Vec3Tween>(node, Vec3{0, y, 0}, duration, GetLocalPos, SetLocalPos, Vec3{0, 1, 0});
}
Tween& MoveY(Node& node, float y, float duration) {
  return Runner().Add<Vec3Tween>(node, Vec3{0, y, 0}, duration, GetWorldPos, SetWorldPos, Vec3{0, 1, 0});
}
// With motion reduced a jump is a straight move.
Tween& Jump(Node& node, Vec3 to, float height, int jumps, float duration) {
  const float h = Runner().ReducedMotion() ? 0 : height;
  return Runner().Add<JumpTween>(node, to, h, jumps, duration, GetWorldPos, SetWorldPos);
}
Tween& LocalJump(Node& node, Vec3 to, float height, int jumps, float duration) {
  const float h = Runner().ReducedMotion() ? 0 : height;
  return Runner().Add<JumpTween>(node, to, h, jumps, duration, GetLocalPos, SetLocalPos);
}
Tween& Rotate(Node& node, Vec3 euler, float duration) {
  // Read once, at creation: a later change of the setting does not reach tweens already made.
  const auto reduced = Runner().ReducedMotion() ? TurnTween::Reduced::Snap : TurnTween::Reduced::None;
  return Runner().Add<TurnTween>(node, euler, duration, reduced, GetEuler, SetEuler);
}
Tween& Spin(Node& node, Vec3 euler, float duration) {
  const auto reduced = Runner().ReducedMotion() ? TurnTween::Reduced::Still : TurnTween::Reduced::None;
  return Runner().Add<TurnTween>(node, euler, duration, reduced, GetEuler, SetEuler);
}
Tween& Scale(Node& node, Vec3 to, float duration) {
  return Runner().Add<Vec3Tween>(node, to, duration, GetScale, SetScale, Vec3::One());
}
Tween& Scale(Node& node, float to, float duration) { return Scale(node, Vec3{to, to, to}, duration); }
Tween& Fade(Node& node, float to, float duration) { return Runner().Add<AlphaTween>(node, to, duration); }
Tween& Value(Node* owner, float from, float to, float duration, std::function<void(float)> set) {
  return Runner().Add<FloatTween>(owner, from, to, duration, std::move(set));
}
Tween& IntValue(Node* owner, int from, int to, float duration, std::function<void(int)> set) {
  return Runner().Add<FloatTween>(owner, static_cast<float>(from), static_cast<float>(to), duration,
                                  [set = std::move(set)](float v) {
                                    // Rounds to the nearest whole number, halves away from zero:
                                    // from 0 to 3, halfway is 1.5 and gives 2. The ends travel as
                                    // floats, which hold whole numbers exactly only up to
                                    // 16777216.
                                    if (set) set(static_cast<int>(std::lround(v)));
                                  });
}
Sequence& NewSequence(Node* owner) { return Runner().Add<Sequence>(owner); }
int Kill(std::string_view id) { return Runner().Kill(id); }
int Complete(std::string_view id) { return Runner().Complete(id); }
int KillTarget(Node& node, bool complete) { return Runner().KillTarget(&node, complete); }
bool IsTweening(std::string_view id) { return Runner().IsTweening(id); }

}  // namespace tween

}  // namespace engine
