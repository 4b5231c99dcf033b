// Course: reading and checking the segment list, and writing it back.
#include "Course.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace coursegen {
namespace {

// Turns the JSON of a course into a Course and back, refusing members and types it does not know.
// Parse checks the document's own members, then gives each segment to ReadSegment, which finds its
// type in the Types table, rejects members the table does not list and reads the others through a
// MemberReader with a fallback and a range. A reader's error text keeps the first problem and
// decides success, so it must be empty when reading starts. ToJson takes its type names from the
// same table and leaves out some members that hold their default.
struct TypeInfo {
  SegmentType type;
  const char* name;
  std::set<std::string> members;  // besides "type"
};

// Built on the first call and kept until the program ends, so pointers into the table stay valid.
// A new segment type needs a row here as well as a case in ReadSegment and in ToJson.
const std::vector<TypeInfo>& Types() {
  static const std::vector<TypeInfo> types = {
      {SegmentType::Start, "start", {"length"}},
      {SegmentType::Straight, "straight", {"length", "coins"}},
      {SegmentType::Curve, "curve", {"direction", "angle", "radius", "coins"}},
      {SegmentType::Ramp, "ramp", {"rise", "length", "launch", "coins"}},
      {SegmentType::Gap, "gap", {"length", "drop", "roll"}},
      {SegmentType::Platform, "platform", {"length", "amplitude", "period"}},
      {SegmentType::Lifter, "lifter", {"rise", "length", "dwell"}},
      {SegmentType::Bridge, "bridge", {"length", "width", "coins"}},
      {SegmentType::Turntable, "turntable", {"length", "spin"}},
      {SegmentType::Finish, "finish", {"runout", "target"}},
      {SegmentType::Coins, "coins", {"count", "spacing", "offset", "height"}},
      {SegmentType::Gift, "gift", {"offset", "height"}},
      {SegmentType::Magnet, "magnet", {"offset", "height"}},
      {SegmentType::Nitro, "nitro", {"offset", "height"}},
      {SegmentType::SavePoint, "savepoint", {}},
      {SegmentType::Crash, "crash", {"side", "length", "width"}},
      {SegmentType::Camera, "camera", {"ahead"}},
      {SegmentType::CheckPoint, "checkpoint", {}},
      {SegmentType::Drop, "drop", {"ahead", "count"}},
      {SegmentType::SlowMotion, "slowmo", {}},
      {SegmentType::Sweeper, "sweeper", {"count"}},
  };
  return types;
}

/// Reads the members of one segment, remembering the first problem.
class MemberReader {
 public:
  MemberReader(const nlohmann::ordered_json& node, std::string& error)
      : node_(node), error_(error) {}

  // Both ends of the range are allowed. The fallback is returned for a missing member and also
  // after a problem, so the result alone does not show a failure; the error text does. The
  // fallback itself is not checked against the range.
  double Number(const char* key, double fallback, double min, double max) {
    auto it = node_.find(key);
    if (it == node_.end()) return fallback;
    if (!it->is_number()) return Problem(key, "must be a number"), fallback;
    const double v = it->get<double>();
    // NaN compares false with both limits, so the range tests alone would let it through.
    if (!std::isfinite(v) || v < min || v > max) {
      std::ostringstream o;
      o << v << " is outside " << min << " to " << max;
      Problem(key, o.str());
      return fallback;
    }
    return v;
  }
  bool Flag(const char* key, bool fallback) {
    auto it = node_.find(key);
    if (it == node_.end()) return fallback;
    if (!it->is_boolean()) return Problem(key, "must be true or false"), fallback;
    return it->get<bool>();
  }
  std::string Text(const char* key, const std::string& fallback) {
    auto it = node_.find(key);
    if (it == node_.end()) return fallback;
    if (!it->is_string()) return Problem(key, "must be a text"), fallback;
    return it->get<std::string>();
  }
  void Problem(const std::string& key, const std::string& what) {
    // Later problems are dropped: reading goes on with fallbacks after the first one, and a later
    // complaint may only be its consequence.
    if (error_.empty()) error_ = "'" + key + "' " + what;
  }

