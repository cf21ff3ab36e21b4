#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace summit {

// A list of callbacks. A listener added with an owner can be removed with that owner alone, so
// one subscriber stopping leaves the others listening. Invoke runs over a snapshot: a listener may
// add or remove listeners; one removed during the call is not run afterwards, one added waits for
// the next call.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void operator+=(Listener listener) { Add(nullptr, std::move(listener)); }
  void Add(const void* owner, Listener listener) { listeners_.push_back({++lastId_, owner, std::move(listener)}); }
  // Every listener `owner` added.
  void Remove(const void* owner) {
    std::erase_if(listeners_, [owner](const Entry& e) { return e.owner == owner; });
  }
  bool Has(const void* owner) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [owner](const Entry& e) { return e.owner == owner; });
  }
  void Invoke(Args... args) {
    const auto snapshot = listeners_;
    for (const Entry& entry : snapshot) {
      if (entry.fn && Listening(entry.id)) entry.fn(args...);
    }
  }
  void Clear() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }

 private:
  struct Entry {
    uint64_t id;
    const void* owner;
    Listener fn;
  };
  bool Listening(uint64_t id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
  }
  std::vector<Entry> listeners_;
  uint64_t lastId_ = 0;
};

}  // namespace summit
