// TemplateWriter: turns a laid-out course into a template (an object tree in the scene format):
// solid road pieces with their looks, moving decks with their animation, pickups and trigger
// volumes with the tags the course objects react to, the spawn point, the "Finish" object, and
// the route (a WaypointChain with an Autopilot that knows the speed of every waypoint).
//
// A course is two templates. "Course_" + the course name is what a level scene places: it holds
// what the level set-up refers to, and builds the rest from "CourseBody_" + the course name the
// first time it is active (DeferredContent), so a scene with many courses only builds the one
// it plays. The finish line's looks (posts, banners, the chequered line) are built the same way
// from "CourseFinish_" + the course name, under the placed "Finish". Once built, the course root
// holds, in order:
//   SpawnPoint  where the car starts (position on the road, heading along it)
//   Finish      the finish line ("Finish"): a trigger and its arch
//   Road        solid pieces (Road_NNN, Ramp_NNN, Kicker_NNN, Bridge_NNN, Platform_NNN,
//               Lifter_NNN)
//   Pillars     supports, looks only
//   Items       coins ("Coin"), gift boxes ("GiftBox"), magnets ("Magnet"), nitro ("Nitro")
//   Triggers    the start line ("Start"), save points ("SavePoint"), camera zones
//               ("ChangeCamera", first child the course camera, inactive), crash zones
//               ("Crash"), barrel-roll zones over jumps (RollZone_NNN, a RollTrigger)
//   Route       WaypointChain (open) + Autopilot; children WP_NNN on the road surface
//   Scenery     the ground far below and the fall zone over it ("Crash")
//   Railings    the first career courses only: solid rails along the road's edges (Railings.h)
#pragma once

#include <nlohmann/json.hpp>

#include "Course.h"
#include "TrackLayout.h"

namespace coursegen {

class TemplateWriter {
 public:
  TemplateWriter(const Course& course, const TrackLayout& layout)
      : course_(course), layout_(layout) {}

  struct Templates {
    nlohmann::ordered_json course;  // the placed part
    nlohmann::ordered_json body;    // built on first activation
    nlohmann::ordered_json finish;  // the finish line's looks, built under "Finish" after the
                                    // body; null for a course that ends on a target
  };
  Templates Build();
  /// The course's line in the course index (what the level set-up needs to know).
  nlohmann::ordered_json IndexEntry() const;

  static std::string TemplateName(const std::string& course) { return "Course_" + course; }
  static std::string BodyName(const std::string& course) { return "CourseBody_" + course; }
  static std::string FinishName(const std::string& course) { return "CourseFinish_" + course; }

 private:
  nlohmann::ordered_json Pieces();
  nlohmann::ordered_json Pillars();
  nlohmann::ordered_json Items();
  nlohmann::ordered_json Triggers();
  /// The placed "Finish"; its looks, when it has any, go into `looks` as a holder's children.
  nlohmann::ordered_json Finish(nlohmann::ordered_json& looks);
  nlohmann::ordered_json Route();
  nlohmann::ordered_json Scenery();
  nlohmann::ordered_json Pickup(const Segment& seg, double s, int index);
  nlohmann::ordered_json CameraZone(const Segment& seg, double s, int index);
  nlohmann::ordered_json Roll(const RollZone& zone, int index);
  nlohmann::ordered_json Arch(double width, double height, const char* material, bool checkered);

  const Course& course_;
  const TrackLayout& layout_;
  int coins_ = 0;
};

}  // namespace coursegen
