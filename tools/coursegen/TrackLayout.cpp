// TrackLayout: the centre line, the road pieces, the speed plan and the drivability checks.
#include "TrackLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TemplateParts.h"

namespace coursegen {
namespace {

using parts::Deg;
using parts::Forward;
using parts::Rad;
using parts::Right;

constexpr double kGravity = 9.81;
// Longest step in metres between neighbouring samples on straights, gaps and decks; each stretch
// is divided evenly, so the real step is usually a little shorter.
constexpr double kSampleSpacing = 4.0;
constexpr double kLifterSpeed = 1.5;  // m/s up or down
constexpr double kLifterApproach = 4.0;

double Horizontal(const glm::dvec3& a, const glm::dvec3& b) {
  return std::hypot(b.x - a.x, b.z - a.z);
}
std::string Metres(double s) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f m", s);
  return buf;
}

}  // namespace

// Positive root of the fall equation for a car leaving at v m/s and coming down `drop` metres
// lower. With v = 20, angle 0 and drop 5 it gives sqrt(98.1) / 9.81, about 1.01 s. A flat launch
// without a drop gives 0, which is what makes JumpSpeed turn such gaps down.
double TrackLayout::AirTime(double v, double angle, double drop) {
  const double vy = v * std::sin(Rad(angle));
  return (vy + std::sqrt(vy * vy + 2 * kGravity * drop)) / kGravity;
}

double TrackLayout::FlightDistance(double v, double angle, double drop) {
  return v * std::cos(Rad(angle)) * AirTime(v, angle, drop);
}

// Compares the time the turn takes at 8% over the planned speed with the air time at the planned
// speed itself, so a slightly fast car is still covered. A gap that cannot be jumped or a level
// launch gives false.
bool TrackLayout::RollFits(double gap, double drop, double angle) {
  const double v = JumpSpeed(gap, drop, angle);
  if (v < 0 || angle <= 0) return false;
  // The roll is timed by the speed at the lip; the car must be upright a little before it
  // comes down.
  constexpr double kRollSpeedPerSecond = 50, kUprightBefore = 0.3;
  return v * 1.08 / kRollSpeedPerSecond + kUprightBefore <= AirTime(v, angle, drop);
}

// Slowest launch speed in m/s that clears the gap with a margin of 15% plus 5 m, or -1 when even
// 45 m/s falls short. For a 20 m gap the target is 28 m; with a 5 m drop and no ramp the car is in
// the air for 1.01 s, so the answer is about 27.7 m/s.
double TrackLayout::JumpSpeed(double gap, double drop, double angle) {
  const double target = gap * 1.15 + 5;
  if (FlightDistance(45, angle, drop) < target) return -1;
  // Flight distance grows with speed, so halving the interval closes in on the answer. `hi` is
  // moved only to speeds that reach the target, which is why it is returned and not `lo`.
  double lo = 1, hi = 45;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (FlightDistance(mid, angle, drop) < target ? lo : hi) = mid;
  }
  return hi;
}

// Angle of the straight upper part of a launch ramp, in degrees. It has to agree with the slope in
// RampHeight: a 10 m ramp rising 2 m has slope 2 / 8 = 0.25, about 14 degrees, and not the 0.2 of
// its overall rise.
double TrackLayout::LaunchAngle(const Segment& ramp) {
  return Deg(std::atan(ramp.rise / (0.8 * ramp.length)));
}

namespace {

/// Height of a ramp's surface `x` metres into it.
double RampHeight(const Segment& ramp, double x) {
  const double L = ramp.length;
  // An ordinary ramp eases in and out, so it is level at both ends and joins flat road without a
  // kink; its middle is 1.5 times as steep as the average.
  if (!ramp.launch) {
    const double u = std::clamp(x / L, 0.0, 1.0);
    return ramp.rise * u * u * (3 - 2 * u);
  }
  // A launch ramp curves up over its first 40% and then runs straight to the lip. Both formulas
  // give slope * xt / 2 at xt, so the surface has no step there. With length 10 and rise 2 the
  // height is 0.5 at 4 m and exactly 2 at 10 m.
  const double xt = 0.4 * L, slope = ramp.rise / (0.8 * L);
  return x < xt ? slope * x * x / (2 * xt) : slope * (x - xt / 2);
}

}  // namespace

