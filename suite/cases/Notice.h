#pragma once
// A notification that any part of the program can subscribe to: Notify() calls every subscriber in the order
// they subscribed. A subscriber that goes away unsubscribes with the id it was given.
#include <functional>
#include <utility>
#include <vector>

namespace suite {

class Notice {
 public:
  using Id = int;

  Id Subscribe(std::function<void()> subscriber) {
    subscribers_.emplace_back(++lastId_, std::move(subscriber));
    return lastId_;
  }
  void Unsubscribe(Id id) {
    std::erase_if(subscribers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Notify() const {
    // A subscriber may unsubscribe while it is told: work on a copy.
    const auto subscribers = subscribers_;
    for (const auto& [id, subscriber] : subscribers) subscriber();
  }

 private:
  std::vector<std::pair<Id, std::function<void()>>> subscribers_;
  Id lastId_ = 0;
};

}  // namespace suite
