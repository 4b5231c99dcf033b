// TemplateWriter: the object tree of a course template.
#include "TemplateWriter.h"

#include <cmath>
#include <cstdio>

#include "CourseObjects.h"
#include "Railings.h"
#include "TemplateParts.h"

namespace coursegen {
namespace {

using namespace parts;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The return after it covers a value outside the enum.
const char* PieceName(PieceKind k) {
  switch (k) {
    case PieceKind::Road:
      return "Road";
    case PieceKind::Ramp:
      return "Ramp";
    case PieceKind::Kicker:
      return "Kicker";
    case PieceKind::Bridge:
      return "Bridge";
    case PieceKind::Platform:
      return "Platform";
    case PieceKind::Lifter:
      return "Lifter";
    case PieceKind::Turntable:
      return "Turntable";
  }
  return "Road";
}
// Turntables share the platforms' material, so the two kinds differ in name and motion but not in
// colour.
std::string PieceMaterial(PieceKind k) {
  switch (k) {
    case PieceKind::Road:
      return "course_road";
    case PieceKind::Ramp:
      return "course_ramp";
    case PieceKind::Kicker:
      return "course_kicker";
    case PieceKind::Bridge:
      return "course_bridge";
    case PieceKind::Platform:
      return "course_platform";
    case PieceKind::Lifter:
      return "course_lifter";
    case PieceKind::Turntable:
      return "course_platform";
  }
  return "course_road";
}

}  // namespace

// Makes one box per layout piece, used both as mesh and as collider, so what is seen is what is
// driven on. The number runs on across kinds: a road, a ramp and a road become Road_000, Ramp_001
// and Road_002.
json TemplateWriter::Pieces() {
  json road = {{"name", "Road"}, {"children", json::array()}};
  int n = 0;
  for (const Piece& p : layout_.pieces()) {
    json o = Object(Numbered(PieceName(p.kind), n++), p.center, p.yaw, p.pitch);
    o["components"] = json::array({Mesh("Box", p.size, PieceMaterial(p.kind)), Box(p.size)});
    // Pieces without keys stay still. keyTimes and keyPositions run in parallel, so each position
    // needs a time at the same index, and the last time is the clip's length. The clip loops, so a
    // last position that differs from the first shows as a jump.
    if (!p.keyPositions.empty()) {
      json keys = json::array();
      for (size_t i = 0; i < p.keyPositions.size(); ++i) {
        keys.push_back({{"time", Round(p.keyTimes[i])}, {"value", Vec(p.keyPositions[i])}});
      }
      json clip = {
          {"name", "Move"},
          {"length", Round(p.keyTimes.back())},
          {"wrapMode", "Loop"},
          {"curves", json::array({{{"path", ""}, {"property", "Position"}, {"keys", keys}}})}};
      o["components"].push_back(
          {{"type", "Animation"},
           {"fields", {{"clips", json::array({clip})}, {"playOnStart", true}}}});
    }
    // spin is in degrees per second and its sign gives the direction: 30 makes one turn in 12 s.
    // The zero test also guards the division.
    if (p.spin != 0) {
      // A full turn about the vertical, looping.
      const double turn = std::abs(360 / p.spin);
      // The angles are written out here instead of going through Euler, which folds yaw into -180
      // to 180. From a yaw of 90 the end key has to stay 450; folded back to 90 it would equal the
      // first key and the piece would not turn.
      json keys =
          json::array({{{"time", 0}, {"value", json::array({0, Round(p.yaw), 0})}},
                       {{"time", Round(turn)},
                        {"value", json::array({0, Round(p.yaw + (p.spin > 0 ? 360 : -360)), 0})}}});
      json clip = {
          {"name", "Turn"},
          {"length", Round(turn)},
          {"wrapMode", "Loop"},
          {"curves", json::array({{{"path", ""}, {"property", "Rotation"}, {"keys", keys}}})}};
      o["components"].push_back(
          {{"type", "Animation"},
           {"fields", {{"clips", json::array({clip})}, {"playOnStart", true}}}});
    }
    // These three kinds get the carrying parts by kind, not by whether they have keys or spin, so
    // a new moving kind must be added here as well.
    if (p.kind == PieceKind::Platform || p.kind == PieceKind::Lifter ||
        p.kind == PieceKind::Turntable) {
      CourseObjects::Carrier(o, p.size);
    }
    // Edge lines (rails on bridges), looks only.
    const double top = p.size.y / 2;
    // A bridge's rail is 0.7 m high and set in by half its 0.12 m thickness, which puts its outer
    // face flush with the deck's side. Other pieces get a flat stripe 2 cm thick, centred 0.3 m in
    // from the edge: at x = -4.7 and 4.7 on a road 10 m wide.
    const bool bridge = p.kind == PieceKind::Bridge;
    const glm::dvec3 line =
        bridge ? glm::dvec3(0.12, 0.7, p.size.z) : glm::dvec3(0.25, 0.02, p.size.z);
    const double inset = bridge ? 0.06 : 0.3;
    // Raised by half its own height, the line rests on the deck instead of being sunk halfway into
    // it. As a child of the piece it also follows the piece's pitch and motion.
    const double lift = top + line.y / 2;
    json children = json::array();
    for (double side : {-1.0, 1.0}) {
      children.push_back(Shape(side < 0 ? "EdgeL" : "EdgeR",
                               {side * (p.size.x / 2 - inset), lift, 0}, "Box", line,
                               bridge ? "course_rail" : "course_stripe"));
    }
    o["children"] = children;
    road["children"].push_back(std::move(o));
  }
  return road;
}

// Walks the samples and stands a column under fixed road at least 28 m after the last one. The
// columns and posts have a mesh and no collider.
json TemplateWriter::Pillars() {
  json pillars = {{"name", "Pillars"}, {"children", json::array()}};
  // The same level as the ground plane in Scenery, so the columns end where the ground is. Change
  // both together.
  const double ground = layout_.lowest() - 10;
  double next = 0;
  int n = 0;
  for (size_t i = 1; i + 1 < layout_.samples().size(); ++i) {
    const Sample& s = layout_.samples()[i];
    const Sample& after = layout_.samples()[i + 1];
    // The following sample must be road too, which keeps a column from standing right at the edge
    // of a gap or a moving deck. A skipped sample leaves `next` alone, so the next fitting one
    // gets the column.
    if (s.s < next || s.surface != Surface::Road || after.surface != Surface::Road) continue;
    // Samples lie on the road's surface; the column stops at the underside of the slab so that it
    // does not show through the road.
    const double top = s.position.y - TrackLayout::kThickness;
    const double h = top - ground;
    if (h < 1) continue;
    json o = Object(Numbered("Pillar", n++), {s.position.x, ground + h / 2, s.position.z});
    o["components"] = json::array({Mesh("Cylinder", {1.4, h, 1.4}, "course_pillar")});
    pillars["children"].push_back(std::move(o));
    next = s.s + 28;
  }
  // Guide posts at the corners of the lifter shafts.
  for (const Piece& p : layout_.pieces()) {
    // Reads the first and third keys without a check, so a lifter must come with at least three.
    // The posts rise 3 m above the higher of the two.
    if (p.kind != PieceKind::Lifter) continue;
    const double hi = std::max(p.keyPositions[0].y, p.keyPositions[2].y) + 3;
    const double h = hi - ground;
    for (double x : {-1.0, 1.0}) {
      for (double z : {-1.0, 1.0}) {
        // The posts stand beside the deck, not in its way: centred 0.5 m out from its sides and
        // 0.5 m wide, they leave 0.25 m clear. Lengthwise they are 0.5 m inside its ends.
        const glm::dvec3 at = p.center + Right(p.yaw) * (x * (p.size.x / 2 + 0.5)) +
                              Forward(p.yaw) * (z * (p.size.z / 2 - 0.5));
        json o = Object(Numbered("Post", n++), {at.x, ground + h / 2, at.z});
        o["components"] = json::array({Mesh("Box", {0.5, h, 0.5}, "course_lifter")});
        pillars["children"].push_back(std::move(o));
      }
    }
  }
  return pillars;
}

// Items calls this for gifts, magnets and nitro only; any other type would come out as a nitro
// bottle. The trigger boxes are larger than the looks, so a near miss still collects.
json TemplateWriter::Pickup(const Segment& seg, double s, int index) {
  const Sample at = layout_.At(s);
  // The offset is measured across the road, positive to the right of its heading, while the height
  // goes straight up even on a slope.
  const glm::dvec3 pos = at.position + Right(at.yaw) * seg.offset + glm::dvec3(0, seg.height, 0);
  json o;
  json parts = json::array();
  switch (seg.type) {
    case SegmentType::Gift:
      o = Object(Numbered("GiftBox", index), pos, at.yaw);
      o["tag"] = "GiftBox";
      o["components"] = json::array(
          {Mesh("Box", {1.1, 1.1, 1.1}, "course_gift"), Box({1.8, 1.8, 1.8}, {}, true)});
      // Each ribbon is 1.16 m against the box's 1.1 m, so it stands 3 cm proud on each face it
      // crosses and is not hidden inside the box.
      parts.push_back(Shape("RibbonA", {0, 0, 0}, "Box", {1.16, 1.16, 0.22}, "course_ribbon"));
      parts.push_back(Shape("RibbonB", {0, 0, 0}, "Box", {0.22, 1.16, 1.16}, "course_ribbon"));
      break;
    case SegmentType::Magnet:
      o = Object(Numbered("Magnet", index), pos, at.yaw);
      // The magnet is the one pickup here without a tag; it carries its own component instead. The
      // root has no mesh, so the whole look comes from the parts below.
      o["components"] = json::array({Box({1.8, 1.8, 1.8}, {}, true), {{"type", "Magnet"}}});
      // The parts join without gaps: the bow is 1.2 m wide, just reaching the outer sides of the
      // arms, and the steel tips begin at -0.45, where the arms end.
      parts.push_back(Shape("Bow", {0, 0.45, 0}, "Box", {1.2, 0.3, 0.3}, "course_magnet"));
      parts.push_back(Shape("ArmL", {-0.45, 0, 0}, "Box", {0.3, 0.9, 0.3}, "course_magnet"));
      parts.push_back(Shape("ArmR", {0.45, 0, 0}, "Box", {0.3, 0.9, 0.3}, "course_magnet"));
      parts.push_back(Shape("TipL", {-0.45, -0.55, 0}, "Box", {0.32, 0.2, 0.32}, "course_steel"));
      parts.push_back(Shape("TipR", {0.45, -0.55, 0}, "Box", {0.32, 0.2, 0.32}, "course_steel"));
      break;
    default:  // nitro
      o = Object(Numbered("Nitro", index), pos, at.yaw);
      o["tag"] = "Nitro";
      o["components"] = json::array(
          {Mesh("Cylinder", {0.7, 1.3, 0.7}, "course_nitro"), Box({1.8, 1.8, 1.8}, {}, true)});
      parts.push_back(Shape("Cap", {0, 0.75, 0}, "Cylinder", {0.35, 0.25, 0.35}, "course_steel"));
      break;
  }
  o["children"] = parts;
  return o;
}

// Turns placements into coins and pickups. Other types are passed over here. Coins are numbered by
// the member coins_, which IndexEntry reports later, while gifts, magnets and nitro share one
// running number.
json TemplateWriter::Items() {
  json items = {{"name", "Items"}, {"children", json::array()}};
  int pickups = 0;
  auto coin = [&](double s, double offset, double height) {
    const Sample at = layout_.At(s);
    const glm::dvec3 pos = at.position + Right(at.yaw) * offset + glm::dvec3(0, height, 0);
    json o = Object(Numbered("Coin", coins_++), pos, at.yaw);
    o["tag"] = "Coin";
    o["components"] = json::array(
        {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.8}, {"isTrigger", true}}}},
         {{"type", "CoinsScript"}}});
    // The face turns, not the coin: its trigger then stays where it was built.
    json face = CoinFace();
    face["components"].push_back(CoinSpin());
    o["children"] = json::array({face});
    items["children"].push_back(std::move(o));
  };
  for (const Placement& p : layout_.placements()) {
    const Segment& seg = *p.segment;
    // Each coin sits in the middle of an equal slot: five coins on a segment from 0 to 50 m land
    // at 5, 15, 25, 35 and 45, so none falls on a joint with the neighbouring segment.
    if (seg.IsTrack()) {
      // Coins spread evenly over the segment.
      for (int i = 0; i < seg.coins; ++i) coin(p.s + (p.end - p.s) * (i + 0.5) / seg.coins, 0, 1);
    } else if (seg.type == SegmentType::Coins) {
      // A coin row starts at its placement and keeps its own spacing: three coins 4 m apart lie at
      // 0, 4 and 8 m from it.
      for (int i = 0; i < seg.count; ++i) coin(p.s + i * seg.spacing, seg.offset, seg.height);
    } else if (seg.type == SegmentType::Gift || seg.type == SegmentType::Magnet ||
               seg.type == SegmentType::Nitro) {
      items["children"].push_back(Pickup(seg, p.s, pickups++));
    }
  }
  return items;
}

