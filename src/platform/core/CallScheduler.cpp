// CallScheduler: a list of pending calls kept sorted by due time, then by scheduling order.
#include "platform/core/CallScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
// Game time accumulates frame deltas; a call due "now" must not slip a frame on rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void CallScheduler::Insert(Call call) {
  auto at = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
    return a.due < b.due || (a.due == b.due && a.seq < b.seq);
  });
  calls_.insert(at, call);
}

void CallScheduler::Add(Component& target, const Method& method, double due, double interval,
                        bool repeat) {
  Insert(Call{target.handle(), &method, due, interval, repeat, nextSeq_++});
}

void CallScheduler::Cancel(const Component& target) {
  std::erase_if(calls_, [&](const Call& c) { return c.target == target.handle(); });
}

void CallScheduler::Cancel(const Component& target, std::string_view method) {
  std::erase_if(calls_, [&](const Call& c) {
    return c.target == target.handle() && c.method->name == method;
  });
}

bool CallScheduler::IsScheduled(const Component& target, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.target == target.handle() && c.method->name == method;
  });
}

void CallScheduler::FireDue(double now) {
  const uint64_t passStart = nextSeq_;
  while (true) {
    auto it = std::find_if(calls_.begin(), calls_.end(),
                           [&](const Call& c) { return c.seq < passStart; });
    if (it == calls_.end() || it->due > now + kTimeEpsilon) return;
    Call call = *it;
    calls_.erase(it);
    auto* target = static_cast<Component*>(Object::Resolve(call.target));
    if (!target) continue;  // destroyed: the call is dropped
    if (call.repeat) {
      call.due += call.interval > 0 ? call.interval : 0;
      call.seq = nextSeq_++;  // fires again in a later pass, never twice in this one
      Insert(call);
    }
    if (!call.method->invoke(*target, MethodArg{})) {
      Log::Error("Scheduled call ", call.method->name, " needs an argument");
    }
  }
}

}  // namespace platform
