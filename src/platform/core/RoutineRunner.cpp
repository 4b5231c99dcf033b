// RoutineRunner: starts, resumes and stops routines. A routine stopped while it runs is
// destroyed as soon as it suspends, never while its frame is executing.
#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// Slack in seconds, so rounding cannot cost a timed wait an extra frame: with until = 2.0, a clock
// at 1.9999995 already counts as due.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
void BeginWait(RoutineEntry* entry, std::coroutine_handle<> h, RoutineWait kind, double amount) {
  if (entry && entry->runner) entry->runner->BeginWait(*entry, h, kind, amount);
}
}  // namespace detail

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_) {
    if (!e->finished || e->root) Destroy(*e);
  }
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  auto h = routine.Release();
  auto entry = std::make_unique<RoutineEntry>();
  entry->runner = this;
  entry->root = h;
  entry->current = h;
  entry->owner = owner.handle();
  entry->id = nextId_++;
  // Must be linked before the first resume: the waits and the final suspend reach the entry
  // through the promise.
  h.promise().entry = entry.get();
  RoutineEntry& e = *entry;
  // Copied out now because Resume can free the entry.
  const RoutineId id{e.id};
  entries_.push_back(std::move(entry));
  lastStarted_ = id;
  Resume(e);  // may finish it and drop the entry
  return id;
}

void RoutineRunner::BeginWait(RoutineEntry& e, std::coroutine_handle<> h, RoutineWait kind,
                              double amount) {
  // Inside a nested routine h is the child's frame, so the next resume goes straight to the
  // innermost one; when the child ends, its final awaiter continues the parent.
  e.current = h;
  e.wait = kind;
  e.frame = time_.frameCount();
  e.serial = nextSerial_++;
  switch (kind) {
    case RoutineWait::Seconds:
      e.until = time_.gameTime() + amount;
      break;
    case RoutineWait::RealSeconds:
      e.until = time_.realTime() + amount;
      break;
    default:
      e.until = 0;
  }
}

void RoutineRunner::Resume(RoutineEntry& e) {
  if (e.finished || e.stopped) return;
  e.wait = RoutineWait::None;
  e.running = true;
  // The body may call Start or Stop on this runner. A depth above zero keeps those calls from
  // compacting, which could free the entry that e refers to.
  ++depth_;
  e.current.resume();
  --depth_;
  e.running = false;
  // A finished root stays suspended at its final suspend point, so its frame still has to be
  // destroyed here. A stop requested during the resume is also carried out here.
  if (e.stopped || e.finished) Destroy(e);
  if (depth_ == 0) Compact();
}

void RoutineRunner::Destroy(RoutineEntry& e) {
  // Destroying a coroutine that is executing is undefined behaviour, so only the flag is set and
  // Resume calls back once control returns.
  if (e.running) {
    e.stopped = true;  // destroyed when it next suspends
    return;
  }
  if (e.root) {
    e.root.destroy();  // also destroys any nested routine it was awaiting
    e.root = {};
  }
  e.finished = true;
  e.predicate = nullptr;
}

void RoutineRunner::Compact() {
  std::erase_if(entries_, [](const auto& e) { return e->finished && !e->root && !e->running; });
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e->id == id.value && !e->finished) {
      e->stopped = true;
      Destroy(*e);
    }
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopOwnedBy(const Component& owner) {
  for (auto& e : entries_) {
    // Handles include the generation, so a later component that reuses the slot does not match.
    if (e->owner == owner.handle() && !e->finished) {
      e->stopped = true;
      Destroy(*e);
    }
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll() {
  for (auto& e : entries_) {
    if (!e->finished) {
      e->stopped = true;
      Destroy(*e);
    }
  }
  if (depth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    // A routine stopped from within its own body counts as not running at once, even before its
    // frame is destroyed.
    return e->id == id.value && !e->finished && !e->stopped;
  });
}

size_t RoutineRunner::running() const {
  return static_cast<size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished && !e->stopped; }));
}

template <class Ready>
void RoutineRunner::ResumeWhere(Ready&& ready) {
  // Waits begun during this pass get serials from here on and are skipped. If nextSerial_ is 8,
  // waits 1 to 7 are eligible, while a routine started by a resumed one waits with serial 8 or
  // more and is left for a later pass.
  const uint64_t passStart = nextSerial_;
  // Held for the whole loop so that no entry is erased and the indices stay valid.
  ++depth_;
  // Index loop: resumed routines may start new ones (appended, and not ready in this pass).
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Refers to the heap entry, not the vector element, so it survives reallocation when a resumed
    // routine starts another.
    RoutineEntry& e = *entries_[i];
    if (e.finished || e.stopped || e.running || e.wait == RoutineWait::None) continue;
    if (e.serial >= passStart) continue;
    if (ready(e)) Resume(e);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineRunner::ResumeFixedStep() {
  ResumeWhere([](const RoutineEntry& e) { return e.wait == RoutineWait::FixedStep; });
}

void RoutineRunner::ResumeFrame() {
  const int64_t frame = time_.frameCount();
  const double game = time_.gameTime();
  const double real = time_.realTime();
  ResumeWhere([&](const RoutineEntry& e) {
    // Seconds(0) begun in frame 10 therefore resumes in frame 11 at the earliest.
    if (e.frame >= frame) return false;  // every frame wait lasts at least until the next frame
    switch (e.wait) {
      case RoutineWait::NextFrame:
        return true;
      case RoutineWait::Seconds:
        return game + kTimeEpsilon >= e.until;
      case RoutineWait::RealSeconds:
        return real + kTimeEpsilon >= e.until;
      case RoutineWait::Until:
        return !e.predicate || e.predicate();
      default:
        return false;
    }
  });
}

void RoutineRunner::ResumeEndOfFrame() {
  ResumeWhere([](const RoutineEntry& e) { return e.wait == RoutineWait::EndOfFrame; });
}

}  // namespace platform
