// Routines: timed sequences written as C++20 coroutines. A routine belongs to a component; the
// world resumes it when what it awaits has happened:
//   co_await NextFrame();        after the next frame's OnFrame
//   co_await EndOfFrame();       at the end of this frame
//   co_await FixedStep();        after the next physics step
//   co_await Seconds(2);         2 s of game (scaled) time
//   co_await RealSeconds(2);     2 s of real time, whatever the time scale
//   co_await Until([&]{...});    once the predicate holds, tested once per frame
//   co_await OtherRoutine();     runs a nested routine to its end
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/Object.h"

namespace platform {

class RoutineRunner;

enum class RoutineWait : uint8_t {
  None,
  NextFrame,
  EndOfFrame,
  FixedStep,
  Seconds,
  RealSeconds,
  Until
};

/// The world's record of one running routine (its root and what it waits for).
struct RoutineEntry {
  RoutineRunner* runner = nullptr;
  std::coroutine_handle<> root;
  std::coroutine_handle<> current;  // innermost frame to resume
  Handle owner;                     // the component that owns it
  uint32_t id = 0;
  RoutineWait wait = RoutineWait::None;
  double until = 0;
  int64_t frame = 0;    // frame in which the wait began
  uint64_t serial = 0;  // order in which the wait began
  std::function<bool()> predicate;
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

/// Identifies a started routine, for StopRoutine. Zero is "none".
struct RoutineId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

class Routine {
 public:
  struct promise_type;
  using HandleType = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(HandleType h) noexcept {
      promise_type& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.entry) p.entry->finished = true;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(HandleType h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return bool(h_); }
  /// Hands the coroutine frame over to the world.
  HandleType Release() { return std::exchange(h_, {}); }

  /// Awaiting a routine runs it inside the awaiting one, sharing its owner and its stop.
  struct NestedAwaiter {
    HandleType child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(HandleType parent) noexcept {
      child.promise().entry = parent.promise().entry;
      child.promise().continuation = parent;
      if (parent.promise().entry) parent.promise().entry->current = child;
      return child;
    }
    void await_resume() noexcept {}
  };
  NestedAwaiter operator co_await() & { return NestedAwaiter{h_}; }
  NestedAwaiter operator co_await() && { return NestedAwaiter{h_}; }

 private:
  HandleType h_;
};

namespace detail {
/// Records a wait on the routine's entry (defined with the RoutineRunner).
void BeginWait(RoutineEntry* entry, std::coroutine_handle<> h, RoutineWait kind, double amount);
}  // namespace detail

/// Base of the simple waits: suspends and records the wait kind.
template <RoutineWait Kind>
struct WaitAwaiter {
  double amount = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) noexcept {
    detail::BeginWait(h.promise().entry, h, Kind, amount);
  }
  void await_resume() const noexcept {}
};

inline WaitAwaiter<RoutineWait::NextFrame> NextFrame() {
  return {};
}
inline WaitAwaiter<RoutineWait::EndOfFrame> EndOfFrame() {
  return {};
}
inline WaitAwaiter<RoutineWait::FixedStep> FixedStep() {
  return {};
}
/// Waits `seconds` of scaled game time.
inline WaitAwaiter<RoutineWait::Seconds> Seconds(double seconds) {
  return {seconds};
}
/// Waits `seconds` of real time.
inline WaitAwaiter<RoutineWait::RealSeconds> RealSeconds(double seconds) {
  return {seconds};
}

struct UntilAwaiter {
  std::function<bool()> predicate;
  // Never ready at once: like every frame wait, Until resumes no earlier than the next frame,
  // even when its predicate already holds.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) {
    RoutineEntry* e = h.promise().entry;
    if (e) e->predicate = std::move(predicate);
    detail::BeginWait(e, h, RoutineWait::Until, 0);
  }
  void await_resume() const noexcept {}
};
/// Waits until `predicate` returns true; it is tested once per frame after OnFrame.
inline UntilAwaiter Until(std::function<bool()> predicate) {
  return {std::move(predicate)};
}

}  // namespace platform
