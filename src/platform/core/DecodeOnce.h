// DecodeOnce: the one-time decode of an asset whose file is read only in part when content
// names it (a sprite's header, a model's existence) and whole the first time a front end asks
// for its data. Any thread may ask; one decodes, the others wait for it. The bytes it reports
// count towards the process's budget of kept assets.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

namespace platform {

class DecodeOnce {
 public:
  /// Nothing to decode: an asset made in code, holding `bytes` of data given whole.
  void MarkDecoded(std::size_t bytes) {
    std::call_once(done_, [&] { bytes_.store(bytes, std::memory_order_relaxed); });
  }
  /// Runs `decode` the first time any thread calls this; it returns the bytes it holds then.
  template <class Decode>
  void Ensure(Decode&& decode) const {
    std::call_once(done_, [&] { bytes_.store(decode(), std::memory_order_relaxed); });
  }
  /// Bytes the decode left, 0 before it (or after a failed one).
  std::size_t bytes() const { return bytes_.load(std::memory_order_relaxed); }

 private:
  mutable std::once_flag done_;
  mutable std::atomic<std::size_t> bytes_{0};
};

}  // namespace platform
