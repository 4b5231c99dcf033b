// CareerGenerator: drawing blocks of track by difficulty.
#include "CareerGenerator.h"

#include <algorithm>
#include <cmath>

#include "TrackLayout.h"

namespace coursegen {

CareerGenerator::CareerGenerator(uint32_t seed, double difficulty) : CourseDraw(seed, difficulty) {}

void CareerGenerator::KeepSpeed(const Course& c, const Segment& s) {
  // Out of a bend at what its radius holds, up to the cruise speed.
  if (s.type == SegmentType::Curve) {
    exitSpeed_ = std::min(c.cruise / 3.6, std::sqrt(TrackLayout::kCornering * s.radius));
  }
}

double CareerGenerator::TurnFor(double wanted) const {
  // Keep the course heading forward so that it never winds back into itself.
  const double limit = 80;
  if (yaw_ + wanted > limit) return limit - yaw_;
  if (yaw_ + wanted < -limit) return -limit - yaw_;
  return wanted;
}

void CareerGenerator::Straight(Course& c, double length, bool items) {
  if (items && Chance(0.15 + 0.35 * d_) && d_ > 0.12) {
    Segment crash = Track(SegmentType::Crash);
    crash.side = Chance(0.5) ? CrashSide::Left : CrashSide::Right;
    crash.length = length;
    crash.width = 4;
    c.segments.push_back(crash);
  }
  Segment s = Track(SegmentType::Straight);
  s.length = length;
  if (items && Chance(0.6)) s.coins = std::max(2, static_cast<int>(length / 6));
  if (items) AddStraightObjects(c, length, exitSpeed_);
  Add(c, s);
  if (items && Chance(0.35)) {
    Segment p = Track(Chance(0.4) ? SegmentType::Gift
                                  : (Chance(0.5) ? SegmentType::Magnet : SegmentType::Nitro));
    p.offset = Uniform(-2, 2);
    AddPickup(c, p);
  }
}

void CareerGenerator::Bend(Course& c) {
  Segment s = Track(SegmentType::Curve);
  const double rMin = 75 - 40 * d_, rMax = 140 - 60 * d_;
  s.radius = Uniform(rMin, rMax);
  double angle = Uniform(25, 55 + 45 * d_);
  // Turn back towards the course's main direction when it has wandered off.
  const bool right = yaw_ > 25 ? false : yaw_ < -25 ? true : Chance(0.5);
  angle = TurnFor(right ? angle : -angle);
  if (std::abs(angle) < 10) angle = yaw_ > 0 ? -30 : 30;
  s.angle = angle;
  if (Chance(0.4)) s.coins = std::max(3, static_cast<int>(s.radius * std::abs(angle) / 60 / 6));
  Add(c, s);
}

void CareerGenerator::Hill(Course& c) {
  const bool up = height_ < 4 || (height_ < 24 && Chance(0.6));
  const double rise = Uniform(2, 4 + 6 * d_) * (up ? 1 : -1);
  Segment r = Track(SegmentType::Ramp);
  r.rise = height_ + rise < 0 ? -height_ : rise;
  if (std::abs(r.rise) < 1) r.rise = 3;
  r.length = std::abs(r.rise) * Uniform(5.5, 8);
  Add(c, r);
  Straight(c, Uniform(25, 50), true);
}

void CareerGenerator::Jump(Course& c, bool withDrop) {
  Segment gap = Track(SegmentType::Gap);
  Segment ramp = Track(SegmentType::Ramp);
  double angle = 0;
  if (withDrop) {
    gap.length = Uniform(4, 6 + 4 * d_);
    gap.drop = std::min(Uniform(2, 3 + 2 * d_), std::max(2.0, height_ + 2));
  } else {
    gap.length = Uniform(6, 8 + 14 * d_);
    ramp.launch = true;
    ramp.rise = Uniform(1.5, 2 + 1.5 * d_);
    ramp.length = ramp.rise * Uniform(5.5, 7);
    angle = TrackLayout::LaunchAngle(ramp);
  }
  // The first launch that leaves the time to turn gets a barrel roll, from the early levels on;
  // the harder half of the career rolls twice.
  if (!withDrop && rolls_ == 0 && d_ >= 0.1 && TrackLayout::RollFits(gap.length, 0, angle)) {
    gap.roll = d_ >= 0.5 ? 2 : 1;
    ++rolls_;
  }
  const double v = TrackLayout::JumpSpeed(gap.length, gap.drop, angle);
  const double entry = std::min(exitSpeed_, v);
  // Run-up long enough for the weakest car to reach the jump's speed from how it comes in.
  Segment approach = Track(SegmentType::Straight);
  approach.length = std::max(40.0, (v * v - entry * entry) / (2 * 2.0) + 25);
  approach.coins = Chance(0.5) ? 5 : 0;
  Add(c, approach);
  if (Chance(0.5)) {
    Segment cam = Track(SegmentType::Camera);
    cam.ahead = (withDrop ? 0 : ramp.length) + gap.length + 25;
    c.segments.push_back(cam);
  } else if (d_ > 0.1 && ObjectChance(0.25 + 0.4 * d_)) {
    c.segments.push_back(Track(SegmentType::SlowMotion));
  }
  if (!withDrop) Add(c, ramp);
  Add(c, gap);
  ++jumps_;
  // Room to land, settle and brake for whatever comes next.
  const double landing = TrackLayout::FlightDistance(v * 1.08, angle, gap.drop) - gap.length + 6;
  Segment land = Track(SegmentType::Straight);
  land.length = std::max(landing, (v * v - 16) / (2 * TrackLayout::kBraking)) + 15;
  land.coins = Chance(0.5) ? 4 : 0;
  exitSpeed_ = v;
  Add(c, land);
}

void CareerGenerator::Bridge(Course& c) {
  Segment crash = Track(SegmentType::Crash);
  crash.side = CrashSide::Below;
  Segment b = Track(SegmentType::Bridge);
  b.length = Uniform(25, 40 + 30 * d_);
  b.width = std::max(4.0, 6 - 2.2 * d_);
  crash.length = b.length;
  c.segments.push_back(crash);
  if (Chance(0.6)) b.coins = static_cast<int>(b.length / 5);
  Add(c, b);
  Straight(c, Uniform(20, 35), false);
}

void CareerGenerator::Platform(Course& c) {
  Straight(c, 25, false);
  Segment p = Track(SegmentType::Platform);
  p.length = Uniform(10, 14 + 8 * d_);
  p.amplitude = Uniform(1.5, 2 + 2 * d_);
  p.period = Uniform(5, 8);
  if (d_ > 0.4 && ObjectChance(0.5)) {
    // A turning deck in its place.
    p.type = SegmentType::Turntable;
    p.spin = (ObjectChance(0.5) ? 1 : -1) * (8 + 10 * d_);
  }
  Add(c, p);
  Straight(c, Uniform(25, 40), false);
}

void CareerGenerator::Lifter(Course& c) {
  Straight(c, 30, false);
  Segment l = Track(SegmentType::Lifter);
  const bool up = height_ < 10 || Chance(0.5);
  l.rise = Uniform(4, 5 + 4 * d_) * (up ? 1 : -1);
  if (height_ + l.rise < 0) l.rise = std::abs(l.rise);
  l.length = 12;
  l.dwell = 6;
  Add(c, l);
  Straight(c, Uniform(30, 45), true);
}

void CareerGenerator::Draw(Course& c) {
  c.width = 12 - 3 * d_;
  c.cruise = 90 + 40 * d_;
  const double target = 450 + 1000 * d_;
  Segment start = Track(SegmentType::Start);
  start.length = 16;
  Add(c, start);
  Straight(c, 30, false);
  int lastKind = -1;
  while (laid_ < target) {
    if (sinceSave_ > 220 && laid_ > 150) {
      c.segments.push_back(Track(SegmentType::SavePoint));
      sinceSave_ = 0;
      exitSpeed_ = 0;  // a car put back here starts from rest
    }
    // Weights of the blocks by difficulty: plain road first, stunts later.
    const double weights[] = {
        1.0,                                // 0 straight
        1.4,                                // 1 bend
        0.5 + 0.3 * d_,                     // 2 hill
        0.25 + 0.6 * d_,                    // 3 jump
        d_ > 0.25 ? 0.3 : 0.0,              // 4 drop
        d_ > 0.2 ? 0.2 + 0.3 * d_ : 0.0,    // 5 bridge
        d_ > 0.35 ? 0.15 + 0.3 * d_ : 0.0,  // 6 platform
        d_ > 0.5 ? 0.12 + 0.2 * d_ : 0.0,   // 7 lifter
    };
    double total = 0;
    for (double w : weights) total += w;
    double pick = Uniform(0, total);
    int kind = 0;
    while (kind < 7 && pick >= weights[kind]) pick -= weights[kind++];
    if (kind == lastKind && kind >= 3) kind = 1;  // no two stunts of a kind back to back
    lastKind = kind;
    switch (kind) {
      case 0:
        Straight(c, Uniform(30, 70), true);
        break;
      case 1:
        Bend(c);
        break;
      case 2:
        Hill(c);
        break;
      case 3:
        Jump(c, false);
        break;
      case 4:
        Jump(c, true);
        break;
      case 5:
        Bridge(c);
        break;
      case 6:
        Platform(c);
        break;
      default:
        Lifter(c);
        break;
    }
  }
  // Every course but the first few has at least one jump.
  if (jumps_ == 0 && d_ > 0.05) Jump(c, false);
  // From a quarter of the way, every course lets something fall in front of the car.
  if (drops_ == 0 && d_ >= 0.25) AddDrop(c, exitSpeed_, 40);
  Straight(c, 40, true);
  // Every fifth level ends on a target.
  AddFinish(c, c.career > 0 && c.career % 5 == 0);
}

bool CareerGenerator::Generate(const std::string& name, uint32_t seed, double difficulty,
                               int career, Course& out, std::string& error) {
  return DrawDrivable(
      seed,
      [&](uint32_t drawSeed, Course& c) {
        CareerGenerator g(drawSeed, difficulty);
        c.name = name;
        c.career = career;
        c.difficulty = difficulty;
        g.Draw(c);
      },
      out, error);
}

}  // namespace coursegen
