// FrameStats: half-second windows of frame times.
#include "desktop/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace app {

// Adds each frame to two sets of sums: a window that is turned into the readout text and reset
// about twice a second, and run totals that are never reset. Draw shows the last finished window,
// Summary reports the totals.
void FrameStats::Frame(double seconds, double busy) {
  window_ += seconds;
  busy_ += busy;
  longest_ = std::max(longest_, busy);
  ++frames_;
  total_ += seconds;
  totalBusy_ += busy;
  totalLongest_ = std::max(totalLongest_, busy);
  ++totalFrames_;
  if (window_ < 0.5) return;
  // Divides by the window's real length, which may pass half a second: 33 frames in 0.55 s give
  // 60.
  fps_ = frames_ / window_;
  meanMs_ = busy_ * 1000 / frames_;
  longestMs_ = longest_ * 1000;
  char line[64];
  std::snprintf(line, sizeof line, "%.0f fps  %.1f ms (max %.1f)", fps_, meanMs_, longestMs_);
  text_ = line;
  window_ = busy_ = longest_ = 0;
  frames_ = 0;
}

std::string FrameStats::Summary() const {
  char line[128];
  // The guards give zeros when no frame was counted.
  std::snprintf(line, sizeof line, "%ld frames, %.1f fps, frame work %.2f ms mean, %.2f ms max",
                totalFrames_, total_ > 0 ? double(totalFrames_) / total_ : 0.0,
                totalFrames_ ? totalBusy_ * 1000 / double(totalFrames_) : 0.0,
                totalLongest_ * 1000);
  return line;
}

void FrameStats::Draw(int width, DrawList& list) const {
  // Nothing is drawn until the first window has closed.
  if (text_.empty()) return;
  // Bottom middle, between the driving buttons.
  const float x = float(width) / 2 - 150;
  DrawList::UiItem back;
  back.quad.rect = {x, 8, 300, 32};
  back.quad.color = {0, 0, 0, 0.55f};
  // The panel goes in before the text, to lie under it.
  list.ui.push_back(back);
  DrawList::UiItem item;
  item.isText = true;
  item.text.rect = {x + 8, 8, 290, 32};
  item.text.fontSize = 20;
  item.text.align = 0;
  item.text.runs.push_back({text_, {0.6f, 1, 0.6f, 1}, false});
  list.ui.push_back(std::move(item));
}

}  // namespace app
