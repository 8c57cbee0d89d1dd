#pragma once
// Runs the routines of all components and ends them with their owners.
#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace pursuit {

class World;

class Routines {
 public:
  // Room for the routines of a busy scene, so one started mid-chase allocates nothing.
  Routines() { entries_.reserve(64); }
  ~Routines();
  // Runs the routine at once up to its first wait.
  RoutineId Start(uint64_t ownerSerial, Routine routine);
  void Stop(RoutineId id);
  void StopOwner(uint64_t ownerSerial);
  void StopAll();
  bool Running(RoutineId id) const;
  // Resumes those whose wait is over. `fixedStep` resumes NextFixedStep waits only.
  void Resume(double gameNow, double realNow, bool fixedStep);
  size_t size() const;

 private:
  struct Entry {
    RoutineId id;
    uint64_t owner = 0;
    Routine::Handle handle;
    bool dead = false;
  };
  void Step(size_t index);
  bool Due(const Entry& e, double gameNow, double realNow, bool fixedStep) const;
  void Compact();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int running_ = 0;
};

}  // namespace pursuit
