// TrackLayout: lays a course's segments out in space. It walks the centre line from the start
// (at the origin, heading +Z, road surface at y = 0), cuts the road into solid pieces, samples
// the centre line every few metres with the speed each stretch allows, and places the items.
// It also checks what makes a course undrivable: road crossing road, jumps the car cannot reach
// or land, bends too tight for the speed a jump needs.
//
// Coordinates are the course root's local space: metres, +X right, +Y up, +Z forward; a yaw of
// +90 degrees heads along +X (the engine's convention).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Course.h"

namespace coursegen {

/// What a car drives on at a centre-line sample.
enum class Surface { Road, Air, Platform, Lifter };

struct Sample {
  glm::dvec3 position{0};  // on the road surface
  double yaw = 0;          // degrees
  double s = 0;            // distance from the start of the course (m)
  double width = 10;
  Surface surface = Surface::Road;
  /// Speed the stretch allows (km/h).
  double speed = 0;
  /// At least this speed is needed here (km/h; jumps), 0 when none.
  double required = 0;
  /// The car waits here until the road at the next sample is in place (lifters).
  bool hold = false;
};

enum class PieceKind { Road, Ramp, Kicker, Bridge, Platform, Lifter, Turntable };

/// A solid box of road: `size` (width, thickness, length) centred at `center`, turned by
/// pitch (negative climbs) and yaw.
struct Piece {
  PieceKind kind = PieceKind::Road;
  glm::dvec3 center{0};
  glm::dvec3 size{0};
  double yaw = 0;
  double pitch = 0;
  /// Moving pieces: the local positions of the key poses and their times (s), looping.
  std::vector<glm::dvec3> keyPositions;
  std::vector<double> keyTimes;
  /// Turntables: degrees per second about the vertical axis.
  double spin = 0;
};

/// An item segment at the place along the course where it appears.
struct Placement {
  const Segment* segment = nullptr;
  double s = 0;
  /// End of the track segment that carries a coin line.
  double end = 0;
};

/// A barrel-roll volume over a jump's lip: the car passing it fast enough turns in the air.
struct RollZone {
  glm::dvec3 lip{0};
  double yaw = 0;
  double width = 10;
  int turns = 1;
  /// Slowest car that rolls (m/s): one fast enough to clear the gap.
  double minSpeed = 0;
};

/// A trigger volume of the "Crash" kind in course space (axis along yaw).
struct CrashZone {
  glm::dvec3 center{0};
  glm::dvec3 size{0};
  double yaw = 0;
  bool visible = false;  // beside the road: a visible hazard strip
};

class TrackLayout {
 public:
  /// Lays out `course`; false with `error` set when the course cannot be driven.
  bool Build(const Course& course, std::string& error);

  const std::vector<Sample>& samples() const { return samples_; }
  const std::vector<Piece>& pieces() const { return pieces_; }
  const std::vector<Placement>& placements() const { return placements_; }
  const std::vector<CrashZone>& crashZones() const { return crashZones_; }
  const std::vector<RollZone>& rollZones() const { return rollZones_; }

  /// Centre-line pose at distance `s` (clamped to the course).
  Sample At(double s) const;
  /// Where the car is put at the start, and the start line.
  double spawnS() const { return spawnS_; }
  double startS() const { return startS_; }
  double finishS() const { return finishS_; }
  double length() const { return samples_.empty() ? 0 : samples_.back().s; }
  double lowest() const { return lowest_; }
  /// Horizontal bounds of everything laid out (x, z).
  glm::dvec2 boundsMin() const { return boundsMin_; }
  glm::dvec2 boundsMax() const { return boundsMax_; }
  /// Seconds a driver keeping to the planned speeds takes from the start line to the finish,
  /// lifter waits included.
  double EstimatedTime() const;
  int holdCount() const;

  /// Where the car lands beyond the lip (m) when it leaves at `v` m/s, `angle` degrees up, onto
  /// ground `drop` metres lower.
  static double FlightDistance(double v, double angle, double drop);
  /// The launch speed (m/s) that lands the car well past the far edge of a gap, or -1.
  static double JumpSpeed(double gap, double drop, double angle);
  /// Exit angle of a launch ramp (degrees).
  static double LaunchAngle(const Segment& ramp);
  /// Seconds in the air for a car that leaves at `v` m/s, `angle` degrees up, onto ground
  /// `drop` metres lower.
  static double AirTime(double v, double angle, double drop);
  /// Whether a barrel roll (which takes the car's speed / 50 s, whatever its turns) ends
  /// before the landing of a jump of this gap, even a little faster than planned.
  static bool RollFits(double gap, double drop, double angle);

  /// Braking and acceleration the plan assumes of the car (m/s²).
  static constexpr double kBraking = 5.0;
  static constexpr double kAcceleration = 2.5;
  /// Lateral acceleration allowed in bends (m/s²).
  static constexpr double kCornering = 5.0;
  static constexpr double kThickness = 0.6;

 private:
  struct Landing {
    double s, length, height, yaw;
  };
  struct Frame {
    glm::dvec3 position{0};
    double yaw = 0;
    double s = 0;
  };

  void AddSample(Surface surface, double speed, double width);
  void AddStraight(double length, double width, PieceKind kind, double speed);
  void AddCurve(const Segment& seg, double speed);
  void AddRamp(const Segment& seg, double speed);
  bool AddGap(const Segment& seg, int launchFrom, double launchAngle, std::string& error);
  void AddPlatform(const Segment& seg);
  void AddLifter(const Segment& seg);
  void AddTurntable(const Segment& seg);
  /// The centre line over a moving deck of `length` m from `from`, and the crash zone below.
  void AddDeck(const glm::dvec3& from, double length, double speed);
  void AddBox(PieceKind kind, const glm::dvec3& topFrom, const glm::dvec3& topTo, double width);
  void AddCrashBelow(double fromS, double toS, double depth);
  void AddCrashBeside(const Placement& p);
  void LimitCrests();
  bool CheckJumps(std::string& error) const;
  bool CheckLandings(std::string& error) const;
  bool CheckOverlaps(std::string& error) const;
  void Grow(const glm::dvec3& p, double margin);

  const Course* course_ = nullptr;
  Frame frame_;
  std::vector<Sample> samples_;
  std::vector<Piece> pieces_;
  std::vector<Placement> placements_;
  std::vector<CrashZone> crashZones_;
  std::vector<RollZone> rollZones_;
  double spawnS_ = 4;
  double startS_ = 10;
  double finishS_ = 0;
  double lifterWaits_ = 0;
  std::vector<Landing> landings_;
  double lowest_ = 0;
  glm::dvec2 boundsMin_{0}, boundsMax_{0};
};

}  // namespace coursegen