// Widens the ground-plane bounds, where the second component is z. The margin applies only
// sideways; the lowest height is taken from the point itself.
void TrackLayout::Grow(const glm::dvec3& p, double margin) {
  boundsMin_ = glm::min(boundsMin_, glm::dvec2(p.x - margin, p.z - margin));
  boundsMax_ = glm::max(boundsMax_, glm::dvec2(p.x + margin, p.z + margin));
  lowest_ = std::min(lowest_, p.y);
}

// Records the point where frame_ stands now, so callers must move frame_ first. The speed is in
// km/h, unlike the m/s used by the jump formulas.
void TrackLayout::AddSample(Surface surface, double speed, double width) {
  Sample s;
  s.position = frame_.position;
  s.yaw = frame_.yaw;
  s.s = frame_.s;
  s.width = width;
  s.surface = surface;
  s.speed = speed;
  samples_.push_back(s);
  Grow(s.position, width);
}

// Takes the two ends of the driving surface, not of the box, and leaves frame_ where it is; the
// callers advance it.
void TrackLayout::AddBox(PieceKind kind, const glm::dvec3& topFrom, const glm::dvec3& topTo,
                         double width) {
  const glm::dvec3 d = topTo - topFrom;
  const double horiz = std::hypot(d.x, d.z);
  const double pitch = -Deg(std::atan2(d.y, horiz));
  const double yaw = Deg(std::atan2(d.x, d.z));
  // The box's own upward normal. Pitch is negative uphill, so the normal leans back there; sinking
  // the centre along it by half the thickness keeps the top face exactly on the given line.
  const glm::dvec3 up =
      std::cos(Rad(pitch)) * glm::dvec3(0, 1, 0) + std::sin(Rad(pitch)) * Forward(yaw);
  Piece p;
  p.kind = kind;
  p.center = (topFrom + topTo) * 0.5 - up * (kThickness / 2);
  p.size = {width, kThickness, glm::length(d) + 0.02};
  p.yaw = yaw;
  p.pitch = pitch;
  pieces_.push_back(p);
}

// Lays one box but several samples: 10 m gives three steps of 3.33 m. The starting point gets no
// sample of its own because the previous segment ended with one there.
void TrackLayout::AddStraight(double length, double width, PieceKind kind, double speed) {
  const glm::dvec3 from = frame_.position;
  const glm::dvec3 dir = Forward(frame_.yaw);
  AddBox(kind, from, from + dir * length, width);
  const int n = std::max(1, static_cast<int>(std::ceil(length / kSampleSpacing)));
  for (int i = 1; i <= n; ++i) {
    frame_.position = from + dir * (length * i / n);
    frame_.s += length / n;
    AddSample(Surface::Road, speed, width);
  }
}

// Builds a level arc from straight boxes, each turning at most 6 degrees and covering at most 8 m
// of arc. A 90 degree bend of radius 50 is 78.5 m long, so the angle decides and it gets 15 boxes.
void TrackLayout::AddCurve(const Segment& seg, double speed) {
  const double W = course_->width, R = seg.radius;
  const double arc = R * Rad(std::abs(seg.angle));
  const int n = std::max(static_cast<int>(std::ceil(std::abs(seg.angle) / 6)),
                         static_cast<int>(std::ceil(arc / 8)));
  const double step = seg.angle / n;  // signed degrees per chunk
  const double half = Rad(std::abs(step)) / 2;
  // The highest speed whose sideways acceleration v * v / R stays within kCornering, turned from
  // m/s into km/h.
  const double bend = std::min(speed, 3.6 * std::sqrt(kCornering * R));
  for (int i = 0; i < n; ++i) {
    const glm::dvec3 start = frame_.position;
    const double chordYaw = frame_.yaw + step / 2;
    const double chord = 2 * R * std::sin(half);
    // The box runs along the chord and reaches the outer edge of the arc at both ends; the
    // inner parts of neighbours overlap.
    Piece p;
    p.kind = PieceKind::Road;
    p.center = start + Forward(chordYaw) * (chord / 2) - glm::dvec3(0, kThickness / 2, 0);
    // R * cos(half) is the distance from the bend's centre to the chord; half the width further
    // out, the box must span the wider angle. With R = 50, W = 10 and 6 degree chunks the chord is
    // 5.23 m but the box is 5.86 m long, which leaves no wedge-shaped holes on the outside.
    p.size = {W, kThickness, 2 * ((R * std::cos(half) + W / 2) * std::tan(half)) + 0.1};
    p.yaw = chordYaw;
    pieces_.push_back(p);
    // Samples on the arc itself: the middle of the chunk and its end.
    const double halfChord = 2 * R * std::sin(half / 2);
    // The chord to the middle of the chunk leaves at a quarter of the chunk's turn, while the
    // whole chord leaves at half of it. Both start from `start`, so the box-to-box error does not
    // build up.
    frame_.position = start + Forward(frame_.yaw + step / 4) * halfChord;
    frame_.yaw += step / 2;
    frame_.s += arc / n / 2;
    AddSample(Surface::Road, bend, W);
    frame_.position = start + Forward(chordYaw) * chord;
    frame_.yaw += step / 2;
    frame_.s += arc / n / 2;
    AddSample(Surface::Road, bend, W);
  }
}

