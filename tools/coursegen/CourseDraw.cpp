// CourseDraw: the draw, segment defaults and the redraw loop.
#include "CourseDraw.h"

#include <algorithm>
#include <cmath>

#include "TrackLayout.h"

namespace coursegen {

// Draws random values from a seed and appends segments to a course while tallying how far, which
// way and how high the track has gone. Two engines run side by side: rng_ feeds Uniform and
// objects_ feeds ObjectChance, so placing objects leaves the track's draws alone. Add updates the
// tally, whereas AddFinish and the object helpers push straight into the course. DrawDrivable
// repeats a whole draw with new seeds until the layout accepts it.
CourseDraw::CourseDraw(uint32_t seed, double difficulty)
    : rng_(seed), objects_(seed * 2654435761u + 977u), d_(std::clamp(difficulty, 0.0, 1.0)) {}

double CourseDraw::Uniform(double lo, double hi) {
  // Our own mapping of the engine's bits, so every standard library draws the same course.
  const double u = static_cast<double>(rng_() >> 5) / static_cast<double>(1u << 27);
  // u is a 27-bit fraction from 0 up to but not including 1; with u = 0.25, Uniform(10, 20) gives
  // 12.5.
  return lo + (hi - lo) * u;
}

Segment CourseDraw::Track(SegmentType type) {
  Segment s;
  s.type = type;
  if (type == SegmentType::Crash) s.width = 6;
  return s;
}

void CourseDraw::AddFinish(Course& c, bool target) {
  Segment finish = Track(SegmentType::Finish);
  finish.runout = 80;
  finish.target = target;
  c.segments.push_back(finish);
}

void CourseDraw::Add(Course& c, const Segment& s) {
  c.segments.push_back(s);
  const double before = laid_;
  switch (s.type) {
    case SegmentType::Curve:
      // Radius 50 and angle -90 add 78.5 m: the length ignores the turn's sign, yaw_ keeps it.
      laid_ += s.radius * std::abs(s.angle) * M_PI / 180;
      yaw_ += s.angle;
      break;
    case SegmentType::Ramp:
      laid_ += s.length;
      height_ += s.rise;
      break;
    case SegmentType::Gap:
      laid_ += s.length;
      height_ -= s.drop;
      break;
    case SegmentType::Lifter:
      laid_ += s.length + 10;
      height_ += s.rise;
      exitSpeed_ = 5;
      break;
    case SegmentType::Straight:
    case SegmentType::Start:
      laid_ += s.length;
      Accelerate(c, s.length);
      break;
    case SegmentType::Bridge:
    case SegmentType::Platform:
    case SegmentType::Turntable:
      laid_ += s.length;
      break;
    default:
      break;
  }
  // Types that fall to the default add 0 here. KeepSpeed comes last so that it sees the finished
  // tally.
  sinceSave_ += laid_ - before;
  KeepSpeed(c, s);
}

void CourseDraw::Accelerate(const Course& c, double length) {
  // From v² = v0² + 2aL at 2 m/s²: 5 m/s over 100 m becomes 20.6 m/s, below the cap of 30.6 m/s
  // for a cruise of 110 km/h.
  exitSpeed_ = std::min(c.cruise / 3.6, std::sqrt(exitSpeed_ * exitSpeed_ + 2 * 2.0 * length));
}

bool CourseDraw::ObjectChance(double p) {
  return static_cast<double>(objects_() >> 5) / static_cast<double>(1u << 27) < p;
}

void CourseDraw::AddPickup(Course& c, Segment pickup) {
  if (pickup.type != SegmentType::Magnet) {
    c.segments.push_back(pickup);
    return;
  }
  pickup.offset = 0;
  c.segments.push_back(pickup);
  Segment line = Track(SegmentType::Coins);
  line.count = 5;
  line.spacing = 4;
  line.offset = (ObjectChance(0.5) ? 1 : -1) * (c.width / 2 + 5);
  line.height = 1.5;
  c.segments.push_back(line);
}

// The inner max keeps the clamp's upper bound from falling below its lower one: a 28 m straight
// gives 25, not 22.
void CourseDraw::AddDrop(Course& c, double speed, double length) {
  Segment drop = Track(SegmentType::Drop);
  // The rocks fall for about 1.5 s, onto the road's edges: mostly they are down before the car
  // comes, and one still falling never lands on the car's line.
  drop.ahead = std::clamp(speed * 2, 25.0, std::max(25.0, length - 6));
  drop.count = 2 + static_cast<int>(d_ * 4);
  c.segments.push_back(drop);
  ++drops_;
}

void CourseDraw::AddStraightObjects(Course& c, double length, double speed) {
  if (d_ > 0.05 && ObjectChance(0.2)) c.segments.push_back(Track(SegmentType::CheckPoint));
  // A sweeper is tried only where no drop was placed. At difficulty 0.5 the drop's chance is
  // 0.325.
  if (d_ > 0.15 && length >= 40 && ObjectChance(0.15 + 0.35 * d_)) {
    AddDrop(c, speed, length);
  } else if (d_ > 0.3 && length >= 40 && ObjectChance(0.12)) {
    Segment sweeper = Track(SegmentType::Sweeper);
    sweeper.count = 5 + static_cast<int>(d_ * 5);
    c.segments.push_back(sweeper);
  }
}

bool CourseDraw::DrawDrivable(uint32_t seed, const std::function<void(uint32_t, Course&)>& draw,
                              Course& out, std::string& error) {
  std::string last;
  for (uint32_t attempt = 0; attempt < 64; ++attempt) {
    Course c;
    draw(seed + attempt * 7919u, c);
    // Rounded before Build, so the course that passes is exactly the one handed out.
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
