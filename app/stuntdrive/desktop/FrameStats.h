// FrameStats: the frame-rate readout of the desktop game (--fps, or F3 in the window): frames
// per second over the last half second, and how long a frame's work took there (mean and
// longest, without the wait for the next frame), drawn at the bottom middle of the screen over
// everything else; and the same over the whole run for the log.
#pragma once

#include <string>

#include "desktop/DrawList.h"

namespace app {

class FrameStats {
 public:
  /// Counts one frame: `seconds` from the start of the previous one, `busy` of them working.
  void Frame(double seconds, double busy);
  /// The whole run: frames, frames per second, mean and longest work per frame.
  std::string Summary() const;
  /// Adds the readout to the end of `list` for a screen `width` pixels wide.
  void Draw(int width, DrawList& list) const;

  double framesPerSecond() const { return fps_; }
  double meanMilliseconds() const { return meanMs_; }

 private:
  double window_ = 0, busy_ = 0, longest_ = 0;
  int frames_ = 0;
  double total_ = 0, totalBusy_ = 0, totalLongest_ = 0;
  long totalFrames_ = 0;
  double fps_ = 0, meanMs_ = 0, longestMs_ = 0;
  std::string text_;
};

}  // namespace app
