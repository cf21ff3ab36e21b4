#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;
class Scheduler;

// A frame routine: a coroutine that waits for frames, seconds or the end of the frame between its
// steps, so that a timed sequence reads top to bottom:
//
//   Routine MapManager::LoadLevelByWorld(Callback done) {
//     co_await NextFrame();
//     ...
//     co_await NextFrame();
//     if (done) done();
//   }
//
// Start it with World::StartRoutine(owner, ...); it runs at once up to its first wait and is
// destroyed with its owner. Write routines as member functions or free functions taking their
// arguments by value: a lambda's captures do not live in the coroutine frame.
class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Frame, Seconds, EndOfFrame, Until };
    Wait wait = Wait::None;
    uint64_t frame = 0;
    double until = 0;
    std::function<bool()> predicate;
    Scheduler* scheduler = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Delayed calls by name, frame routines and end-of-frame callbacks of one world.
class Scheduler {
 public:
  explicit Scheduler(const uint64_t& frame, const double& time) : frame_(frame), time_(time) {}
  ~Scheduler();

  uint64_t Frame() const { return frame_; }
  double Time() const { return time_; }

  void Invoke(Node* owner, std::string name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const Node* owner, const std::string& name);
  void CancelInvokes(const Node* owner);
  bool IsInvoking(const Node* owner, const std::string& name) const;

  void StartRoutine(Node* owner, Routine routine, bool endless = false);
  void StopRoutines(const Node* owner);
  size_t RoutineCount() const;

  void AtEndOfFrame(Node* owner, std::function<void()> fn);

  void StepTimers(float dt);
  void StepRoutines();
  void StepEndOfFrame();

  bool HasPendingWork() const;
  // How many calls, routine steps and end-of-frame callbacks have run so far.
  uint64_t Ran() const { return ran_; }
  // Seconds until a delayed call or a routine's wait is due: 0 when something waits for the next
  // frame, infinity when nothing waits at all.
  double SecondsUntilNextWake() const;
  void OnNodeDeleted(const Node* node);
  void Clear();

 private:
  struct Timer {
    Node* owner;
    std::string name;
    double remaining;
    float rate;  // negative: fires once
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct Running {
    Node* owner;
    Routine::Handle handle;
    bool endless;
    bool dead = false;
  };
  struct Callback {
    Node* owner;
    std::function<void()> fn;
    bool cancelled = false;
  };
  bool Ready(const Running& r, bool endOfFrame) const;
  void Resume(Running& r);
  void Sweep();

  const uint64_t& frame_;
  const double& time_;
  std::vector<Timer> timers_;
  std::vector<Running> routines_;
  std::vector<Callback> endOfFrame_;
  int depth_ = 0;
  uint64_t ran_ = 0;
};

}  // namespace engine