// Approximates the curved surface with at least four short boxes. On a launch ramp the last one
// therefore starts beyond the 40% curve and has exactly the slope that LaunchAngle reports.
void TrackLayout::AddRamp(const Segment& seg, double speed) {
  const int n = std::max(4, static_cast<int>(std::ceil(seg.length / 2.5)));
  const glm::dvec3 base = frame_.position;
  const glm::dvec3 dir = Forward(frame_.yaw);
  glm::dvec3 last = base;
  for (int i = 1; i <= n; ++i) {
    const double x = seg.length * i / n;
    const glm::dvec3 p = base + dir * x + glm::dvec3(0, RampHeight(seg, x), 0);
    AddBox(seg.launch ? PieceKind::Kicker : PieceKind::Ramp, last, p, course_->width);
    // Distance is measured along the slope, so a ramp adds slightly more to s than its length.
    frame_.s += glm::length(p - last);
    frame_.position = p;
    AddSample(Surface::Road, speed, course_->width);
    last = p;
  }
}

// Adds no road. It plans the speed for the run-up, then adds samples across the gap, the landing
// to be checked later and the crash zones below. launchFrom is the index of the ramp's first
// sample, or -1 when the car simply drives off an edge.
bool TrackLayout::AddGap(const Segment& seg, int launchFrom, double launchAngle,
                         std::string& error) {
  const double v = JumpSpeed(seg.length, seg.drop, launchAngle);
  if (v < 0) {
    error =
        "the gap at " + Metres(frame_.s) + " cannot be jumped: it needs a launch ramp or a drop";
    return false;
  }
  const double kmh = v * 3.6;
  // The run-up: the launch ramp, or the last stretch before a drive-off edge.
  int from = launchFrom;
  // Without a ramp, the run-up is made of the samples less than 20 m before the edge.
  if (from < 0) {
    from = static_cast<int>(samples_.size()) - 1;
    while (from > 0 && samples_.back().s - samples_[size_t(from) - 1].s < 20) --from;
  }
  for (size_t i = size_t(from); i < samples_.size(); ++i) {
    // Replaces whatever speed was planned here, even a lower one. Whether the car can really hold
    // it is settled afterwards by CheckJumps, which compares against `required`.
    samples_[i].speed = kmh * 1.03;
    samples_[i].required = kmh;
  }
  const double gapStart = frame_.s;
  const glm::dvec3 lip = frame_.position;
  if (seg.roll > 0) {
    if (launchFrom < 0 || !RollFits(seg.length, seg.drop, launchAngle)) {
      error = "the roll over the gap at " + Metres(gapStart) +
              " needs a launch ramp and the air time to turn";
      return false;
    }
    rollZones_.push_back({lip, frame_.yaw, course_->width, seg.roll, v * 0.9});
  }
  // The samples follow the straight line from lip to landing point, not the car's curved flight.
  // The last one counts as road because CheckLandings starts with it.
  const glm::dvec3 far = lip + Forward(frame_.yaw) * seg.length - glm::dvec3(0, seg.drop, 0);
  const int n = std::max(1, static_cast<int>(std::ceil(seg.length / kSampleSpacing)));
  for (int i = 1; i <= n; ++i) {
    frame_.position = lip + (far - lip) * (double(i) / n);
    frame_.s += glm::length(far - lip) / n;
    AddSample(i == n ? Surface::Road : Surface::Air, kmh * 1.03, course_->width);
    samples_.back().required = kmh;
  }
  // The car must come down on flat, straight road even a little faster than planned.
  landings_.push_back({frame_.s, FlightDistance(v * 1.08, launchAngle, seg.drop) - seg.length + 6,
                       frame_.position.y, frame_.yaw});
  // Must come after the samples above, since the zones are placed with At, which stops at the last
  // sample.
  AddCrashBelow(gapStart, frame_.s, 6 + seg.drop);
  return true;
}

