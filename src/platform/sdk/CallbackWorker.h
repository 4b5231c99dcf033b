// CallbackWorker: one background thread that runs posted callbacks in order, the way an ad SDK
// calls back from a thread of its own. A deterministic driver waits until it is idle.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class CallbackWorker {
 public:
  CallbackWorker() = default;
  /// Runs what is still queued, then stops the thread.
  ~CallbackWorker();
  CallbackWorker(const CallbackWorker&) = delete;
  CallbackWorker& operator=(const CallbackWorker&) = delete;

  /// Queues `task`; the thread starts on the first post.
  void Post(std::function<void()> task);
  /// Blocks until every task posted so far has run.
  void WaitIdle();
  /// Tasks posted and not yet finished.
  size_t pending() const;
  /// The worker's thread id (default-constructed before the first post).
  std::thread::id threadId() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
