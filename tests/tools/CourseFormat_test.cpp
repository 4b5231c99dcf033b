// The course generator on hand-made course folders: a good course becomes a template and an
// index line; a bad one fails the run with its file and the problem, whether the JSON is broken,
// a segment is malformed, or the course could not be driven.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ToolRun.h"
#include "support/TempDir.h"

namespace stunt::test {
namespace {

// Runs the course generator as a separate program on small course files written into a temporary
// folder, then reads back what it wrote. Three outputs are examined: the templates, the index of
// courses, and the expanded copy of each course, which shows the segments as the generator
// understood them. Failing inputs are judged by exit code, message and the absence of an index.
// The last test follows the object paths stored in the templates, using AtPath and ComponentOf to
// check that references lead to objects that exist.
constexpr const char* kCourseTool = "stunt_coursegen";

// All three folders lie inside the test's own TempDir. A second call with the same dir runs over
// the output of the first, which the tests for repeatability and for removed courses rely on.
ToolResult Generate(const TempDir& dir) {
  return RunTool(kCourseTool,
                 {"--courses", (dir.Path() / "courses").string(), "--out",
                  (dir.Path() / "out").string(), "--expand", (dir.Path() / "expanded").string()});
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  // Broken text, or a file that could not be opened, gives a discarded value instead of an
  // exception, so a test can assert on it with is_discarded.
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(CourseFormatTest, AGoodCourseBecomesATemplateAndAnIndexLine) {
  TempDir dir;
  dir.Write("courses/Loop.json", R"({"width": 8, "segments": [
      {"type": "start"}, {"type": "coins", "count": 3},
      {"type": "straight", "length": 60},
      {"type": "ramp", "rise": 2, "length": 12, "launch": true}, {"type": "gap", "length": 8},
      {"type": "straight", "length": 90}, {"type": "finish"}]})");
  const ToolResult r = Generate(dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json tmpl = ReadJson(dir.Path() / "out/templates/Course_Loop.json");
  ASSERT_FALSE(tmpl.is_discarded());
  EXPECT_EQ(tmpl["name"], "Course_Loop");
  const nlohmann::json index = ReadJson(dir.Path() / "out/courses/index.json");
  ASSERT_EQ(index["courses"].size(), 1u);
  EXPECT_EQ(index["courses"][0]["template"], "Course_Loop");
  EXPECT_EQ(index["courses"][0]["coins"], 3);
  // The two straights, the ramp and the gap alone add up to 60 + 90 + 12 + 8 = 170, so 150 is a
  // loose lower bound that does not depend on the lengths of start and finish.
  EXPECT_GT(index["courses"][0]["length"].get<double>(), 150);
  const nlohmann::json expanded = ReadJson(dir.Path() / "expanded/Loop.json");
  // Seven segments went in, the coins included, so the expansion neither splits nor drops one.
  EXPECT_EQ(expanded["segments"].size(), 7u) << "the course as read, written back";
}

TEST(CourseFormatTest, ARollOverALaunchBecomesARollZoneOverItsLip) {
  TempDir dir;
  dir.Write("courses/Roll.json", R"({"segments": [
      {"type": "start"}, {"type": "straight", "length": 120},
      {"type": "ramp", "rise": 3, "length": 14, "launch": true},
      {"type": "gap", "length": 14, "roll": 2},
      {"type": "straight", "length": 120}, {"type": "finish"}]})");
  const ToolResult r = Generate(dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json body = ReadJson(dir.Path() / "out/templates/CourseBody_Roll.json");
  // Points into body, which must stay alive and unchanged while zone is used.
  const nlohmann::json* zone = nullptr;
  for (const auto& group : body["children"]) {
    if (group["name"] != "Triggers") continue;
    for (const auto& o : group["children"]) {
      if (o["name"] == "RollZone_000") zone = &o;
    }
  }
  ASSERT_NE(zone, nullptr);
  // Just past the lip: the start, 120 m of road and the 14 m kicker.
  EXPECT_NEAR((*zone)["position"][2].get<double>(), 16 + 120 + 14 + 1.5, 0.5);
  // The trigger is taken by its place in the list, so the order in which the generator writes
  // components matters here; the type check below catches a shift.
  const nlohmann::json& roll = (*zone)["components"][2];
  EXPECT_EQ(roll["type"], "RollTrigger");
  EXPECT_EQ(roll["fields"]["rollCount"], 2);
  EXPECT_EQ(roll["fields"]["automaticRollCount"], false);
  EXPECT_GT(roll["fields"]["minVelocity"].get<double>(), 10) << "a car too slow for the gap";
  // Segment 3 is the gap, counting the start as 0, and its roll must survive being read and
  // written back.
  EXPECT_EQ(ReadJson(dir.Path() / "expanded/Roll.json")["segments"][3]["roll"], 2);
}

TEST(CourseFormatTest, AGeneratedSetMakesOneCourseEach) {
  TempDir dir;
  dir.Write("courses/set.json", R"({"generate": [
      {"name": "Easy", "seed": 5, "difficulty": 0, "career": 2},
      {"name": "Hard", "seed": 5, "difficulty": 1, "career": 1}]})");
  const ToolResult r = Generate(dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json index = ReadJson(dir.Path() / "out/courses/index.json");
  ASSERT_EQ(index["courses"].size(), 2u);
  // Hard stands second in the file but has career level 1, so the index is sorted by level and not
  // by input order.
  EXPECT_EQ(index["courses"][0]["name"], "Hard") << "career levels in level order";
  // Both entries use seed 5, so the difference in length cannot come from the seed.
  EXPECT_GT(index["courses"][0]["length"].get<double>(),
            index["courses"][1]["length"].get<double>() * 1.5)
      << "the hard course is the longer";
  // The same seed and difficulty draw the same course again.
  const std::string first = ReadJson(dir.Path() / "expanded/Hard.json").dump();
  ASSERT_EQ(Generate(dir).exitCode, 0);
  EXPECT_EQ(ReadJson(dir.Path() / "expanded/Hard.json").dump(), first);
}