 private:
  // Both members are references, so the node and the error text must outlive the reader.
  const nlohmann::ordered_json& node_;
  std::string& error_;
};

// Needs an empty error on entry, since the final result is whether it is still empty. On failure
// the segment may be partly filled.
bool ReadSegment(const nlohmann::ordered_json& node, Segment& s, std::string& error) {
  if (!node.is_object()) return error = "is not an object", false;
  auto typeIt = node.find("type");
  if (typeIt == node.end() || !typeIt->is_string()) return error = "has no 'type' text", false;
  const std::string typeName = typeIt->get<std::string>();
  const TypeInfo* info = nullptr;
  for (const TypeInfo& t : Types()) {
    if (typeName == t.name) info = &t;
  }
  if (!info) return error = "has the unknown type '" + typeName + "'", false;
  for (auto it = node.begin(); it != node.end(); ++it) {
    // Members are checked against the type's own row, so a member valid elsewhere is still
    // refused: a radius on a straight is an error, not ignored.
    if (it.key() != "type" && !info->members.count(it.key())) {
      return error = "has the unknown member '" + it.key() + "'", false;
    }
  }
  s.type = info->type;
  MemberReader r(node, error);
  switch (s.type) {
    case SegmentType::Start:
      s.length = r.Number("length", 16, 10, 200);
      break;
    case SegmentType::Straight:
      s.length = r.Number("length", 30, 1, 2000);
      break;
    case SegmentType::Curve: {
      const std::string dir = r.Text("direction", "right");
      if (dir != "left" && dir != "right") r.Problem("direction", "must be left or right");
      // The sign of the angle carries the direction: left with 90 is stored as -90, right as 90.
      // The file itself may hold only positive angles, from 1 to 180.
      s.angle = r.Number("angle", 90, 1, 180) * (dir == "left" ? -1 : 1);
      s.radius = r.Number("radius", 50, 15, 2000);
      break;
    }
    case SegmentType::Ramp:
      s.rise = r.Number("rise", 3, -40, 40);
      s.length = r.Number("length", 20, 4, 400);
      s.launch = r.Flag("launch", false);
      // Steeper than about 20 degrees scrapes the car's nose and throws it on landings.
      if (error.empty() && std::abs(s.rise) > s.length * (s.launch ? 0.30 : 0.25)) {
        // The limit is rise over length, the same uphill and downhill. A ramp 20 m long may rise
        // or fall 5 m, or rise 6 m as a launch.
        r.Problem("rise", "is too steep for its length");
      }
      if (error.empty() && s.launch && s.rise <= 0) r.Problem("rise", "of a launch must be > 0");
      break;
    case SegmentType::Gap:
      s.length = r.Number("length", 10, 1, 40);
      s.drop = r.Number("drop", 0, 0, 20);
      // The range is tested before the cast cuts off the fraction, so 2.9 becomes 2 rolls while
      // 3.1 is refused.
      s.roll = static_cast<int>(r.Number("roll", 0, 0, 3));
      break;
    case SegmentType::Platform:
      s.length = r.Number("length", 16, 4, 40);
      s.amplitude = r.Number("amplitude", 3, 0.5, 10);
      s.period = r.Number("period", 6, 1, 60);
      break;
    case SegmentType::Lifter:
      s.rise = r.Number("rise", 6, -30, 30);
      s.length = r.Number("length", 12, 8, 30);
      s.dwell = r.Number("dwell", 5, 3, 30);
      // The range above spans zero, so small moves either way need this test: -1 is refused, -2
      // passes.
      if (error.empty() && std::abs(s.rise) < 1.5) r.Problem("rise", "must be at least 1.5 m");
      break;
    case SegmentType::Bridge:
      s.length = r.Number("length", 30, 1, 400);
      // The road's width is not known here; Parse compares the two once the segment is read.
      s.width = r.Number("width", 4, 3, 40);
      break;
    case SegmentType::Turntable:
      s.length = r.Number("length", 16, 6, 30);
      s.spin = r.Number("spin", 12, -45, 45);
      break;
    case SegmentType::Finish:
      s.runout = r.Number("runout", 80, 40, 400);
      s.target = r.Flag("target", false);
      break;
    case SegmentType::Coins:
      s.count = static_cast<int>(r.Number("count", 5, 1, 200));
      s.spacing = r.Number("spacing", 4, 0.5, 50);
      s.offset = r.Number("offset", 0, -20, 20);
      s.height = r.Number("height", 1, 0, 20);
      break;
    case SegmentType::Gift:
    case SegmentType::Magnet:
    case SegmentType::Nitro:
      s.offset = r.Number("offset", 0, -20, 20);
      s.height = r.Number("height", 1, 0, 20);
      break;
    case SegmentType::SavePoint:
      break;
    case SegmentType::Crash: {
      const std::string side = r.Text("side", "below");
      if (side == "left") {
        s.side = CrashSide::Left;
      } else if (side == "right") {
        s.side = CrashSide::Right;
      } else if (side == "below") {
        s.side = CrashSide::Below;
      } else {
        r.Problem("side", "must be below, left or right");
      }
      s.length = r.Number("length", 30, 1, 1000);
      s.width = r.Number("width", 6, 1, 100);
      break;
    }
    case SegmentType::Camera:
      s.ahead = r.Number("ahead", 30, 5, 200);
      break;
    case SegmentType::CheckPoint:
    case SegmentType::SlowMotion:
      break;
    case SegmentType::Drop:
      s.ahead = r.Number("ahead", 30, 10, 100);
      s.count = static_cast<int>(r.Number("count", 3, 1, 8));
      break;
    case SegmentType::Sweeper:
      s.count = static_cast<int>(r.Number("count", 6, 1, 20));
      break;
  }
  // Read after the switch for whatever type has the member; the table check above has already
  // limited it to the types that list it. Without the member, the segment keeps its initial value.
  if (node.contains("coins")) s.coins = static_cast<int>(r.Number("coins", 0, 0, 200));
  return error.empty();
}

}  // namespace