void TrackLayout::AddPlatform(const Segment& seg) {
  const double W = course_->width;
  const glm::dvec3 from = frame_.position;
  const glm::dvec3 dir = Forward(frame_.yaw), right = Right(frame_.yaw);
  const glm::dvec3 center = from + dir * (seg.length / 2) - glm::dvec3(0, kThickness / 2, 0);
  Piece p;
  p.kind = PieceKind::Platform;
  p.center = center;
  // Wide enough that the centre line stays on the deck wherever the swing has taken it.
  p.size = {W + 2 * seg.amplitude + 1, kThickness, seg.length + 0.1};
  p.yaw = frame_.yaw;
  // The last key repeats the first position, so the swing can loop without a jump.
  p.keyPositions = {center - right * seg.amplitude, center + right * seg.amplitude,
                    center - right * seg.amplitude};
  p.keyTimes = {0, seg.period / 2, seg.period};
  pieces_.push_back(p);
  Grow(center + right * (seg.amplitude + W), 0);
  Grow(center - right * (seg.amplitude + W), 0);
  AddDeck(from, seg.length, std::min(course_->cruise, 80.0));
}

// Shared by platforms and turntables: samples the centre line over a deck whose piece the caller
// has already added. The final sample is marked as road because it lies on the far edge.
void TrackLayout::AddDeck(const glm::dvec3& from, double length, double speed) {
  const glm::dvec3 dir = Forward(frame_.yaw);
  const double startS = frame_.s;
  const int n = std::max(1, static_cast<int>(std::ceil(length / kSampleSpacing)));
  for (int i = 1; i <= n; ++i) {
    frame_.position = from + dir * (length * i / n);
    frame_.s += length / n;
    AddSample(i == n ? Surface::Road : Surface::Platform, speed, course_->width);
  }
  AddCrashBelow(startS, frame_.s, 6);
}

// Lays a short approach, a deck that travels between two levels, the samples for stopping and
// riding, and a 6 m exit at the far level. It changes the last existing sample, so the course
// needs at least one before it.
void TrackLayout::AddLifter(const Segment& seg) {
  const double W = course_->width;
  const glm::dvec3 dir = Forward(frame_.yaw);
  // Wait for the deck a little before its edge, slow enough to stop there.
  Sample& wait = samples_.back();
  wait.hold = true;
  wait.speed = std::min(wait.speed, 15.0);
  const glm::dvec3 approach = frame_.position;
  AddBox(PieceKind::Road, approach, approach + dir * kLifterApproach, W);
  const glm::dvec3 deckStart = approach + dir * kLifterApproach;
  const glm::dvec3 deckMid = deckStart + dir * (seg.length / 2);
  const double travel = std::abs(seg.rise) / kLifterSpeed;
  Piece p;
  p.kind = PieceKind::Lifter;
  p.center = deckMid - glm::dvec3(0, kThickness / 2, 0);
  p.size = {W, kThickness, seg.length};
  p.yaw = frame_.yaw;
  // `low` is the level of arrival and `high` the level of departure; with a negative rise the deck
  // starts at the upper one.
  const glm::dvec3 low = p.center, high = p.center + glm::dvec3(0, seg.rise, 0);
  p.keyPositions = {low, low, high, high, low};
  // Rest, travel, rest, travel back. With a rise of 6 m and a dwell of 3 s the travel takes 4 s
  // and the keys are 0, 3, 7, 10 and 14.
  p.keyTimes = {0, seg.dwell, seg.dwell + travel, 2 * seg.dwell + travel,
                2 * seg.dwell + 2 * travel};
  pieces_.push_back(p);
  // On the deck: stop in its middle until it has arrived at the far level.
  frame_.position = deckMid;
  frame_.s += kLifterApproach + seg.length / 2;
  AddSample(Surface::Lifter, 12, W);
  samples_.back().hold = true;
  frame_.position = deckMid + glm::dvec3(0, seg.rise, 0);
  // The ride counts as distance. Both deck samples share the same x and z, so without this they
  // would have the same s and At could not tell the two levels apart.
  frame_.s += std::abs(seg.rise);
  AddSample(Surface::Lifter, 12, W);
  frame_.position = deckStart + dir * seg.length + glm::dvec3(0, seg.rise, 0);
  frame_.s += seg.length / 2;
  AddSample(Surface::Road, 20, W);
  Grow(deckMid + glm::dvec3(0, std::min(0.0, seg.rise), 0), W);
  // On average the car waits half a cycle for a fresh arrival, then rides one rest and climb.
  lifterWaits_ += 2 * seg.dwell + 2 * travel;
  // Below the shaft, under the lower of its two levels.
  CrashZone z;
  z.center = deckMid + glm::dvec3(0, std::min(0.0, seg.rise) - 6, 0);
  // Centred on the deck's middle, this length reaches back to the start of the approach and 4 m
  // past the far edge.
  z.size = {W + 16, 3, kLifterApproach + seg.length + 4};
  z.yaw = frame_.yaw;
  crashZones_.push_back(z);
  AddStraight(6, W, PieceKind::Road, 25);
}