TEST(CourseFormatTest, MegaRampCoursesAreIndexedAfterTheCareerInTheirOwnLevelOrder) {
  TempDir dir;
  dir.Write("courses/set.json", R"({"generate": [
      {"name": "Ramp2", "style": "megaramp", "seed": 9, "difficulty": 1, "megaramp": 2},
      {"name": "Ramp1", "style": "megaramp", "seed": 9, "difficulty": 0, "megaramp": 1},
      {"name": "Road1", "seed": 9, "difficulty": 0, "career": 1}]})");
  dir.Write("courses/Alone.json", R"({"segments": [{"type": "start"},
      {"type": "straight", "length": 40}, {"type": "finish"}]})");
  const ToolResult r = Generate(dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json index = ReadJson(dir.Path() / "out/courses/index.json");
  ASSERT_EQ(index["courses"].size(), 4u);
  // Career courses come first, then the mega ramps by their own level, then the course with no
  // level. Ramp2 precedes Ramp1 in the input, so input order would fail.
  const char* order[] = {"Road1", "Ramp1", "Ramp2", "Alone"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(index["courses"][i]["name"], order[i]) << i;
  EXPECT_EQ(index["courses"][1]["megaramp"], 1);
  // A course carries the level member of its own mode only; the other is left out, not written as
  // 0.
  EXPECT_FALSE(index["courses"][1].contains("career"));
  EXPECT_FALSE(index["courses"][0].contains("megaramp"));
  // The mega-ramp style: every course climbs onto a deck and flies off it somewhere.
  for (const char* name : {"Ramp1", "Ramp2"}) {
    const nlohmann::json course = ReadJson(dir.Path() / "expanded" / (std::string(name) + ".json"));
    // One side is a std::string, so this compares the characters and not two pointers.
    EXPECT_EQ(course["megaramp"], name == std::string("Ramp1") ? 1 : 2);
    int climbs = 0, gaps = 0;
    for (const auto& s : course["segments"]) {
      // The type is tested first because only then is rise looked up; reading a missing key from a
      // const JSON object is undefined behaviour. Only ramps that rise 6 or more count as a climb
      // onto a deck.
      climbs += s["type"] == "ramp" && s["rise"].get<double>() >= 6 ? 1 : 0;
      gaps += s["type"] == "gap" ? 1 : 0;
    }
    EXPECT_GE(climbs, 1) << name;
    EXPECT_GE(gaps, 1) << name;
  }
  // Same seed and difficulty, other style: another course.
  EXPECT_NE(ReadJson(dir.Path() / "expanded/Ramp1.json")["segments"].dump(),
            ReadJson(dir.Path() / "expanded/Road1.json")["segments"].dump());
}

TEST(CourseFormatTest, BadCoursesFailWithTheirFileAndTheProblem) {
  // The name only labels a failure; the text is the whole course file, and problem is a part of
  // the message that the generator must print.
  struct Case {
    const char* name;
    const char* text;
    const char* problem;
  };
  // Segment numbers in the messages count from 0, so the one after the start is segment 1. Some
  // cases differ from a good course by a single distance: with a save point 30 m before the ramp,
  // the 200 m of road ahead of it do not count as run-up, since a car may restart there. The two
  // roll cases share a message but fail for different reasons: one has no launch ramp, the other
  // asks for three turns over a 6 m gap.
  const Case cases[] = {
      {"not json", R"({"segments": [)", "not valid JSON"},
      {"no start", R"({"segments": [{"type": "straight"}, {"type": "finish"}]})",
       "does not begin with a start"},
      {"start later", R"({"segments": [{"type": "straight"}, {"type": "start"}]})",
       "the start must be the first segment"},
      {"no finish", R"({"segments": [{"type": "start"}, {"type": "straight"}]})", "has no finish"},
      {"unknown type", R"({"segments": [{"type": "start"}, {"type": "loop"}]})",
       "segment 1 (loop) has the unknown type 'loop'"},
      {"misspelt member", R"({"segments": [{"type": "start"}, {"type": "straight", "lenght": 5}]})",
       "segment 1 (straight) has the unknown member 'lenght'"},
      {"tight bend",
       R"({"segments": [{"type": "start"}, {"type": "curve", "radius": 5}, {"type": "finish"}]})",
       "'radius' 5 is outside 15 to 2000"},
      {"steep ramp",
       R"({"segments": [{"type": "start"}, {"type": "ramp", "rise": 8, "length": 10}]})",
       "'rise' is too steep for its length"},
      {"flat gap",
       R"({"segments": [{"type": "start"}, {"type": "straight", "length": 80},
           {"type": "gap", "length": 10}, {"type": "straight", "length": 80},
           {"type": "finish"}]})",
       "cannot be jumped"},
      {"short landing",
       R"({"segments": [{"type": "start"}, {"type": "straight", "length": 120},
           {"type": "ramp", "rise": 2.5, "length": 14, "launch": true},
           {"type": "gap", "length": 16}, {"type": "straight", "length": 10},
           {"type": "curve", "radius": 30, "angle": 60}, {"type": "finish"}]})",
       "of flat straight road"},
      {"bend after landing",
       R"({"segments": [{"type": "start"}, {"type": "straight", "length": 120},
           {"type": "ramp", "rise": 2.5, "length": 14, "launch": true},
           {"type": "gap", "length": 16}, {"type": "straight", "length": 30},
           {"type": "curve", "radius": 20, "angle": 60}, {"type": "finish"}]})",
       "is followed by a bend or stop too close for its speed"},
      {"short run-up",
       R"({"segments": [{"type": "start", "length": 10},
           {"type": "ramp", "rise": 2.5, "length": 14, "launch": true},
           {"type": "gap", "length": 20}, {"type": "straight", "length": 120},
           {"type": "finish"}]})",
       "but the run-up gives"},
      {"run-up from a save point",
       R"({"segments": [{"type": "start"}, {"type": "straight", "length": 200},
           {"type": "savepoint"}, {"type": "straight", "length": 30},
           {"type": "ramp", "rise": 2.5, "length": 14, "launch": true},
           {"type": "gap", "length": 16}, {"type": "straight", "length": 120},
           {"type": "finish"}]})",
       "but the run-up gives"},
      {"roll off a drop",
       R"({"segments": [{"type": "start"}, {"type": "straight", "length": 80},
           {"type": "gap", "length": 5, "drop": 3, "roll": 1}, {"type": "straight", "length": 80},
           {"type": "finish"}]})",
       "needs a launch ramp and the air time to turn"},
      {"roll without the air",
       R"({"segments": [{"type": "start"}, {"type": "straight", "length": 120},
           {"type": "ramp", "rise": 1.5, "length": 14, "launch": true},
           {"type": "gap", "length": 6, "roll": 3}, {"type": "straight", "length": 80},
           {"type": "finish"}]})",
       "needs a launch ramp and the air time to turn"},
      {"road into itself",
       R"({"segments": [{"type": "start"}, {"type": "curve", "angle": 180, "radius": 20},
           {"type": "curve", "angle": 180, "radius": 20}, {"type": "straight", "length": 30},
           {"type": "finish"}]})",
       "runs into the road"},
      {"name leaving the folder",
       R"({"name": "../../evil", "segments": [{"type": "start"}, {"type": "finish"}]})",
       "'name' '../../evil' may hold only letters"},
      {"set name leaving the folder",
       R"({"generate": [{"name": "a/b", "seed": 1, "difficulty": 0}]})",
       "the name may hold only letters"},
      {"bad set", R"({"generate": [{"name": "X", "difficulty": 2}]})",
       "entry 0 needs a \"name\", a \"seed\""},
      {"unknown style",
       R"({"generate": [{"name": "X", "seed": 1, "difficulty": 0, "style": "loops"}]})",
       "the style must be career or megaramp, not 'loops'"},
      {"level of two modes",
       R"({"generate": [{"name": "X", "seed": 1, "difficulty": 0, "career": 1, "megaramp": 1}]})",
       "career or megaramp, not both"},
      {"course of two modes",
       R"({"career": 2, "megaramp": 2, "segments": [{"type": "start"}, {"type": "finish"}]})",
       "cannot both be set"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The file keeps the same name in all cases, even where the course inside gives another, so
    // the message has to name the file and not just the course.
    dir.Write("courses/Bad.json", c.text);
    const ToolResult r = Generate(dir);
    EXPECT_EQ(r.exitCode, 1) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find("Bad.json"), std::string::npos) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find(c.problem), std::string::npos) << c.name << ": " << r.output;
    // A failed run must not leave an index, so a reader of the output never finds one that lists a
    // refused course.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out/courses/index.json")) << c.name;
  }
}

