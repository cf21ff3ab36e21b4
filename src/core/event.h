#pragma once

#include <functional>
#include <vector>

namespace summit {

// A plain list of callbacks; some listeners detach by clearing the whole list.
template <class... Args>
class Event {
 public:
  void operator+=(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
  void Invoke(Args... args) {
    const auto listeners = listeners_;  // a listener may change the list
    for (const auto& listener : listeners) {
      if (listener) listener(args...);
    }
  }
  void Clear() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace summit
