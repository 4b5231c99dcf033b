// AdFillScript: the answers a simulated ad unit gives to its next loads, written as text:
// "fail, fail, fill" fails twice and then fills. Once the steps are used up every load fills.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace platform {

class AdFillScript {
 public:
  enum class Step : unsigned char { Fill, Fail };

  /// Replaces the steps with those of `text` (steps "fill" or "fail", separated by commas or
  /// spaces; "fail x3" repeats a step). On a bad step logs it, keeps the old steps and
  /// returns false.
  bool Parse(std::string_view text);
  /// Puts `count` failures before the remaining steps.
  void PrependFailures(int count);
  void Clear() { steps_.clear(); }
  bool empty() const { return steps_.empty(); }
  size_t size() const { return steps_.size(); }
  /// The next answer: the first step, or Fill when there is none.
  Step Next();

 private:
  std::deque<Step> steps_;
};

}  // namespace platform