void TrackLayout::AddTurntable(const Segment& seg) {
  const double W = course_->width;
  const glm::dvec3 from = frame_.position;
  const glm::dvec3 dir = Forward(frame_.yaw);
  // A square deck turning about its middle, wide enough that its inner circle always reaches
  // under both road ends; it sits a little below the road so the two never show through.
  Piece p;
  p.kind = PieceKind::Turntable;
  // The road's rectangle over the deck has a diagonal of sqrt(L * L + W * W), and the square's
  // inner circle must contain it at any angle. With L = 12 and W = 9 the side is 16, so the
  // circle's radius of 8 covers corners 7.5 m away.
  const double side = std::sqrt(seg.length * seg.length + W * W) + 1;
  p.center = from + dir * (seg.length / 2) - glm::dvec3(0, kThickness / 2 + 0.03, 0);
  p.size = {side, kThickness, side};
  p.yaw = frame_.yaw;
  p.spin = seg.spin;
  pieces_.push_back(p);
  // A square's corner lies about 0.71 sides from its middle, so 0.75 holds the deck in the bounds
  // however it has turned.
  Grow(p.center, side * 0.75);
  AddDeck(from, seg.length, std::min(course_->cruise, 60.0));
}

// Lines the stretch from fromS to toS with boxes of at most 8 m, so they follow bends and slopes.
// The samples for that stretch must exist already.
void TrackLayout::AddCrashBelow(double fromS, double toS, double depth) {
  const int n = std::max(1, static_cast<int>(std::ceil((toS - fromS) / 8)));
  for (int i = 0; i < n; ++i) {
    const Sample a = At(fromS + (toS - fromS) * i / n);
    const Sample b = At(fromS + (toS - fromS) * (i + 1) / n);
    CrashZone z;
    z.center = (a.position + b.position) * 0.5 - glm::dvec3(0, depth, 0);
    // Height is measured from the lower end of the chunk, so on a slope the zone stays at least
    // `depth` below both ends.
    z.center.y = std::min(a.position.y, b.position.y) - depth;
    z.size = {course_->width + 16, 3, Horizontal(a.position, b.position) + 2};
    z.yaw = Deg(std::atan2(b.position.x - a.position.x, b.position.z - a.position.z));
    crashZones_.push_back(z);
  }
}

// Runs once the whole course is laid, because the zone extends forward from its placement over
// later segments; it is cut off at the end of the course.
void TrackLayout::AddCrashBeside(const Placement& p) {
  const Segment& seg = *p.segment;
  if (seg.side == CrashSide::Below) {
    AddCrashBelow(p.s, std::min(p.s + seg.length, length()), 4);
    return;
  }
  const double sign = seg.side == CrashSide::Right ? 1 : -1;
  const int n = std::max(1, static_cast<int>(std::ceil(seg.length / 6)));
  const double end = std::min(p.s + seg.length, length());
  for (int i = 0; i < n; ++i) {
    const Sample a = At(p.s + (end - p.s) * i / n);
    const Sample b = At(p.s + (end - p.s) * (i + 1) / n);
    const double yaw = Deg(std::atan2(b.position.x - a.position.x, b.position.z - a.position.z));
    // Leaves half a metre between the road's edge and the zone. On a 10 m road a 4 m wide zone is
    // centred 7.5 m out and covers 5.5 to 9.5 m.
    const double side = a.width / 2 + 0.5 + seg.width / 2;
    CrashZone z;
    z.center = (a.position + b.position) * 0.5 + Right(yaw) * (sign * side);
    z.size = {seg.width, 2.5, Horizontal(a.position, b.position) + 0.3};
    z.yaw = yaw;
    z.visible = true;
    crashZones_.push_back(z);
  }
}