TEST(CourseFormatTest, ACourseThatIsGoneLeavesNoTemplateBehind) {
  TempDir dir;
  // It has no name member, so the outputs take their names from the file: Old.json becomes
  // Course_Old.
  const char* course = R"({"segments": [{"type": "start"}, {"type": "straight", "length": 40},
      {"type": "finish"}]})";
  dir.Write("courses/Old.json", course);
  dir.Write("courses/Kept.json", course);
  ASSERT_EQ(Generate(dir).exitCode, 0);
  // Shows that the template existed after the first run; without this, its absence at the end
  // would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(dir.Path() / "out/templates/Course_Old.json"));
  dir.Write("out/templates/Other.json", "{}");  // not a course: left alone
  std::filesystem::remove(dir.Path() / "courses/Old.json");
  // The second run sees only Kept.json, so it has to find the outputs of Old by itself and remove
  // them from both the templates and the expanded folder.
  ASSERT_EQ(Generate(dir).exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out/templates/Course_Old.json"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "expanded/Old.json"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out/templates/Course_Kept.json"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out/templates/Other.json"));
}

TEST(CourseFormatTest, TwoCoursesOfOneNameAreRefused) {
  TempDir dir;
  // The name member overrides the file name, so a.json and b.json would both be written as
  // Course_Same.
  const char* course = R"({"name": "Same", "segments": [{"type": "start"},
      {"type": "straight", "length": 40}, {"type": "finish"}]})";
  dir.Write("courses/a.json", course);
  dir.Write("courses/b.json", course);
  const ToolResult r = Generate(dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("two courses are named Same"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace stunt::test

namespace stunt::test {
namespace {

/// The object at `path` ("/Root/Child/...") inside a template's JSON, or null.
const nlohmann::json* AtPath(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* at = nullptr;
  // Starts behind the leading slash. For "/Root/Gate" the first pass takes characters 1 to 4,
  // "Root", the second takes 6 to 9, "Gate", and from then becomes 11, past the size of 10, which
  // ends the loop. An empty path never enters the loop and gives null.
  size_t from = 1;
  while (from <= path.size()) {
    // The last name has no slash after it; find then returns npos, which min cuts down to the end
    // of the path.
    const size_t to = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, to - from);
    if (!at) {
      // The first name in a path is that of the root itself, not of one of its children.
      if (root["name"] != name) return nullptr;
      at = &root;
    } else {
      const nlohmann::json* next = nullptr;
      // A const JSON object must not be indexed with a key it lacks, so an object without children
      // ends the search here.
      if (!at->contains("children")) return nullptr;
      for (const auto& child : (*at)["children"]) {
        // The loop does not stop at a match, so among children of the same name the last one is
        // taken.
        if (child["name"] == name) next = &child;
      }
      if (!next) return nullptr;
      at = next;
    }
    from = to + 1;
  }
  // The result points into root and is valid only as long as that document is.
  return at;
}

// Returns the first component of the type, or null if there is none or the object has no component
// list. The pointer refers into object.
const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const auto& c : object["components"]) {
    if (c["type"] == type) return &c;
  }
  return nullptr;
}

TEST(CourseFormatTest, CourseObjectsAreWrittenWithTheObjectsTheyReferTo) {
  TempDir dir;
  dir.Write("courses/Objects.json", R"({"segments": [
      {"type": "start"}, {"type": "checkpoint"}, {"type": "drop", "count": 2, "ahead": 30},
      {"type": "straight", "length": 60}, {"type": "magnet"}, {"type": "slowmo"},
      {"type": "sweeper", "count": 3}, {"type": "straight", "length": 40},
      {"type": "turntable", "length": 14, "spin": -20}, {"type": "straight", "length": 30},
      {"type": "platform", "length": 12}, {"type": "straight", "length": 30},
      {"type": "finish", "target": true}]})");
  const ToolResult r = Generate(dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json body = ReadJson(dir.Path() / "out/templates/CourseBody_Objects.json");
  const nlohmann::json course = ReadJson(dir.Path() / "out/templates/Course_Objects.json");
  ASSERT_FALSE(body.is_discarded() || course.is_discarded());

  const nlohmann::json* gate = AtPath(body, "/CourseBody_Objects/Triggers/Checkpoint_000/Gate");
  ASSERT_NE(gate, nullptr);
  const nlohmann::json* check = ComponentOf(*gate, "CheckPoint");
  ASSERT_NE(check, nullptr);
  // References are stored as paths from the template's root, so looking one up in the same
  // document proves that its object was written too.
  EXPECT_NE(AtPath(body, (*check)["fields"]["checkpointIndicator"]), nullptr);
  EXPECT_NE(
      ComponentOf(*AtPath(body, "/CourseBody_Objects/Triggers/Checkpoint_000"), "AudioSource"),
      nullptr)
      << "the sound plays on the gate, which stays on";

  const nlohmann::json* drop = AtPath(body, "/CourseBody_Objects/Triggers/Drop_000");
  ASSERT_NE(drop, nullptr);
  // The activator lists the paths of the rocks it releases, two for the drop's count of 2. They
  // must start kinematic, or they would fall before the trigger is reached.
  const auto& held =
      (*ComponentOf(*drop, "GravityActivator"))["fields"]["objectsToActivateGravityUpon"];
  ASSERT_EQ(held.size(), 2u);
  for (const auto& rock : held) {
    const nlohmann::json* r = AtPath(body, rock);
    ASSERT_NE(r, nullptr) << rock;
    EXPECT_EQ((*ComponentOf(*r, "RigidBody"))["fields"]["isKinematic"], true) << "held up";
  }
  EXPECT_NE(AtPath(body, "/CourseBody_Objects/Triggers/SlowMotion_000/View"), nullptr);
  EXPECT_NE(AtPath(body, "/CourseBody_Objects/Triggers/Sweeper_000/Magnet"), nullptr);
  // Coins are numbered from 000, so the third of the sweeper's three is Coin_002.
  EXPECT_NE(AtPath(body, "/CourseBody_Objects/Triggers/Sweeper_000/Coin_002"), nullptr);

  const nlohmann::json* magnet = AtPath(body, "/CourseBody_Objects/Items/Magnet_000");
  ASSERT_NE(magnet, nullptr);
  EXPECT_NE(ComponentOf(*magnet, "Magnet"), nullptr);
  EXPECT_FALSE(magnet->contains("tag")) << "the pickup is the component, not the car's tag";

  int carriers = 0;
  for (const auto& piece : (*AtPath(body, "/CourseBody_Objects/Road"))["children"]) {
    const std::string name = piece["name"];
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    if (name.rfind("Turntable_", 0) == 0) {
      const auto& clip = (*ComponentOf(piece, "Animation"))["fields"]["clips"][0];
      EXPECT_EQ(clip["name"], "Turn");
      // 360 degrees at 20 a second take 18 seconds; the spin of -20 sets a direction and must not
      // make the length negative.
      EXPECT_EQ(clip["length"], 18) << "a full turn at 20 degrees a second";
    }
    // Counted for all road pieces, so a plain straight that carried a MovingPlatform would also
    // break the total of 2.
    carriers += ComponentOf(piece, "MovingPlatform") ? 1 : 0;
  }
  EXPECT_EQ(carriers, 2) << "the turntable and the platform";

  // The finish is looked up in the Course template, not in the CourseBody one that holds the road
  // and the triggers, so its Sparkls path is resolved against course as well.
  const nlohmann::json* finish = AtPath(course, "/Course_Objects/Finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ((*finish)["tag"], "Target");
  const nlohmann::json* target = ComponentOf(*finish, "Target");
  ASSERT_NE(target, nullptr);
  EXPECT_NE(AtPath(course, (*target)["fields"]["Sparkls"]), nullptr);
}

}  // namespace
}  // namespace stunt::test