// A type with no row in the table gives "?", which ReadSegment would refuse as unknown if it were
// written to a file.
const char* Course::TypeName(SegmentType type) {
  for (const TypeInfo& t : Types()) {
    if (t.type == type) return t.name;
  }
  return "?";
}

// The length limit counts bytes. The spelled-out ranges accept ASCII only, so the answer does not
// depend on the locale, and an accented letter is refused.
bool Course::ValidName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                    (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
    if (!ok) return false;
  }
  return true;
}

// The output is reset first and filled as reading goes, so after a failure it holds a partial
// course and should not be used. The error must be empty on entry, or the check after the header
// members fails even for a good document.
bool Course::Parse(const nlohmann::ordered_json& doc, const std::string& name, Course& out,
                   std::string& error) {
  out = Course{};
  out.name = name;
  if (!doc.is_object()) return error = "is not a JSON object", false;
  static const std::set<std::string> known = {"name",     "width",      "cruise",  "career",
                                              "megaramp", "difficulty", "segments"};
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!known.count(it.key())) return error = "has the unknown member '" + it.key() + "'", false;
  }
  MemberReader r(doc, error);
  // A name in the document replaces the caller's. The check below covers whichever is used, so a
  // caller's name with a space or dot fails when the document has none.
  out.name = r.Text("name", name);
  if (error.empty() && !ValidName(out.name)) {
    r.Problem("name", "'" + out.name + "' may hold only letters, digits, '_' and '-'");
  }
  out.width = r.Number("width", 10, 4, 40);
  out.cruise = r.Number("cruise", 110, 30, 250);
  out.career = static_cast<int>(r.Number("career", 0, 0, 1000));
  out.megaramp = static_cast<int>(r.Number("megaramp", 0, 0, 1000));
  // Zero means not set for both numbers, so a course may belong to neither mode.
  if (error.empty() && out.career > 0 && out.megaramp > 0) {
    r.Problem("megaramp", "and 'career' cannot both be set: a course is a level of one mode");
  }
  // The fallback -1 stands for no difficulty, because 0 is a real value; ToJson leaves out
  // whatever is below 0.
  out.difficulty = r.Number("difficulty", -1, -1, 1);
  if (!error.empty()) return false;
  auto segs = doc.find("segments");
  if (segs == doc.end() || !segs->is_array() || segs->empty()) {
    return error = "has no 'segments' list", false;
  }
  int starts = 0, finishes = 0;
  for (size_t i = 0; i < segs->size(); ++i) {
    Segment s;
    // A fresh text for each segment gives the reader the empty error it needs and lets the
    // position be put in front of it.
    std::string problem;
    if (!ReadSegment((*segs)[i], s, problem)) {
      std::ostringstream o;
      o << "segment " << i;
      // The type is tested again because the failure may be that the segment is no object or has
      // no type. A gap of 50 m at index 3 gives "segment 3 (gap) 'length' 50 is outside 1 to 40".
      if ((*segs)[i].is_object() && (*segs)[i].contains("type") && (*segs)[i]["type"].is_string()) {
        o << " (" << (*segs)[i]["type"].get<std::string>() << ")";
      }
      error = o.str() + " " + problem;
      return false;
    }
    if (s.type == SegmentType::Start) {
      // As a start is accepted only at index 0, there can be no second one.
      if (i != 0) return error = "the start must be the first segment", false;
      ++starts;
    }
    if (s.type == SegmentType::Finish) {
      // The count goes up inside the test: the first finish compares 0 and passes, a second
      // compares 1 and fails.
      if (finishes++ > 0) return error = "has more than one finish", false;
    } else if (finishes > 0 && s.IsTrack()) {
      // Segments that are not track may still follow the finish.
      return error = "has track after the finish", false;
    }
    // Equal widths pass. A bridge without a width gets 4, the narrowest road allowed, so the
    // fallback fits every road.
    if (s.type == SegmentType::Bridge && s.width > out.width) {
      return error = "segment " + std::to_string(i) + " (bridge) is wider than the road", false;
    }
    out.segments.push_back(s);
  }
  // A list that opens with another segment is reported here, after the whole list is read, so a
  // bad segment further on is reported first.
  if (starts == 0) return error = "does not begin with a start", false;
  if (finishes == 0) return error = "has no finish", false;
  return true;
}

