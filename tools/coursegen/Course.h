// Course: a course as content writes it, a list of segments laid end to end from the
// start line (content/courses/NAME.json, described in tools/README.md). Track segments move
// the course on (straight, curve, ramp, gap, platform, lifter, bridge, turntable, start,
// finish); item segments put something down where the track has got to (coins, gift, magnet,
// nitro, savepoint, crash, camera, checkpoint, drop, slowmo, sweeper). Lengths in metres, angles in
// degrees, speeds in km/h.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace coursegen {

enum class SegmentType {
  Start,
  Straight,
  Curve,
  Ramp,
  Gap,
  Platform,
  Lifter,
  Bridge,
  Turntable,
  Finish,
  Coins,
  Gift,
  Magnet,
  Nitro,
  SavePoint,
  Crash,
  Camera,
  CheckPoint,
  Drop,
  SlowMotion,
  Sweeper,
};

/// Where a crash zone lies next to the road.
enum class CrashSide { Below, Left, Right };

struct Segment {
  SegmentType type = SegmentType::Straight;
  /// Along the road (straight, ramp, gap, platform, lifter deck, bridge, start, crash zone).
  double length = 0;
  /// Curve: turn in degrees, positive to the right.
  double angle = 0;
  double radius = 0;
  /// Ramp and lifter: height gained (negative goes down).
  double rise = 0;
  /// Ramp: ends at its steepest (a kicker that launches the car) instead of levelling out.
  bool launch = false;
  /// Gap: how much lower the far side is.
  double drop = 0;
  /// Gap: barrel-roll turns over it (0 for none); needs a launch ramp.
  int roll = 0;
  /// Platform: sideways travel each way from the centre, and the time of one full swing (s).
  double amplitude = 0;
  double period = 0;
  /// Lifter: seconds it rests at each end.
  double dwell = 0;
  /// Bridge: road width; crash zone: its width.
  double width = 0;
  /// Coin line: count and spacing; pickups and coins: sideways offset (+ right) and height.
  int count = 0;
  double spacing = 0;
  double offset = 0;
  double height = 1;
  CrashSide side = CrashSide::Below;
  /// Coins spread along a track segment.
  int coins = 0;
  /// Camera zone: how far ahead the course camera looks.
  double ahead = 0;
  /// Finish: road beyond the line for the car to stop on.
  double runout = 0;
  /// Finish: the course ends on a target instead of a finish line.
  bool target = false;
  /// Turntable: turn rate of the deck (degrees per second).
  double spin = 0;

  bool IsTrack() const { return type <= SegmentType::Finish; }
};

class Course {
 public:
  /// Reads a course from its JSON; on a problem fills `error` ("segment 4 (curve): ...").
  static bool Parse(const nlohmann::ordered_json& doc, const std::string& name, Course& out,
                    std::string& error);
  /// The course as JSON in the content format (what the career generator produced).
  nlohmann::ordered_json ToJson() const;
  static const char* TypeName(SegmentType type);
  /// Course names become file names: letters, digits, '_' and '-' only.
  static bool ValidName(const std::string& name);
  /// Centimetres are plenty for a drawn course, and keep its written form readable.
  void RoundToCentimetres();

  std::string name;
  /// The file it was read from, for messages.
  std::string source;
  /// Road width (m) and the speed on straight road (km/h).
  double width = 10;
  double cruise = 110;
  /// Generated courses: 0 (first) to 1 (hardest); -1 for hand-written ones.
  double difficulty = -1;
  /// Level number in the career (from 1), 0 when not a career course.
  int career = 0;
  /// Level number in the mega-ramp mode (from 1), 0 when not a mega-ramp course.
  int megaramp = 0;
  std::vector<Segment> segments;
};

}  // namespace coursegen