// Returns a list of child parts, not an object. The positions are relative to the owner, whose
// origin must be the middle of the road at surface level. With `checkered` set the material is
// ignored, since the tiles bring their own black and white.
json TemplateWriter::Arch(double width, double height, const char* material, bool checkered) {
  json parts = json::array();
  for (double side : {-1.0, 1.0}) {
    parts.push_back(Shape(side < 0 ? "PostL" : "PostR", {side * (width / 2 + 0.5), height / 2, 0},
                          "Cylinder", {0.5, height, 0.5}, "course_pillar"));
  }
  if (!checkered) {
    parts.push_back(Shape("Banner", {0, height - 0.5, 0}, "Box", {width + 1.5, 1, 0.3}, material));
    return parts;
  }
  // Ten tiles share the plain banner's width, 1.15 m each over a 10 m road, and the two rows of
  // 0.5 m fill the same metre of height.
  const int tiles = 10;
  const double tile = (width + 1.5) / tiles;
  for (int i = 0; i < tiles; ++i) {
    for (int row = 0; row < 2; ++row) {
      const double x = -(width + 1.5) / 2 + tile * (i + 0.5);
      parts.push_back(Shape(Numbered(row ? "BannerB" : "BannerA", i),
                            {x, height - 0.25 - 0.5 * row, 0}, "Box", {tile, 0.5, 0.3},
                            (i + row) % 2 ? "course_black" : "course_white"));
    }
  }
  return parts;
}

