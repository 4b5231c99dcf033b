// ClipDecoder: decodes Ogg clips off the frame thread. While clips are decoded ahead (the
// desktop mixer plays samples; a headless run keeps only the encoded bytes), every Ogg clip
// content names joins the queue of the process's one worker thread, which decodes it into the
// shared clip. A play that comes before the worker reaches its clip decodes that clip itself,
// and one that comes while the worker decodes it waits for it (a clip decodes once, whoever
// asks first), so a sound always plays whole from its start, whatever the threads' timing.
// The worker touches clips only, never a world. The process's decoder stops at exit.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class AudioClip;

class ClipDecoder {
 public:
  ClipDecoder();
  /// Drops what is still queued, waits for the clip being decoded and joins the worker.
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  /// Queues a clip that is not decoded yet and not queued already. The queue holds it weakly:
  /// a clip no one keeps any more is not decoded.
  void Queue(const std::shared_ptr<AudioClip>& clip);
  /// While held the worker takes no new clip (the one it decodes it finishes).
  void Hold(bool held);
  /// Waits until the queue is empty and the worker idle (or held).
  void WaitIdle();
  /// Clips waiting for the worker.
  std::size_t queued() const;

  /// Turns the process's decoder on (the worker starts) or off (it stops, see the destructor).
  static void DecodeAhead(bool on);
  /// Queues the clip on the process's decoder when it is on; otherwise the clip decodes when
  /// its samples are first asked for.
  static void QueueAhead(const std::shared_ptr<AudioClip>& clip);
  /// Waits until the process's decoder, when on, has decoded everything queued.
  static void WaitAhead();

 private:
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::weak_ptr<AudioClip>> queue_;
  bool busy_ = false;
  bool held_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform
