// CourseDraw: the draw, segment defaults and the redraw loop.
#include "CourseDraw.h"

#include <algorithm>

#include "TrackLayout.h"

namespace coursegen {

CourseDraw::CourseDraw(uint32_t seed, double difficulty)
    : rng_(seed), d_(std::clamp(difficulty, 0.0, 1.0)) {}

double CourseDraw::Uniform(double lo, double hi) {
  // Our own mapping of the engine's bits, so every standard library draws the same course.
  const double u = static_cast<double>(rng_() >> 5) / static_cast<double>(1u << 27);
  return lo + (hi - lo) * u;
}

Segment CourseDraw::Track(SegmentType type) {
  Segment s;
  s.type = type;
  if (type == SegmentType::Crash) s.width = 6;
  return s;
}

void CourseDraw::AddFinish(Course& c) {
  Segment finish = Track(SegmentType::Finish);
  finish.runout = 80;
  c.segments.push_back(finish);
}

bool CourseDraw::DrawDrivable(uint32_t seed, const std::function<void(uint32_t, Course&)>& draw,
                              Course& out, std::string& error) {
  std::string last;
  for (uint32_t attempt = 0; attempt < 64; ++attempt) {
    Course c;
    draw(seed + attempt * 7919u, c);
    c.RoundToCentimetres();
    TrackLayout layout;
    if (layout.Build(c, last)) {
      out = std::move(c);
      return true;
    }
  }
  error = "no drivable course drawn from seed " + std::to_string(seed) + " (last: " + last + ")";
  return false;
}

}  // namespace coursegen