// Places a trigger across the road and, as its child, a fixed camera that looks at the point
// `ahead` metres further on. The camera stands beside the road a little before the middle of that
// stretch, 14 m out from the edge and 6 m up.
json TemplateWriter::CameraZone(const Segment& seg, double s, int index) {
  const Sample at = layout_.At(s);
  const Sample look = layout_.At(s + seg.ahead);
  const Sample mid = layout_.At(s + seg.ahead * 0.45);
  // Even zones look from the right and odd ones from the left, so successive shots change sides.
  const double side = index % 2 ? -1 : 1;
  const glm::dvec3 cam =
      mid.position + Right(mid.yaw) * (side * (mid.width / 2 + 14)) + glm::dvec3(0, 6, 0);
  const glm::dvec3 d = look.position - cam;
  // Yaw is 0 along +Z and a positive pitch looks down, hence the negated d.y. On a straight, level
  // road 10 m wide along +Z with 100 m ahead, the camera at x 19, y 6, z 45 gets a yaw of about
  // -19 and a pitch of about 6 degrees.
  const double yaw = std::atan2(d.x, d.z) * 180 / M_PI;
  const double pitch = std::atan2(-d.y, std::hypot(d.x, d.z)) * 180 / M_PI;
  json o = Object(Numbered("CameraZone", index), at.position, at.yaw);
  o["tag"] = "ChangeCamera";
  o["components"] = json::array({Box({at.width, 4, 2}, {0, 2, 0}, true)});
  // The camera is a child of the zone, so its position and heading are converted from the world
  // into the zone's frame; world values would be turned a second time by the zone's yaw.
  json camera = {
      {"name", "CourseCamera"},
      {"active", false},
      {"position", Vec(Local(cam, at.position, at.yaw))},
      {"rotation", Euler(pitch, yaw - at.yaw)},
      {"components",
       json::array({{{"type", "Camera"},
                     {"fields", {{"fieldOfView", 55}, {"depth", 5}, {"farClip", 2000}}}}})}};
  o["children"] = json::array({camera});
  return o;
}

