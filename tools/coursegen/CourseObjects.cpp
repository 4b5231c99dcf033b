// CourseObjects: checkpoint gates, targets, drops, slow-motion zones, the coin sweeper, deck
// carriers and decorations.
#include "CourseObjects.h"

#include <cmath>

#include "TemplateParts.h"

namespace coursegen {
namespace {

using namespace parts;

// Builds the JSON scene objects that stand on or beside a laid-out course. The placing methods ask
// layout_ for the position, heading and width at a distance s, make an object there, and give it
// components and children whose positions are relative to it. Components refer to other objects by
// path, put together from root_ or course_ and the object names, so a name and its place in the
// tree must change together with the paths that use it. Carrier differs: it adds to a piece the
// caller already has instead of returning a new object.
json Component(const char* type, json fields = json::object()) {
  json c = {{"type", type}};
  // A component without fields gets no "fields" key at all, rather than an empty object.
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}

/// A post with a lamp on top that blinks (the lamp material's emission goes on and off).
json Lamp(const std::string& name, const glm::dvec3& local, double height) {
  json post = Shape(name, local, "Cylinder", {0.3, height, 0.3}, "course_pillar");
  // A shape is centred on its position, so the post is raised by half its height to stand on
  // `local`. The bulb is placed from the post's centre: for a height of 4 it sits 2.3 above that,
  // 4.3 above the foot.
  post["position"] = Vec(local + glm::dvec3(0, height / 2, 0));
  json bulb = Shape("Bulb", {0, height / 2 + 0.3, 0}, "Sphere", {0.6, 0.6, 0.6}, "course_lamp");
  bulb["components"].push_back(
      Component("EmissionOnOff", {{"EmissionMaterial", "course_lamp"}, {"Delay", 0.5}}));
  post["children"] = json::array({bulb});
  return post;
}

// Fog colours of the five areas (city, desert, beach, forest, bridge).
const double kFog[5][3] = {{0.74, 0.78, 0.84},
                           {0.86, 0.76, 0.58},
                           {0.7, 0.84, 0.92},
                           {0.52, 0.64, 0.52},
                           {0.6, 0.62, 0.7}};

}  // namespace

json CourseObjects::CheckPoint(double s, int index) const {
  const Sample at = layout_.At(s);
  // The gate holds the sound and the lamp; its trigger switches itself off once passed.
  json gate = Object(Numbered("Checkpoint", index), at.position, at.yaw);
  gate["components"] = json::array({Component("AudioSource")});
  json parts = json::array();
  for (double side : {-1.0, 1.0}) {
    // Posts stand half a metre outside the road: at x = -5.5 and 5.5 on a 10 m road.
    parts.push_back(Shape(side < 0 ? "PostL" : "PostR", {side * (at.width / 2 + 0.5), 2.5, 0},
                          "Box", {0.4, 5, 0.4}, "course_checkpoint"));
  }
  json light = Shape("Indicator", {0, 5.2, 0}, "Box", {at.width + 1.4, 0.35, 0.35}, "course_lamp");
  // Starts hidden; the CheckPoint component below is given its path as checkpointIndicator.
  light["active"] = false;
  parts.push_back(light);
  // Flags on the posts that pulse every couple of seconds.
  for (double side : {-1.0, 1.0}) {
    json flag = Shape(side < 0 ? "FlagL" : "FlagR", {side * (at.width / 2 + 0.5), 5.4, 0}, "Box",
                      {0.8, 0.5, 0.1}, "course_checkpoint");
    flag["components"].push_back(Component("TweenAnimation", {{"kind", "Scale"},
                                                              {"to", Vec({1.4, 1.4, 1.4})},
                                                              {"duration", 0.3},
                                                              {"loops", 2},
                                                              {"loopType", "Yoyo"},
                                                              {"autoplay", true}}));
    flag["components"].push_back(Component("AnimationPlay", {{"LoopDelay", 2}}));
    parts.push_back(flag);
  }
  // The path assumes the caller puts the gate under Triggers in the root_ object; placed
  // elsewhere, the indicator would not be found by it.
  const std::string path = "/" + root_ + "/Triggers/" + gate["name"].get<std::string>();
  json trigger = {
      {"name", "Gate"},
      {"position", Vec({0, 0, 0})},
      {"components",
       json::array({Box({at.width, 4, 1.5}, {0, 2, 0}, true),
                    Component("CheckPoint", {{"checkpointIndicator", path + "/Indicator"},
                                             {"catchFx", "checkpoint"}})})}};
  parts.push_back(trigger);
  gate["children"] = parts;
  return gate;
}

json CourseObjects::Drop(const Segment& seg, double s, int index) const {
  const Sample at = layout_.At(s);
  // The trigger stands at s, but the rocks are laid out from a point seg.ahead further on, using
  // the road width there, which may differ from the width at the trigger.
  const Sample land = layout_.At(s + seg.ahead);
  json o = Object(Numbered("Drop", index), at.position, at.yaw);
  const std::string path = "/" + root_ + "/Triggers/" + o["name"].get<std::string>();
  json held = json::array(), rocks = json::array();
  for (int i = 0; i < seg.count; ++i) {
    // Along the road's edges, so they come down in front of the car but off its line.
    const double side = (i % 2 ? 1 : -1) * (land.width / 2 - 1.0);
    // Integer division puts the rocks in pairs, 4 m apart along the road: rocks 0 and 1 at
    // `ahead`, 2 and 3 at `ahead` + 4. Even ones go left and odd ones right, 1 m inside the edge,
    // and each hangs 1 m higher than the one before, starting at 9 m.
    const Sample where = layout_.At(s + seg.ahead + 4 * (i / 2));
    const glm::dvec3 p = where.position + Right(where.yaw) * side + glm::dvec3(0, 9 + i, 0);
    // The same name serves the rock itself, the path its look follows and the activator's list, so
    // all three stay in step.
    const std::string name = Numbered("Rock", i);
    // The body starts kinematic and without gravity so that it hangs in the air; the activator on
    // the parent is handed its path. The position goes through Local because the rock is a child
    // of the trigger object, while p is in course coordinates.
    json rock = {
        {"name", name},
        {"position", Vec(Local(p, at.position, at.yaw))},
        {"components", json::array({Component("RigidBody", {{"mass", 40},
                                                            {"isKinematic", true},
                                                            {"useGravity", false},
                                                            {"freezeRotationX", true},
                                                            {"freezeRotationZ", true},
                                                            {"drag", 0.5}}),
                                    {{"type", "SphereCollider"}, {"fields", {{"radius", 0.7}}}}})}};
    // The boulder's look rolls with the speed it slides at.
    json look = Shape("Look", {0, 0, 0}, "Sphere", {1.4, 1.4, 1.4}, "course_rock");
    look["components"].push_back(
        Component("BallRotator", {{"rigidbody", path + "/" + name}, {"speed", 40}}));
    rock["children"] = json::array({look});
    rocks.push_back(rock);
    held.push_back(path + "/" + name);
  }
  o["components"] =
      json::array({Box({at.width, 4, 2}, {0, 2, 0}, true),
                   Component("GravityActivator", {{"objectsToActivateGravityUpon", held}})});
  o["children"] = rocks;
  return o;
}

json CourseObjects::SlowMotion(double s, int index) const {
  const Sample at = layout_.At(s);
  json o = Object(Numbered("SlowMotion", index), at.position, at.yaw);
  const std::string path = "/" + root_ + "/Triggers/" + o["name"].get<std::string>();
  o["components"] =
      json::array({Box({at.width, 4, 2}, {0, 2, 0}, true),
                   Component("CameraAngleChanger", {{"cameraPositionToReach", path + "/View"}})});
  // The chase camera's pivot swings out to the side and looks back across the car.
  const double side = index % 2 ? -1 : 1;
  o["children"] = json::array({{{"name", "View"},
                                {"position", Vec({side * 5, 1.2, 9})},
                                {"rotation", Euler(5, side * -150)}}});
  return o;
}

json CourseObjects::Sweeper(const Segment& seg, double s, int index) const {
  const Sample at = layout_.At(s);
  json o = Object(Numbered("Sweeper", index), at.position, at.yaw);
  json parts = json::array();
  // A magnet glides from one side of the road to the other and back between two posts, taking
  // the loose coins it meets; the coins drift towards it.
  const double reach = at.width / 2 + 3;
  // Both ends are in course coordinates. They pass through Local where they place a child, but go
  // unconverted into newPosition and magnetDirection, so the two uses must not be mixed up. On a
  // 10 m road the ends lie 8 m from the centre, 3 m past each edge.
  const glm::dvec3 left = at.position + Right(at.yaw) * -reach + glm::dvec3(0, 1.2, 0);
  const glm::dvec3 right = at.position + Right(at.yaw) * reach + glm::dvec3(0, 1.2, 0);
  // The magnet starts at the left end, inside the left post's box; its own first goal and that
  // post's direction are both the right end, so they agree from the start.
  json magnet = {
      {"name", "Magnet"},
      {"tag", "Magnet"},
      {"position", Vec(Local(left, at.position, at.yaw))},
      {"components", json::array({Box({1.6, 1.6, 1.6}, {}, true),
                                  Component("MagnetActions_CS", {{"newPosition", Vec(right)}})})}};
  // It shivers as it goes.
  magnet["components"].push_back(Component("SpinLoad", {{"active", true}}));
  magnet["children"] =
      json::array({Shape("Bow", {0, 0.45, 0}, "Box", {1.2, 0.3, 0.3}, "course_magnet"),
                   Shape("ArmL", {-0.45, 0, 0}, "Box", {0.3, 0.9, 0.3}, "course_magnet"),
                   Shape("ArmR", {0.45, 0, 0}, "Box", {0.3, 0.9, 0.3}, "course_magnet")});
  parts.push_back(magnet);
  int n = 0;
  for (const glm::dvec3& end : {left, right}) {
    // Exact comparison is sound here, as `end` is an unchanged copy of `left` or `right`. Each
    // post holds the opposite end, which is what sends the magnet back.
    const glm::dvec3 other = end == left ? right : left;
    json post = {{"name", n ? "PostR" : "PostL"},
                 {"position", Vec(Local(end, at.position, at.yaw))},
                 {"components",
                  json::array({Box({1, 3, 1}, {}, true),
                               Component("MagnetChangeDir_CS", {{"magnetDirection", Vec(other)}}),
                               Mesh("Cylinder", {0.5, 3, 0.5}, "course_steel")})}};
    parts.push_back(post);
    ++n;
  }
  for (int i = 0; i < seg.count; ++i) {
    // Coins sit in the middle of equal slices of the road, keeping 1 m clear at each edge: 5 coins
    // on a 10 m road stand at x = -3.2, -1.6, 0, 1.6 and 3.2. Their distance along the road cycles
    // through 4, 6 and 8 m. A count of 0 skips the loop, so nothing is divided by it.
    const double x = -at.width / 2 + 1 + (at.width - 2) * (i + 0.5) / seg.count;
    json coin = {
        {"name", Numbered("Coin", i)},
        {"tag", "Coin"},
        {"position", Vec({x, 1, 4 + 2.0 * (i % 3)})},
        {"components",
         json::array(
             {Component("RigidBody", {{"mass", 5}, {"useGravity", false}, {"drag", 2}}),
              {{"type", "SphereCollider"}, {"fields", {{"radius", 0.8}, {"isTrigger", true}}}},
              Component("CoinActions_CS")})},
        {"children", json::array({CoinFace()})}};
    parts.push_back(coin);
  }
  o["children"] = parts;
  return o;
}

json CourseObjects::Target() const {
  const Sample at = layout_.At(layout_.finishS());
  // The name is fixed because the Sparkles path below contains it. That path starts from course_,
  // not from root_ and Triggers as for the gates and drops.
  json o = Object("Finish", at.position, at.yaw);
  o["tag"] = "Target";
  o["components"] =
      json::array({Box({at.width, 4, 3}, {0, 2, 0}, true),
                   Component("Target", {{"Sparkls", "/" + course_ + "/Finish/Sparkles"}})});
  json parts = json::array();
  // Rings painted on the road, outermost first.
  const double outer = std::min(at.width - 0.5, 9.0);
  for (int ring = 0; ring < 4; ++ring) {
    // A 10 m road gives diameters 9, 6.84, 4.68 and 2.52. Each smaller ring lies 0.005 higher than
    // the one around it, so it shows on top instead of sharing its surface.
    const double d = outer * (1 - ring * 0.24);
    parts.push_back(Shape(Numbered("Ring", ring), {0, 0.01 + ring * 0.005, 0}, "Cylinder",
                          {d, 0.02, d}, ring % 2 ? "course_white" : "course_target"));
  }
  parts.push_back({{"name", "Sparkles"},
                   {"active", false},
                   {"position", Vec({0, 1, 0})},
                   {"components", json::array({Component("ParticleSystem")})}});
  o["children"] = parts;
  return o;
}

void CourseObjects::Carrier(json& piece, const glm::dvec3& size) {
  // The box is 3 m high and rests on the top face, taking the piece's origin as its centre: a deck
  // 1 m thick gets a box from 0.5 to 3.5 m up.
  piece["components"].push_back(Box({size.x, 3, size.z}, {0, size.y / 2 + 1.5, 0}, true));
  piece["components"].push_back(Component("MovingPlatform"));
}

json CourseObjects::FogChange(double s, int area, int index) const {
  const Sample at = layout_.At(s);
  json o = Object(Numbered("FogChange", index), at.position, at.yaw);
  json lights = json::array();
  // All five colours go into every fog object, in kFog's order with alpha 1; `area` selects only
  // the name. Keep kFog and kAreas in the same order.
  for (const auto& c : kFog) lights.push_back({{"fogColor", json::array({c[0], c[1], c[2], 1})}});
  static const char* const kAreas[] = {"City", "Desert", "Beach", "Forest", "Bridge"};
  o["components"] = json::array(
      {Box({at.width, 4, 2}, {0, 2, 0}, true),
       Component("FogChanger", {{"Citylights", lights}, {"NextCity", kAreas[area % 5]}})});
  return o;
}

json CourseObjects::Decorations() const {
  // Written without a position of its own: its children are placed in course coordinates, not
  // through Local.
  json decor = {{"name", "Decorations"}, {"children", json::array()}};
  const double ground = layout_.lowest() - 10;
  int n = 0;
  for (double s = 40; s < layout_.length() - 20; s += 55) {
    const Sample at = layout_.At(s);
    // Skipping a spot leaves n unchanged, so names stay consecutive and the alternation of sides
    // and the one-in-three windmills carry on without gaps.
    if (at.surface != Surface::Road) continue;
    const double side = n % 2 ? -1 : 1;
    const glm::dvec3 base = at.position + Right(at.yaw) * (side * (at.width / 2 + 14));
    // Takes the spot beside the road but drops it to the common ground level, 10 m below the
    // lowest point of the layout.
    const glm::dvec3 foot{base.x, ground, base.z};
    if (n % 3 == 2) {
      // A windmill whose blades turn.
      const double h = at.position.y - ground + 12;
      json mill = Object(Numbered("Windmill", n), foot, at.yaw + 90 * side);
      mill["components"] = json::array({Mesh("Cylinder", {1.2, h, 1.2}, "course_windmill")});
      mill["components"][0]["fields"]["size"] = Vec({1.2, h, 1.2});
      json rotor = {
          {"name", "Rotor"},
          {"position", Vec({0, h / 2, 0.8})},
          {"components",
           json::array({Component("LoadingSpinningIcon", {{"spinSpeeds", Vec({0, 0, 60})}})})}};
      rotor["children"] =
          json::array({Shape("BladeA", {0, 0, 0}, "Box", {0.5, 9, 0.1}, "course_windmill"),
                       Shape("BladeB", {0, 0, 0}, "Box", {9, 0.5, 0.1}, "course_windmill")});
      mill["children"] = json::array({rotor});
      // Replaces the position given to Object, lifting the centred cylinder so that its base meets
      // the ground.
      mill["position"] = Vec(foot + glm::dvec3(0, h / 2, 0));
      decor["children"].push_back(mill);
    } else {
      // One prop of three, drawn when the course is built.
      json group = Object(Numbered("Props", n), foot, at.yaw);
      const std::string path = "/" + root_ + "/Decorations/" + group["name"].get<std::string>();
      const double h = std::max(at.position.y - ground, 0.0);
      // The tree grows with the road's height, its centre at half of 8 + h, so its foot is on the
      // ground and its top 8 m above the road. Cones and crates keep their size and stay at ground
      // level.
      json variants =
          json::array({Shape("Tree", {0, 4 + h * 0.5, 0}, "Cylinder", {5, 8 + h, 5}, "course_tree"),
                       Shape("Cones", {0, 1.5, 0}, "Cylinder", {2.5, 3, 2.5}, "course_cone"),
                       Shape("Crates", {0, 2, 0}, "Box", {4, 4, 4}, "course_crate")});
      // All three start hidden and are listed by path for the activator, so the child names must
      // match the paths below.
      for (auto& v : variants) v["active"] = false;
      group["children"] = variants;
      group["components"] = json::array({Component(
          "RandomObjectsActivator",
          {{"objects", json::array({path + "/Tree", path + "/Cones", path + "/Crates"})}})});
      decor["children"].push_back(group);
    }
    ++n;
  }
  // Blinking lamps at the start line.
  const Sample start = layout_.At(layout_.startS());
  for (double side : {-1.0, 1.0}) {
    json lamp = Lamp(side < 0 ? "StartLampL" : "StartLampR",
                     start.position + Right(start.yaw) * (side * (start.width / 2 + 2)), 4);
    decor["children"].push_back(lamp);
  }
  return decor;
}

}  // namespace coursegen
