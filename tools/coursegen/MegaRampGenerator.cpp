// MegaRampGenerator: drawing mega-ramp stunts by difficulty.
#include "MegaRampGenerator.h"

#include <algorithm>
#include <cmath>

#include "TrackLayout.h"

namespace coursegen {
namespace {

// Decks stay low enough that a fall from the top is still over the course's ground plane
// within a camera's view, and a drive-off never drops more than a gap may.
constexpr double kHighestDeck = 26;
// A smooth climb of this many metres per metre of rise stays well under the steepest ramp a
// car takes at speed without its nose digging in.
constexpr double kClimbLengthPerRise = 5;
// Landings are flat: from higher than this a car comes down too steeply to stay on its wheels.
constexpr double kHighestDrop = 10;
// The highest drop a car drives off without a lip (m).
constexpr double kPlainDropOff = 7;

}  // namespace

MegaRampGenerator::MegaRampGenerator(uint32_t seed, double difficulty)
    : CourseDraw(seed, difficulty) {}

void MegaRampGenerator::KeepSpeed(const Course& c, const Segment& s) {
  switch (s.type) {
    case SegmentType::Curve:
      exitSpeed_ = std::min(exitSpeed_, std::sqrt(TrackLayout::kCornering * s.radius));
      break;
    case SegmentType::Ramp:
      // A long climb eats the car's speed; count on little of it at the top.
      if (s.rise > 3) exitSpeed_ = std::min(exitSpeed_, 12.0);
      break;
    case SegmentType::Bridge:
      Accelerate(c, s.length);
      break;
    case SegmentType::Platform:
      exitSpeed_ = std::min(exitSpeed_, 80 / 3.6);
      break;
    default:
      break;
  }
}

void MegaRampGenerator::Straight(Course& c, double length, bool items) {
  Segment s = Track(SegmentType::Straight);
  s.length = length;
  if (items && Chance(0.5)) s.coins = std::max(3, static_cast<int>(length / 5));
  if (items && length >= 30 && d_ > 0.05 && ObjectChance(0.2)) {
    c.segments.push_back(Track(SegmentType::CheckPoint));
  }
  Add(c, s);
  if (items && Chance(0.3)) {
    Segment p = Track(Chance(0.5) ? SegmentType::Nitro
                                  : (Chance(0.5) ? SegmentType::Gift : SegmentType::Magnet));
    p.offset = Uniform(-2, 2);
    AddPickup(c, p);
  }
}

void MegaRampGenerator::Jump(Course& c, Segment ramp, Segment gap) {
  const double angle = ramp.launch ? TrackLayout::LaunchAngle(ramp) : 0;
  const double v = std::max(TrackLayout::JumpSpeed(gap.length, gap.drop, angle), 1.0);
  const double entry = std::min(exitSpeed_, v);
  // Run-up long enough for the weakest car to reach the jump's speed from how it comes in.
  Segment approach = Track(SegmentType::Straight);
  approach.length = std::max(40.0, (v * v - entry * entry) / (2 * 2.0) + 25);
  if (Chance(0.5)) approach.coins = static_cast<int>(approach.length / 8);
  Add(c, approach);
  if (Chance(0.7)) {
    Segment cam = Track(SegmentType::Camera);
    cam.ahead = std::min(200.0, (ramp.launch ? ramp.length : 0) + gap.length + 25);
    c.segments.push_back(cam);
  } else if (ObjectChance(0.6)) {
    c.segments.push_back(Track(SegmentType::SlowMotion));
  }
  if (ramp.launch) Add(c, ramp);
  Add(c, gap);
  ++jumps_;
  // Room to come down a little long, settle and brake for whatever comes next.
  const double landing = TrackLayout::FlightDistance(v * 1.08, angle, gap.drop) - gap.length + 6;
  Segment land = Track(SegmentType::Straight);
  land.length = std::max(landing, (v * v - 16) / (2 * TrackLayout::kBraking)) + 15;
  exitSpeed_ = v;
  Add(c, land);
}

void MegaRampGenerator::Launch(Course& c) {
  Segment ramp = Track(SegmentType::Ramp);
  ramp.launch = true;
  ramp.rise = Uniform(2, 2.5 + 1.5 * d_);
  ramp.length = ramp.rise * Uniform(5.5, 7);
  Segment gap = Track(SegmentType::Gap);
  gap.length = Uniform(14 + 8 * d_, 18 + 16 * d_);
  // From a tall deck the launch also comes down onto a lower one.
  if (height_ > 4 && Chance(0.6)) {
    gap.drop = std::min({height_, kHighestDrop, Uniform(2, 4 + 8 * d_)});
  }
  Jump(c, ramp, gap);
}

void MegaRampGenerator::DropOff(Course& c) {
  Segment gap = Track(SegmentType::Gap);
  gap.drop = std::clamp(height_ * Uniform(0.4, 0.8), 3.0, std::min(kHighestDrop, height_));
  // Across a long enough gap the car comes down at a shallow enough angle to stay on its wheels.
  gap.length = Uniform(std::max(10.0, gap.drop + 4), gap.drop + 8 + 8 * d_);
  // A car that rolls off a high edge slowly tips over its nose and comes down on its roof: past
  // a few metres the deck ends in a low lip that throws it out level.
  Segment lip = Track(SegmentType::Ramp);
  if (gap.drop > kPlainDropOff) {
    lip.launch = true;
    lip.rise = Uniform(1.2, 1.8);
    lip.length = lip.rise * Uniform(6, 7);
  }
  Jump(c, lip, gap);
}

void MegaRampGenerator::Tower(Course& c) {
  Straight(c, 25, true);
  Segment r = Track(SegmentType::Ramp);
  r.rise = std::min(Uniform(6 + 6 * d_, 9 + 13 * d_), kHighestDeck - height_);
  r.length = r.rise * Uniform(kClimbLengthPerRise, kClimbLengthPerRise + 1.5);
  Add(c, r);
  Straight(c, Uniform(25, 40), true);
}

void MegaRampGenerator::Descent(Course& c) {
  Segment r = Track(SegmentType::Ramp);
  r.rise = -height_ * Uniform(0.5, 1);
  r.length = -r.rise * Uniform(kClimbLengthPerRise, kClimbLengthPerRise + 1.5);
  Add(c, r);
  Straight(c, Uniform(30, 45), true);
}

void MegaRampGenerator::Sweep(Course& c) {
  Segment s = Track(SegmentType::Curve);
  s.radius = Uniform(110 - 40 * d_, 170 - 40 * d_);
  const double angle = Uniform(15, 30 + 15 * d_);
  // Mega-ramp courses run out straight: turn back towards the main direction.
  const bool right = yaw_ > 10 ? false : yaw_ < -10 ? true : Chance(0.5);
  s.angle = right ? angle : -angle;
  if (Chance(0.5)) s.coins = std::max(3, static_cast<int>(s.radius * angle / 60 / 6));
  Add(c, s);
  Straight(c, Uniform(25, 40), true);
}

void MegaRampGenerator::Platform(Course& c) {
  platformDone_ = true;
  Straight(c, 25, false);
  Segment p = Track(SegmentType::Platform);
  p.length = Uniform(10, 14 + 6 * d_);
  p.amplitude = Uniform(1.5, 2 + 1.5 * d_);
  p.period = Uniform(5, 8);
  Add(c, p);
  Straight(c, Uniform(25, 35), false);
}

void MegaRampGenerator::Lifter(Course& c) {
  lifterDone_ = true;
  Straight(c, 30, false);
  Segment l = Track(SegmentType::Lifter);
  l.rise = std::min(Uniform(6, 8 + 6 * d_), kHighestDeck - height_);
  l.length = 12;
  l.dwell = 6;
  Add(c, l);
  Straight(c, Uniform(30, 40), true);
}

void MegaRampGenerator::Bridge(Course& c) {
  Segment crash = Track(SegmentType::Crash);
  crash.side = CrashSide::Below;
  Segment b = Track(SegmentType::Bridge);
  b.length = Uniform(25, 35 + 20 * d_);
  b.width = std::max(4.0, 6.5 - 2.5 * d_);
  crash.length = b.length;
  c.segments.push_back(crash);
  if (Chance(0.6)) b.coins = static_cast<int>(b.length / 5);
  Add(c, b);
  Straight(c, Uniform(20, 30), false);
}

void MegaRampGenerator::Draw(Course& c) {
  c.width = 12 - 2 * d_;
  c.cruise = 110 + 40 * d_;
  const double target = 320 + 480 * d_;
  Segment start = Track(SegmentType::Start);
  start.length = 16;
  Add(c, start);
  Straight(c, 30, false);
  // Every course opens on its signature: up a mega ramp onto a tall deck.
  Tower(c);
  int last = -1;
  while (laid_ < target) {
    if (sinceSave_ > 200 && laid_ > 150) {
      c.segments.push_back(Track(SegmentType::SavePoint));
      sinceSave_ = 0;
      exitSpeed_ = 0;  // a car put back here starts from rest
    }
    const double weights[] = {
        1.0,                                                   // 0 kicker launch
        height_ >= 6 ? 2.0 : 0.0,                              // 1 drive off the deck
        height_ < 16 ? (height_ < 6 ? 1.6 : 0.6) : 0.0,        // 2 climb
        height_ >= 8 ? 0.4 : 0.0,                              // 3 ramp down
        0.5,                                                   // 4 sweeping bend
        d_ > 0.45 && !platformDone_ ? 0.8 : 0.0,               // 5 platform
        d_ > 0.6 && !lifterDone_ && height_ < 14 ? 0.8 : 0.0,  // 6 lifter
        d_ > 0.3 ? 0.3 + 0.3 * d_ : 0.0,                       // 7 narrow bridge
    };
    double total = 0;
    for (int k = 0; k < 8; ++k) total += k == last ? 0 : weights[k];
    double pick = Uniform(0, total);
    int kind = 0;
    for (; kind < 7; ++kind) {
      const double w = kind == last ? 0 : weights[kind];
      if (pick < w) break;
      pick -= w;
    }
    last = kind;
    switch (kind) {
      case 0:
        Launch(c);
        break;
      case 1:
        DropOff(c);
        break;
      case 2:
        Tower(c);
        break;
      case 3:
        Descent(c);
        break;
      case 4:
        Sweep(c);
        break;
      case 5:
        Platform(c);
        break;
      case 6:
        Lifter(c);
        break;
      default:
        Bridge(c);
        break;
    }
  }
  // No mega-ramp course ends without the car having flown.
  if (jumps_ == 0) height_ >= 6 ? DropOff(c) : Launch(c);
  // From a third of the way, rocks fall onto the last straight in front of the car.
  if (d_ >= 0.33) AddDrop(c, exitSpeed_, 30);
  Straight(c, 30, true);
  // Every fifth level ends on a target.
  AddFinish(c, c.megaramp > 0 && c.megaramp % 5 == 0);
}

bool MegaRampGenerator::Generate(const std::string& name, uint32_t seed, double difficulty,
                                 int level, Course& out, std::string& error) {
  return DrawDrivable(
      seed,
      [&](uint32_t drawSeed, Course& c) {
        MegaRampGenerator g(drawSeed, difficulty);
        c.name = name;
        c.megaramp = level;
        c.difficulty = difficulty;
        g.Draw(c);
      },
      out, error);
}

}  // namespace coursegen