json TemplateWriter::Roll(const RollZone& zone, int index) {
  // Just past the lip, where the car has left the kicker at its launch speed; the arch over
  // it marks the roll from afar.
  json o = Object(Numbered("RollZone", index), zone.lip + Forward(zone.yaw) * 1.5, zone.yaw);
  // The box reaches from 0.5 m below the lip to 4.5 m above it, while the arch's banner hangs at 8
  // to 9 m, above the trigger. The minimum speed is kept to two decimals.
  o["components"] = json::array(
      {Box({zone.width, 5, 2}, {0, 2, 0}, true),
       {{"type", "AudioSource"}, {"fields", {{"playOnStart", false}}}},
       {{"type", "RollTrigger"},
        {"fields",
         {{"rollDirection", "Left"},
          {"minVelocity", Round(zone.minSpeed, 100)},
          {"rollCount", zone.turns},
          {"automaticRollCount", false},
          {"voiceOvers", json::array({"voice_wow", "voice_yeah", "voice_awesome"})}}}}});
  o["children"] = Arch(zone.width, 9, "course_kicker", false);
  return o;
}

json TemplateWriter::Triggers() {
  json triggers = {{"name", "Triggers"}, {"children", json::array()}};
  const Sample start = layout_.At(layout_.startS());
  json line = Object("StartLine", start.position, start.yaw);
  line["tag"] = "Start";
  line["components"] = json::array({Box({start.width, 4, 1.5}, {0, 2, 0}, true)});
  json parts = Arch(start.width, 5.5, "course_start", false);
  parts.push_back(Shape("Line", {0, 0.01, 0}, "Box", {start.width, 0.02, 0.8}, "course_white"));
  line["children"] = parts;
  triggers["children"].push_back(std::move(line));
  // Each kind counts for itself, so the number in a name is the object's place among its own kind
  // along the course.
  int saves = 0, cameras = 0, crashes = 0, checkpoints = 0, drops = 0, slows = 0, sweepers = 0;
  const CourseObjects objects(layout_, BodyName(course_.name), TemplateName(course_.name));
  for (const Placement& p : layout_.placements()) {
    const Segment& seg = *p.segment;
    if (seg.type == SegmentType::CheckPoint) {
      triggers["children"].push_back(objects.CheckPoint(p.s, checkpoints++));
    } else if (seg.type == SegmentType::Drop) {
      triggers["children"].push_back(objects.Drop(seg, p.s, drops++));
    } else if (seg.type == SegmentType::SlowMotion) {
      triggers["children"].push_back(objects.SlowMotion(p.s, slows++));
    } else if (seg.type == SegmentType::Sweeper) {
      triggers["children"].push_back(objects.Sweeper(seg, p.s, sweepers++));
    }
    // The fog change is made before `saves` advances: the first save point gives fog index 0 and
    // area 1, which leaves area 0 to the stretch from the start.
    if (seg.type == SegmentType::SavePoint) {
      // Each stretch between save points is an area of its own, with its own fog.
      triggers["children"].push_back(objects.FogChange(p.s + 2, saves + 1, saves));
      const Sample at = layout_.At(p.s);
      // The car restarts at this object's pose: on the road, heading along it.
      json o = Object(Numbered("SavePoint", saves++), at.position + glm::dvec3(0, 0.05, 0), at.yaw);
      o["tag"] = "SavePoint";
      o["components"] = json::array({Box({at.width, 3, 1.5}, {0, 1.5, 0}, true)});
      o["children"] = Arch(at.width, 4.5, "course_savepoint", false);
      triggers["children"].push_back(std::move(o));
    } else if (seg.type == SegmentType::Camera) {
      triggers["children"].push_back(CameraZone(seg, p.s, cameras++));
    }
  }
  int rolls = 0;
  for (const RollZone& z : layout_.rollZones()) triggers["children"].push_back(Roll(z, rolls++));
  for (const CrashZone& z : layout_.crashZones()) {
    json o = Object(Numbered("Crash", crashes++), z.center, z.yaw);
    o["tag"] = "Crash";
    // A visible zone's centre is the top of its hazard slab. The trigger starts at the slab's
    // bottom, 0.3 m lower: with a height of 2 m it spans -0.3 to 1.7. A hidden zone is a plain box
    // around its centre.
    if (z.visible) {
      o["components"] = json::array({Box(z.size, {0, z.size.y / 2 - 0.3, 0}, true)});
      o["children"] = json::array(
          {Shape("Hazard", {0, -0.15, 0}, "Box", {z.size.x, 0.3, z.size.z}, "course_hazard")});
    } else {
      o["components"] = json::array({Box(z.size, {}, true)});
    }
    triggers["children"].push_back(std::move(o));
  }
  return triggers;
}

