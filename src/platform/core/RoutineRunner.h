// RoutineRunner: the world's list of running routines and the phases that resume them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Component;
class Time;

class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();

  /// Runs the routine until its first wait and keeps it if it is not finished.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopOwnedBy(const Component& owner);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  /// Id of the routine most recently started.
  RoutineId LastStarted() const { return lastStarted_; }

  /// After the physics step: routines waiting for it.
  void ResumeFixedStep();
  /// After OnFrame: next-frame, seconds, real-seconds and until waits.
  void ResumeFrame();
  /// At the end of the frame.
  void ResumeEndOfFrame();
  size_t running() const;

  /// Called by the waits (through detail::BeginWait).
  void BeginWait(RoutineEntry& e, std::coroutine_handle<> h, RoutineWait kind, double amount);

 private:
  template <class Ready>
  void ResumeWhere(Ready&& ready);
  void Resume(RoutineEntry& e);
  void Destroy(RoutineEntry& e);
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  uint32_t nextId_ = 1;
  uint64_t nextSerial_ = 1;
  RoutineId lastStarted_;
  int depth_ = 0;  // > 0 while resuming; entries are compacted only at depth 0
};

}  // namespace platform