// Lowers the planned speed where the road bends downwards, using three neighbouring samples that
// are all on road. It must follow the laying of all segments, as AddGap overwrites speeds, and
// precede CheckJumps, which has to see the lowered plan.
void TrackLayout::LimitCrests() {
  for (size_t i = 1; i + 1 < samples_.size(); ++i) {
    const Sample &a = samples_[i - 1], &b = samples_[i], &c = samples_[i + 1];
    if (a.surface != Surface::Road || b.surface != Surface::Road || c.surface != Surface::Road) {
      continue;
    }
    const double h1 = Horizontal(a.position, b.position), h2 = Horizontal(b.position, c.position);
    // Samples almost on top of each other would make the slopes below meaningless or divide by
    // zero.
    if (h1 < 0.5 || h2 < 0.5) continue;
    // Change of slope per metre, roughly one over the crest's radius and negative on a crest.
    // Going from slope 0.1 to level with 2.5 m steps gives -0.04, a radius of 25 m, and a limit of
    // about 45 km/h at 80% of the lift-off speed.
    const double bend =
        ((c.position.y - b.position.y) / h2 - (b.position.y - a.position.y) / h1) / ((h1 + h2) / 2);
    // Over a crest faster than sqrt(g r) the wheels leave the road.
    if (bend < -1e-4)
      samples_[i].speed = std::min(b.speed, 3.6 * 0.8 * std::sqrt(kGravity / -bend));
  }
}

// Works out two speeds in m/s per sample: a backward pass finds how fast the car may go and still
// brake for what follows, and a forward pass how fast it can be after accelerating from rest. Each
// sample with a required speed is then tested with 1% tolerance.
bool TrackLayout::CheckJumps(std::string& error) const {
  const size_t n = samples_.size();
  std::vector<double> brake(n), reach(n);
  // What the autopilot may drive at: the speed plan, lowered so that the car can always brake
  // in time for what comes.
  brake[n - 1] = samples_[n - 1].speed / 3.6;
  for (size_t i = n - 1; i-- > 0;) {
    const double ds = samples_[i + 1].s - samples_[i].s;
    brake[i] = std::min(samples_[i].speed / 3.6,
                        std::sqrt(brake[i + 1] * brake[i + 1] + 2 * kBraking * ds));
  }
  // A car put back at a save point starts again from rest: every jump must be reachable from
  // the last save point before it, not only from a flying start.
  std::vector<double> saves;
  for (const Placement& p : placements_) {
    if (p.segment->type == SegmentType::SavePoint) saves.push_back(p.s);
  }
  reach[0] = 0;
  size_t nextSave = 0;
  for (size_t i = 1; i < n; ++i) {
    const double ds = samples_[i].s - samples_[i - 1].s;
    double from = reach[i - 1] * reach[i - 1] + 2 * kAcceleration * ds;
    while (nextSave < saves.size() && saves[nextSave] <= samples_[i].s) {
      if (saves[nextSave] > samples_[i - 1].s) {
        // Only the distance from the save point to this sample is left for speeding up. A save
        // point exactly on the sample therefore gives a reachable speed of 0.
        from = std::min(from, 2 * kAcceleration * (samples_[i].s - saves[nextSave]));
      }
      ++nextSave;
    }
    reach[i] = std::min(brake[i], std::sqrt(from));
  }
  for (size_t i = 0; i < n; ++i) {
    const Sample& s = samples_[i];
    if (s.required <= 0) continue;
    if (brake[i] * 3.6 < s.required * 0.99) {
      error =
          "the jump near " + Metres(s.s) + " is followed by a bend or stop too close for its speed";
      return false;
    }
    // The reachable speed is tested only where a run-up begins, so the car must be fast enough
    // before the ramp and not just at its lip.
    const bool runUpStart = i > 0 && samples_[i - 1].required <= 0;
    if (runUpStart && reach[i] * 3.6 < s.required * 0.99) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "the jump near %s needs %.0f km/h but the run-up gives %.0f",
                    Metres(s.s).c_str(), s.required, reach[i] * 3.6);
      error = buf;
      return false;
    }
  }
  return true;
}

