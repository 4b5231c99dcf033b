// ClipDecoder: the worker, its queue and the process's decoder.
#include "platform/fx/ClipDecoder.h"

#include "platform/fx/AudioClip.h"

namespace platform {

ClipDecoder::ClipDecoder() : worker_([this] { Work(); }) {}

ClipDecoder::~ClipDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void ClipDecoder::Queue(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || clip->decoded()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    for (const std::weak_ptr<AudioClip>& queued : queue_) {
      if (queued.lock() == clip) return;  // each world names it; one decode is enough
    }
    queue_.push_back(clip);
  }
  wake_.notify_one();
}

void ClipDecoder::Hold(bool held) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = held;
  }
  wake_.notify_all();
  idle_.notify_all();
}

void ClipDecoder::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !busy_ && (queue_.empty() || held_ || stopping_); });
}

std::size_t ClipDecoder::queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void ClipDecoder::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || (!held_ && !queue_.empty()); });
    if (stopping_) break;
    std::shared_ptr<AudioClip> clip = queue_.front().lock();
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    if (clip) clip->samples();  // decodes it, or waits for a play that decodes it now
    clip.reset();               // the last holder may be this thread: drop it unlocked
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

namespace {

struct ProcessClipDecoder {
  std::mutex mutex;
  std::unique_ptr<ClipDecoder> decoder;
};

ProcessClipDecoder& TheClipDecoder() {
  static ProcessClipDecoder process;
  return process;
}

}  // namespace

void ClipDecoder::DecodeAhead(bool on) {
  ProcessClipDecoder& p = TheClipDecoder();
  std::unique_ptr<ClipDecoder> stopped;
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    if (on && !p.decoder) p.decoder = std::make_unique<ClipDecoder>();
    if (!on) stopped = std::move(p.decoder);
  }
  // `stopped` joins its worker here, outside the lock.
}

void ClipDecoder::QueueAhead(const std::shared_ptr<AudioClip>& clip) {
  ProcessClipDecoder& p = TheClipDecoder();
  std::lock_guard<std::mutex> lock(p.mutex);
  if (p.decoder) p.decoder->Queue(clip);
}

void ClipDecoder::WaitAhead() {
  ProcessClipDecoder& p = TheClipDecoder();
  std::lock_guard<std::mutex> lock(p.mutex);
  if (p.decoder) p.decoder->WaitIdle();
}

}  // namespace platform
