// CallScheduler: calls by method name after a delay, once or repeating, in scaled game time.
// Several pending calls of one name coexist and each fires; a call is dropped only when it is
// cancelled or its component is destroyed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Component;
struct Method;

class CallScheduler {
 public:
  void Add(Component& target, const Method& method, double due, double interval, bool repeat);
  void Cancel(const Component& target);
  void Cancel(const Component& target, std::string_view method);
  bool IsScheduled(const Component& target, std::string_view method) const;
  /// Fires every call due at `now` that was scheduled before this pass began.
  void FireDue(double now);
  size_t pending() const { return calls_.size(); }
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Handle target;
    const Method* method;
    double due;
    double interval;
    bool repeat;
    uint64_t seq;
  };
  void Insert(Call call);

  std::vector<Call> calls_;  // sorted by (due, seq)
  uint64_t nextSeq_ = 1;
};

}  // namespace platform