// Tests the samples within each landing stretch for surface, a height within 5 cm and a heading
// within 2 degrees. The remainder makes headings of 359 and 1 count as 2 degrees apart.
bool TrackLayout::CheckLandings(std::string& error) const {
  for (const Landing& l : landings_) {
    for (const Sample& s : samples_) {
      if (s.s < l.s || s.s > l.s + l.length) continue;
      if (s.surface != Surface::Road || std::abs(s.position.y - l.height) > 0.05 ||
          std::abs(std::remainder(s.yaw - l.yaw, 360.0)) > 2) {
        error = "the jump landing at " + Metres(l.s) + " needs " + Metres(l.length) +
                " of flat straight road";
        return false;
      }
    }
    // The loop above sees only samples that exist, so a stretch reaching past the end has to be
    // caught separately.
    if (length() < l.s + l.length) {
      error = "the jump landing at " + Metres(l.s) + " runs off the end of the course";
      return false;
    }
  }
  return true;
}

// Compares all pairs of samples at least 30 m apart along the course; closer ones are neighbours
// on the same road. Two 10 m wide roads need 16 m between centre lines, or 10 m of height where
// they cross.
bool TrackLayout::CheckOverlaps(std::string& error) const {
  for (size_t i = 0; i < samples_.size(); ++i) {
    for (size_t j = i + 1; j < samples_.size(); ++j) {
      const Sample &a = samples_[i], &b = samples_[j];
      if (b.s - a.s < 30) continue;
      if (Horizontal(a.position, b.position) < (a.width + b.width) / 2 + 6 &&
          std::abs(a.position.y - b.position.y) < 10) {
        error = "the road near " + Metres(b.s) + " runs into the road near " + Metres(a.s);
        return false;
      }
    }
  }
  return true;
}

// Starts from an empty layout each time. The layout keeps pointers to the course and its segments,
// so the course must outlive it and its segment list must not change. After a false return the
// layout is only partly built and `error` holds the reason.
bool TrackLayout::Build(const Course& course, std::string& error) {
  *this = TrackLayout{};
  course_ = &course;
  // Jumps set the pace: the straights must let the car carry a jump's speed.
  double cruise = course.cruise;
  for (size_t i = 0; i < course.segments.size(); ++i) {
    const Segment& g = course.segments[i];
    if (g.type != SegmentType::Gap) continue;
    const bool launched =
        i > 0 && course.segments[i - 1].type == SegmentType::Ramp && course.segments[i - 1].launch;
    const double v =
        JumpSpeed(g.length, g.drop, launched ? LaunchAngle(course.segments[i - 1]) : 0);
    // Adds 10% to the fastest jump: 27.7 m/s is about 100 km/h and raises cruise to about 110.
    // Impossible gaps are passed over here and reported by AddGap.
    if (v > 0) cruise = std::max(cruise, v * 3.6 * 1.1);
  }
  // The builders rely on this first sample: they take the previous one as the start of their
  // stretch.
  AddSample(Surface::Road, cruise, course.width);
  int launchFrom = -1;
  double launchAngle = 0;
  for (const Segment& seg : course.segments) {
    // Index of the first sample this segment will add; the one before it marks the segment's
    // start.
    const size_t before = samples_.size();
    switch (seg.type) {
      case SegmentType::Start:
        AddStraight(seg.length, course.width, PieceKind::Road, cruise);
        spawnS_ = 4;
        startS_ = std::min(10.0, seg.length - 2);
        break;
      case SegmentType::Straight:
        AddStraight(seg.length, course.width, PieceKind::Road, cruise);
        break;
      case SegmentType::Curve:
        AddCurve(seg, cruise);
        break;
      case SegmentType::Ramp:
        AddRamp(seg, std::min(cruise, seg.launch ? cruise : 100.0));
        break;
      case SegmentType::Gap:
        if (!AddGap(seg, launchFrom, launchAngle, error)) return false;
        break;
      case SegmentType::Platform:
        AddPlatform(seg);
        break;
      case SegmentType::Lifter:
        AddLifter(seg);
        break;
      case SegmentType::Turntable:
        AddTurntable(seg);
        break;
      case SegmentType::Bridge:
        AddStraight(seg.length, seg.width, PieceKind::Bridge, std::min(cruise, 80.0));
        break;
      case SegmentType::Finish:
        finishS_ = frame_.s;
        // The car crosses the line at 70 km/h at most, and the zero speed at the end of the
        // run-out makes the braking passes plan a full stop there.
        samples_.back().speed = std::min(samples_.back().speed, 70.0);
        AddStraight(seg.runout, course.width, PieceKind::Road, 50);
        samples_.back().speed = 0;
        break;
      default:
        // Everything else adds no road and is pinned to the point the track has reached so far.
        placements_.push_back({&seg, frame_.s, frame_.s});
        break;
    }
    if (seg.IsTrack() && seg.coins > 0)
      placements_.push_back({&seg, samples_[before - 1].s, frame_.s});
    // Remembered for the next entry only. Any entry between a launch ramp and its gap, even one
    // without road, turns the gap into a drive-off edge; the cruise loop above looks at the
    // preceding entry in the same way.
    launchFrom = seg.type == SegmentType::Ramp && seg.launch ? static_cast<int>(before) : -1;
    launchAngle = launchFrom >= 0 ? LaunchAngle(seg) : 0;
  }
  for (const Placement& p : placements_) {
    if (p.segment->type == SegmentType::Crash) AddCrashBeside(p);
  }
  // Order matters: the checks read the final speed plan.
  LimitCrests();
  return CheckLandings(error) && CheckJumps(error) && CheckOverlaps(error);
}