// Returns the finish object and hands the arch and the painted line back through `looks`, to
// become a template of their own. For a target finish `looks` stays untouched, and Build takes
// that null to mean there is nothing more to load.
json TemplateWriter::Finish(json& looks) {
  for (const Segment& seg : course_.segments) {
    if (seg.type == SegmentType::Finish && seg.target) {
      return CourseObjects(layout_, BodyName(course_.name), TemplateName(course_.name)).Target();
    }
  }
  const Sample at = layout_.At(layout_.finishS());
  json o = Object("Finish", at.position, at.yaw);
  o["tag"] = "Finish";
  o["components"] = json::array({Box({at.width, 4, 1.5}, {0, 2, 0}, true)});
  json parts = Arch(at.width, 6, "course_finish", true);
  const int tiles = 10;
  for (int i = 0; i < tiles; ++i) {
    for (int row = 0; row < 2; ++row) {
      // The tiles are square, so their depth follows the road's width: at 10 m each is 1 m, and
      // the two rows lie half a metre before and behind the line's centre.
      const double tile = at.width / tiles;
      parts.push_back(Shape(Numbered(row ? "LineB" : "LineA", i),
                            {-at.width / 2 + tile * (i + 0.5), 0.01, (row - 0.5) * tile}, "Box",
                            {tile, 0.02, tile}, (i + row) % 2 ? "course_black" : "course_white"));
    }
  }
  looks = {{"name", FinishName(course_.name)}, {"children", parts}};
  return o;
}

