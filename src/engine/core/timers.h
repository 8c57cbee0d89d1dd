#pragma once
// Named delayed calls on a component: call after n seconds, repeat every n
// seconds, cancel, ask whether one is pending. Game time unless real time is asked.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace pursuit {

class Component;
class World;

class Timers {
 public:
  Timers();

  struct Owner {
    uint64_t serial = 0;
  };

  void Add(const Component& owner, std::string_view name, double due, double interval,
           bool realTime, std::function<void()> action);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, std::string_view name);
  bool Pending(const Component& owner) const;
  bool Pending(const Component& owner, std::string_view name) const;
  // Fires everything due by the given clocks, earliest first.
  void Run(World& world, double gameNow, double realNow);
  size_t size() const { return live_; }

 private:
  struct Entry {
    uint64_t owner = 0;
    std::string name;
    double interval = 0.0;  // > 0 repeats
    bool realTime = false;
    bool cancelled = true;
    std::function<void()> action;
  };
  struct Due {
    double at;
    uint64_t seq;
    uint32_t slot;
    bool operator>(const Due& o) const { return at != o.at ? at > o.at : seq > o.seq; }
  };
  using Queue = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;

  void Schedule(uint32_t slot, double at);
  void Free(uint32_t slot);
  void RunQueue(Queue& queue, double now);

  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  Queue gameQueue_;
  Queue realQueue_;
  uint64_t seq_ = 0;
  size_t live_ = 0;
};

}  // namespace pursuit
