// CallbackWorker: the queue and the thread loop.
#include "platform/sdk/CallbackWorker.h"

namespace platform {

// Runs posted tasks one at a time, in order, on a thread started by the first post. One mutex
// guards the queue and both flags. The destructor sets the stop flag and joins, and the loop
// returns only once the queue is empty.
CallbackWorker::~CallbackWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CallbackWorker::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void CallbackWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  // The running task has already left the queue, so an empty queue alone does not mean idle.
  idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

size_t CallbackWorker::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size() + (busy_ ? 1 : 0);
}

std::thread::id CallbackWorker::threadId() const {
  std::lock_guard lock(mutex_);
  return thread_.get_id();
}

void CallbackWorker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) {
      if (stopping_) return;
      continue;
    }
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    // Runs the task unlocked, so it can call Post without deadlocking.
    lock.unlock();
    task();
    lock.lock();
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

}  // namespace platform