// Writes one waypoint per layout sample, in order. The speeds match the waypoints by index and
// `holds` lists waypoint indices, so leaving out or adding a point in one list alone would shift
// the others.
json TemplateWriter::Route() {
  json route = {{"name", "Route"}, {"children", json::array()}};
  json speeds = json::array(), holds = json::array();
  int n = 0;
  for (const Sample& s : layout_.samples()) {
    route["children"].push_back({{"name", Numbered("WP", n)}, {"position", Vec(s.position)}});
    speeds.push_back(Round(s.speed, 10));
    if (s.hold) holds.push_back(n);
    ++n;
  }
  route["components"] = json::array(
      {{{"type", "WaypointChain"}, {"fields", {{"closed", false}}}},
       {{"type", "Autopilot"},
        {"fields",
         {{"speeds", speeds}, {"holds", holds}, {"brakingDeceleration", TrackLayout::kBraking}}}}});
  return route;
}

// The bounds are two-dimensional: their y is the world's z. The ground and the fall zone reach 200
// m past the course on each side.
json TemplateWriter::Scenery() {
  const glm::dvec2 lo = layout_.boundsMin(), hi = layout_.boundsMax();
  const glm::dvec2 mid = (lo + hi) * 0.5, size = hi - lo;
  const double ground = layout_.lowest() - 10;
  json scenery = {{"name", "Scenery"}, {"children", json::array()}};
  json plane = Object("Ground", {mid.x, ground, mid.y});
  plane["components"] =
      json::array({Mesh("Plane", {size.x + 400, 1, size.y + 400}, "course_ground")});
  scenery["children"].push_back(plane);
  // Whatever falls off the course ends here: as wide as the ground and deep, so that no jump
  // carries a car past it and no fall is too fast to be caught.
  json fall = Object("FallZone", {mid.x, ground - 6, mid.y});
  fall["tag"] = "Crash";
  fall["components"] = json::array({Box({size.x + 400, 20, size.y + 400}, {}, true)});
  scenery["children"].push_back(fall);
  return scenery;
}

