// TemplateWriter: turns a laid-out course into a template (an object tree in the scene format):
// solid road pieces with their looks, moving decks with their animation, pickups and trigger
// volumes with the tags the course objects react to, the spawn point, the "Finish" object, and
// the route (a WaypointChain with an Autopilot that knows the speed of every waypoint).
//
// The template's root is named "Course_" + the course name and holds, in order:
//   SpawnPoint  where the car starts (position on the road, heading along it)
//   Road        solid pieces (Road_NNN, Ramp_NNN, Kicker_NNN, Bridge_NNN, Platform_NNN,
//               Lifter_NNN)
//   Pillars     supports, looks only
//   Items       coins ("Coin"), gift boxes ("GiftBox"), magnets ("Magnet"), nitro ("Nitro")
//   Triggers    the start line ("Start"), save points ("SavePoint"), camera zones
//               ("ChangeCamera", first child the course camera, inactive), crash zones ("Crash")
//   Finish      the finish line ("Finish"): a trigger and its arch
//   Route       WaypointChain (open) + Autopilot; children WP_NNN on the road surface
//   Scenery     the ground far below and the fall zone over it ("Crash")
#pragma once

#include <nlohmann/json.hpp>

#include "Course.h"
#include "TrackLayout.h"

namespace coursegen {

class TemplateWriter {
 public:
  TemplateWriter(const Course& course, const TrackLayout& layout)
      : course_(course), layout_(layout) {}

  /// The template document.
  nlohmann::ordered_json Build();
  /// The course's line in the course index (what the level set-up needs to know).
  nlohmann::ordered_json IndexEntry() const;

  static std::string TemplateName(const std::string& course) { return "Course_" + course; }

 private:
  nlohmann::ordered_json Pieces();
  nlohmann::ordered_json Pillars();
  nlohmann::ordered_json Items();
  nlohmann::ordered_json Triggers();
  nlohmann::ordered_json Finish();
  nlohmann::ordered_json Route();
  nlohmann::ordered_json Scenery();
  nlohmann::ordered_json Pickup(const Segment& seg, double s, int index);
  nlohmann::ordered_json CameraZone(const Segment& seg, double s, int index);
  nlohmann::ordered_json Arch(double width, double height, const char* material, bool checkered);

  const Course& course_;
  const TrackLayout& layout_;
  int coins_ = 0;
};

}  // namespace coursegen