// Rounds to two decimals whatever the unit, so angles and seconds change too: 7.126 becomes 7.13.
// The list covers members the segment's type does not use, and a new decimal member must be added
// to it. Difficulty is left as it is.
void Course::RoundToCentimetres() {
  auto cm = [](double& v) { v = std::round(v * 100) / 100; };
  cm(width);
  cm(cruise);
  for (Segment& s : segments) {
    for (double* v :
         {&s.length, &s.angle, &s.radius, &s.rise, &s.drop, &s.amplitude, &s.period, &s.dwell,
          &s.width, &s.spacing, &s.offset, &s.height, &s.ahead, &s.runout, &s.spin}) {
      cm(*v);
    }
  }
}

// Writes the values without checking them. The ordered JSON keeps the order of insertion, so equal
// courses give equal text. A member left out here comes back as the fallback in ReadSegment, so
// the two defaults must change together.
nlohmann::ordered_json Course::ToJson() const {
  nlohmann::ordered_json segs = nlohmann::ordered_json::array();
  for (const Segment& s : segments) {
    nlohmann::ordered_json j;
    j["type"] = TypeName(s.type);
    switch (s.type) {
      case SegmentType::Start:
        j["length"] = s.length;
        break;
      case SegmentType::Straight:
        j["length"] = s.length;
        break;
      case SegmentType::Curve:
        // Undoes the reader's sign: -45 is written as left with 45, since a negative angle would
        // be refused on reading.
        j["direction"] = s.angle < 0 ? "left" : "right";
        j["angle"] = std::abs(s.angle);
        j["radius"] = s.radius;
        break;
      case SegmentType::Ramp:
        j["rise"] = s.rise;
        j["length"] = s.length;
        if (s.launch) j["launch"] = true;
        break;
      case SegmentType::Gap:
        j["length"] = s.length;
        if (s.drop > 0) j["drop"] = s.drop;
        if (s.roll > 0) j["roll"] = s.roll;
        break;
      case SegmentType::Platform:
        j["length"] = s.length;
        j["amplitude"] = s.amplitude;
        j["period"] = s.period;
        break;
      case SegmentType::Lifter:
        j["rise"] = s.rise;
        j["length"] = s.length;
        j["dwell"] = s.dwell;
        break;
      case SegmentType::Bridge:
        j["length"] = s.length;
        j["width"] = s.width;
        break;
      case SegmentType::Turntable:
        j["length"] = s.length;
        j["spin"] = s.spin;
        break;
      case SegmentType::Finish:
        j["runout"] = s.runout;
        if (s.target) j["target"] = true;
        break;
      case SegmentType::Coins:
        j["count"] = s.count;
        j["spacing"] = s.spacing;
        if (s.offset != 0) j["offset"] = s.offset;
        // Compared with 1, not 0, because 1 is what the reader assumes; a height of 0 must be
        // written.
        if (s.height != 1) j["height"] = s.height;
        break;
      case SegmentType::Gift:
      case SegmentType::Magnet:
      case SegmentType::Nitro:
        if (s.offset != 0) j["offset"] = s.offset;
        if (s.height != 1) j["height"] = s.height;
        break;
      case SegmentType::SavePoint:
        break;
      case SegmentType::Crash:
        j["side"] = s.side == CrashSide::Left    ? "left"
                    : s.side == CrashSide::Right ? "right"
                                                 : "below";
        j["length"] = s.length;
        j["width"] = s.width;
        break;
      case SegmentType::Camera:
        j["ahead"] = s.ahead;
        break;
      case SegmentType::CheckPoint:
      case SegmentType::SlowMotion:
        break;
      case SegmentType::Drop:
        j["ahead"] = s.ahead;
        j["count"] = s.count;
        break;
      case SegmentType::Sweeper:
        j["count"] = s.count;
        break;
    }
    // Written for any type, but ReadSegment accepts it only where the table lists it, so coins
    // must stay 0 on the others, such as a gap.
    if (s.coins > 0) j["coins"] = s.coins;
    segs.push_back(std::move(j));
  }
  nlohmann::ordered_json doc;
  doc["name"] = name;
  doc["width"] = width;
  doc["cruise"] = cruise;
  if (career > 0) doc["career"] = career;
  if (megaramp > 0) doc["megaramp"] = megaramp;
  // Zero is written, unlike for the two level numbers above, because it is a valid difficulty.
  if (difficulty >= 0) doc["difficulty"] = difficulty;
  doc["segments"] = std::move(segs);
  return doc;
}

}  // namespace coursegen