// Makes the small course template with the spawn point and finish, and the body with all the rest,
// which the course names as deferred content.
TemplateWriter::Templates TemplateWriter::Build() {
  // Items counts the coins up again on each build; without the reset a second call would go on
  // from the first call's names and total.
  coins_ = 0;
  const Sample spawn = layout_.At(layout_.spawnS());
  Templates out;
  out.course["name"] = TemplateName(course_.name);
  out.course["components"] = json::array(
      {{{"type", "DeferredContent"}, {"fields", {{"content", BodyName(course_.name)}}}}});
  out.course["children"] =
      json::array({Object("SpawnPoint", spawn.position + glm::dvec3(0, 0.05, 0), spawn.yaw),
                   Finish(out.finish)});
  // Finish has run by now, while the children were put together above, so out.finish is settled.
  // Testing it any earlier would always find null.
  if (!out.finish.is_null()) {
    out.course["components"].push_back(
        {{"type", "DeferredContent"},
         {"fields", {{"content", FinishName(course_.name)}, {"under", "Finish"}}}});
  }
  out.body["name"] = BodyName(course_.name);
  out.body["children"] = json::array(
      {Pieces(), Pillars(), Items(), Triggers(), Route(), Scenery(),
       CourseObjects(layout_, BodyName(course_.name), TemplateName(course_.name)).Decorations()});
  if (Railings::For(course_)) out.body["children"].push_back(Railings::Build(layout_));
  return out;
}

// Run Build first: coins_ is filled there, and before it the entry would not give the course's
// coin count.
json TemplateWriter::IndexEntry() const {
  const double estimate = layout_.EstimatedTime();
  // A level time with room for a driver slower than the plan, in whole 5 s.
  const int limit = static_cast<int>(std::ceil((estimate * 1.8 + 20) / 5) * 5);
  json e;
  e["name"] = course_.name;
  e["template"] = TemplateName(course_.name);
  if (course_.career > 0) e["career"] = course_.career;
  if (course_.megaramp > 0) e["megaramp"] = course_.megaramp;
  // Zero is a real difficulty, the easiest, so only a negative value leaves the field out; career
  // and mega-ramp levels count from 1 and use 0 for none.
  if (course_.difficulty >= 0) e["difficulty"] = Round(course_.difficulty);
  e["length"] = Round(layout_.finishS() - layout_.startS(), 10);
  e["estimatedTime"] = Round(estimate, 10);
  e["timeLimit"] = limit;
  e["coins"] = coins_;
  e["holds"] = layout_.holdCount();
  int saves = 0;
  for (const Placement& p : layout_.placements()) {
    saves += p.segment->type == SegmentType::SavePoint ? 1 : 0;
  }
  e["savePoints"] = saves;
  // These are object names within the course template, as Build and Finish write them; a rename
  // there has to be repeated here.
  e["spawn"] = "SpawnPoint";
  e["finish"] = "Finish";
  return e;
}

}  // namespace coursegen