// Interpolates position and heading at distance s, clamped to the ends of the course. The other
// values come from the sample before s, even when s falls exactly on a later sample, except that
// the width is the narrower of the two.
Sample TrackLayout::At(double s) const {
  if (samples_.empty()) return {};
  if (s <= samples_.front().s) return samples_.front();
  if (s >= samples_.back().s) return samples_.back();
  auto it = std::lower_bound(samples_.begin(), samples_.end(), s,
                             [](const Sample& a, double v) { return a.s < v; });
  const Sample& b = *it;
  const Sample& a = *(it - 1);
  const double t = (s - a.s) / std::max(b.s - a.s, 1e-9);
  Sample out = a;
  out.s = s;
  out.position = a.position + (b.position - a.position) * t;
  // Turns the short way round, so going from 350 to 10 degrees passes through 360 and not back
  // through 180.
  double turn = std::remainder(b.yaw - a.yaw, 360.0);
  out.yaw = a.yaw + turn * t;
  out.width = std::min(a.width, b.width);
  return out;
}

// Simulates a run from rest to the finish line, held down by the speed plan, braking and
// acceleration, and adds the lifter waits. The zero at a hold is set inside the backward pass, so
// the samples before it already slow down for it.
double TrackLayout::EstimatedTime() const {
  const size_t n = samples_.size();
  if (n < 2) return 0;
  std::vector<double> v(n);
  v[n - 1] = 0;
  for (size_t i = n - 1; i-- > 0;) {
    const double ds = samples_[i + 1].s - samples_[i].s;
    v[i] = std::min(samples_[i].speed / 3.6, std::sqrt(v[i + 1] * v[i + 1] + 2 * kBraking * ds));
    if (samples_[i].hold) v[i] = 0;
  }
  double speed = 0, t = 0;
  for (size_t i = 1; i < n && samples_[i - 1].s < finishS_; ++i) {
    const double ds = samples_[i].s - samples_[i - 1].s;
    const double next = std::min(v[i], std::sqrt(speed * speed + 2 * kAcceleration * ds));
    // Time over the step at its average speed; the floor of 0.5 m/s avoids dividing by zero when
    // both ends are at a standstill.
    t += ds / std::max((speed + next) / 2, 0.5);
    speed = next;
  }
  return t + lifterWaits_;
}

// Each lifter contributes two holds: the waiting point before the deck and the stop in its middle.
int TrackLayout::holdCount() const {
  int count = 0;
  for (const Sample& s : samples_) count += s.hold ? 1 : 0;
  return count;
}

}  // namespace coursegen
