/*
 * Runs delayed calls, coroutines and end-of-frame callbacks against a frame counter and a clock
 * that it only reads. An awaiter records in the coroutine's promise what it waits for;
 * StepRoutines and StepEndOfFrame ask Ready about that record and resume the coroutines that are
 * due. Cancelling only sets a flag, and Sweep does the erasing. The depth_ counter holds Sweep
 * back while a step is looping, because callbacks can call back into the scheduler.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <limits>
#include <spdlog/spdlog.h>

#include "engine/node.h"

namespace engine {

namespace {
// Slack for rounding in summed frame times: a timer with 0.0000005 seconds left counts as due
// instead of slipping a whole frame.
constexpr double kTimeEpsilon = 1e-6;
}

// The error ends here in the log and does not reach the code that resumed the routine. The
// coroutine then goes to its final suspend point, so Resume sees it as done.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    spdlog::error("ROUTINE FAIL: {}", e.what());
  } catch (...) {
    spdlog::error("ROUTINE FAIL: unknown error");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The frame held so far is destroyed first, as this object is its only owner and it would
    // leak.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  // Stores the current frame; Ready asks for a greater one, so a wait begun in frame 7 ends in
  // frame 8 at the earliest.
  p.frame = p.scheduler ? p.scheduler->Frame() : 0;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Seconds;
  // An absolute time on the scheduler's clock: waiting 0.5 at time 2.0 is due at 2.5.
  p.until = (p.scheduler ? p.scheduler->Time() : 0) + seconds;
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::EndOfFrame;
  p.frame = p.scheduler ? p.scheduler->Frame() : 0;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Until;
  // The predicate is copied into the promise, where Ready can call it again on later steps.
  p.predicate = predicate;
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& r : routines_) {
    if (r.handle) r.handle.destroy();
  }
  routines_.clear();
  timers_.clear();
  endOfFrame_.clear();
}

void Scheduler::Invoke(Node* owner, std::string name, float delay, float rate, std::function<void()> fn) {
  timers_.push_back(Timer{owner, std::move(name), delay, rate, std::move(fn)});
}

void Scheduler::CancelInvoke(const Node* owner, const std::string& name) {
  for (auto& t : timers_) {
    if (t.owner == owner && t.name == name) t.cancelled = true;
  }
  Sweep();
}

void Scheduler::CancelInvokes(const Node* owner) {
  for (auto& t : timers_) {
    if (t.owner == owner) t.cancelled = true;
  }
  Sweep();
}

bool Scheduler::IsInvoking(const Node* owner, const std::string& name) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return !t.cancelled && t.owner == owner && t.name == name; });
}

void Scheduler::StartRoutine(Node* owner, Routine routine, bool endless) {
  // Takes the handle out of the Routine, whose destructor would otherwise destroy the coroutine on
  // return. From here the scheduler owns it, and Sweep or Clear destroys it.
  Routine::Handle h = routine.Release();
  if (!h) return;
  h.promise().scheduler = this;
  routines_.push_back(Running{owner, h, endless});
  ++depth_;
  Resume(routines_.back());  // runs at once up to its first wait
  --depth_;
  Sweep();
}

void Scheduler::StopRoutines(const Node* owner) {
  for (auto& r : routines_) {
    if (r.owner == owner) r.dead = true;
  }
  Sweep();
}

size_t Scheduler::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.dead; }));
}

void Scheduler::AtEndOfFrame(Node* owner, std::function<void()> fn) {
  endOfFrame_.push_back(Callback{owner, std::move(fn)});
}

void Scheduler::StepTimers(float dt) {
  ++depth_;
  // Timers added by a callback land past this count and first lose time in the next step.
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    if (timers_[i].cancelled) continue;
    timers_[i].remaining -= dt;
    if (timers_[i].remaining > kTimeEpsilon) continue;
    if (timers_[i].rate >= 0) {
      // Adding the rate to what is left keeps the overshoot: 0.5 left, a step of 0.6 and a rate of
      // 0.5 leave 0.4. A timer fires at most once per step, however late it is.
      timers_[i].remaining += std::max(timers_[i].rate, 1e-4f);
    } else {
      // Flagged before the call, so IsInvoking no longer counts this timer while its own function
      // runs.
      timers_[i].cancelled = true;
    }
    auto fn = timers_[i].fn;  // the call may add timers and move the vector
    ++ran_;
    if (fn) fn();
  }
  --depth_;
  Sweep();
}

// Each wait belongs to one of the two passes, chosen by endOfFrame. An end-of-frame wait may
// finish in the frame it began in, hence >= where NextFrame needs >. A missing predicate counts as
// met.
bool Scheduler::Ready(const Running& r, bool endOfFrame) const {
  using Wait = Routine::promise_type::Wait;
  const auto& p = r.handle.promise();
  switch (p.wait) {
    case Wait::None: return !endOfFrame;
    case Wait::Frame: return !endOfFrame && frame_ > p.frame;
    case Wait::Seconds: return !endOfFrame && time_ + kTimeEpsilon >= p.until;
    case Wait::EndOfFrame: return endOfFrame && frame_ >= p.frame;
    case Wait::Until: return !endOfFrame && (!p.predicate || p.predicate());
  }
  return false;
}

void Scheduler::Resume(Running& r) {
  Routine::Handle h = r.handle;
  // Must come before resume(), during which the next awaiter writes its own wait here.
  h.promise().wait = Routine::promise_type::Wait::None;
  ++ran_;
  h.resume();
  // The final suspend point keeps the finished frame alive, so done() can still be asked; Sweep
  // frees it later.
  if (h.done()) r.dead = true;
}

void Scheduler::StepRoutines() {
  ++depth_;
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!routines_[i].dead && Ready(routines_[i], false)) {
      Running copy = routines_[i];  // resuming may start routines and move the vector
      Resume(copy);
      // Both flags matter: the entry may have been stopped by a call made during the resume, and
      // the copy tells whether the coroutine finished.
      routines_[i].dead = routines_[i].dead || copy.dead;
    }
  }
  --depth_;
  Sweep();
}

void Scheduler::StepEndOfFrame() {
  ++depth_;
  std::vector<Callback> due;
  // Swapping empties the member first, so a callback that registers another one leaves it for the
  // next call instead of lengthening this loop.
  due.swap(endOfFrame_);
  for (auto& cb : due) {
    if (!cb.cancelled && cb.fn) {
      ++ran_;
      cb.fn();
    }
  }
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!routines_[i].dead && Ready(routines_[i], true)) {
      Running copy = routines_[i];
      Resume(copy);
      routines_[i].dead = routines_[i].dead || copy.dead;
    }
  }
  --depth_;
  Sweep();
}

// Counts only work that comes to an end by itself: repeating timers and endless routines are
// passed over, though SecondsUntilNextWake does include them.
bool Scheduler::HasPendingWork() const {
  const bool timers = std::any_of(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.cancelled && t.rate < 0; });
  const bool routines = std::any_of(routines_.begin(), routines_.end(), [](const Running& r) { return !r.dead && !r.endless; });
  const bool callbacks = std::any_of(endOfFrame_.begin(), endOfFrame_.end(), [](const Callback& c) { return !c.cancelled; });
  return timers || routines || callbacks;
}

double Scheduler::SecondsUntilNextWake() const {
  using Wait = Routine::promise_type::Wait;
  double wake = std::numeric_limits<double>::infinity();
  for (const auto& t : timers_) {
    // An overdue timer gives 0, never a negative wait. With 0.4 left here and a routine due at 5.0
    // when the time is 4.8, the result is about 0.2.
    if (!t.cancelled) wake = std::min(wake, std::max(0.0, t.remaining));
  }
  for (const auto& r : routines_) {
    if (r.dead) continue;
    const auto& p = r.handle.promise();
    if (p.wait == Wait::Seconds) {
      wake = std::min(wake, std::max(0.0, p.until - time_));
    } else {
      return 0;  // a frame, the end of a frame or a condition checked every frame
    }
  }
  if (std::any_of(endOfFrame_.begin(), endOfFrame_.end(), [](const Callback& c) { return !c.cancelled; })) return 0;
  return wake;
}

void Scheduler::OnNodeDeleted(const Node* node) {
  for (auto& t : timers_) {
    if (t.owner == node) t.cancelled = true;
  }
  for (auto& r : routines_) {
    if (r.owner == node) r.dead = true;
  }
  for (auto& c : endOfFrame_) {
    if (c.owner == node) c.cancelled = true;
  }
  Sweep();
}

void Scheduler::Sweep() {
  // Inside a step the loops index these vectors, and a routine may be stopping itself, so erasing
  // and destroying wait until the outermost call has brought depth_ back to 0.
  if (depth_ > 0) return;
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
  std::erase_if(endOfFrame_, [](const Callback& c) { return c.cancelled; });
  std::erase_if(routines_, [](Running& r) {
    if (!r.dead) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

}  // namespace engine
