// The generated courses on the real content: each template builds without a content error and
// has what the level set-up needs, and the autopilot drives each from the spawn point through
// the start line to the finish within its level time, without a crash, with a catalogue car.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

#include "course/Target.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/Autopilot.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace stunt::test {

/// Writes down the tag of every trigger its object enters, with the game time.
class TriggerJournal : public platform::Component {
  STUNT_COMPONENT(TriggerJournal, platform::Component)

 public:
  void OnTriggerEnter(platform::Collider& other) override {
    // Entries are appended without filtering, so one object can appear several times when more
    // than one collider of the car enters it. They stay in the order of entry, which FirstTime
    // relies on.
    entries.push_back(
        {other.gameObject().tag(), other.gameObject().name(), world().time().gameTime()});
  }
  // Counts raw entries, not objects, so the result may exceed the number of objects met. The drive
  // test uses it just to tell none from some.
  int Count(const std::string& tag) const {
    int n = 0;
    for (const Entry& e : entries) n += e.tag == tag ? 1 : 0;
    return n;
  }
  /// Objects of that tag entered, each counted once (every collider of the car enters).
  int Objects(const std::string& tag) const {
    // Objects are told apart by name alone, so two save points sharing a name would count as one
    // and the drive test's comparison with the index would fail.
    std::set<std::string> seen;
    for (const Entry& e : entries) {
      if (e.tag == tag) seen.insert(e.object);
    }
    return static_cast<int>(seen.size());
  }
  // Returns -1 when the tag was never entered. Real times are not negative, so callers can compare
  // the result with 0 or take the larger of two tags.
  double FirstTime(const std::string& tag) const {
    for (const Entry& e : entries) {
      if (e.tag == tag) return e.time;
    }
    return -1;
  }

  // Holds copies of the tag and name instead of a pointer to the object, so an entry stays
  // readable even if the object is later destroyed.
  struct Entry {
    std::string tag, object;
    double time;
  };
  std::vector<Entry> entries;
};

STUNT_REGISTER_COMPONENT(TriggerJournal, "TriggerJournal")

namespace {

// One record of the course index. career and megaramp are level numbers counted from 1, with 0
// meaning that the course is not in that mode; a hand-written course has 0 in both.
struct CourseInfo {
  std::string name, templateName;
  int career = 0;
  int megaramp = 0;
  double length = 0;
  double estimate = 0;
  int timeLimit = 0;
  int holds = 0;
  int savePoints = 0;
};

// Parsing runs with exceptions off, so a missing or malformed index gives an empty list. The size
// assertions in the index tests then report it. An entry may leave out career, megaramp and
// savePoints, which then count as 0.
std::vector<CourseInfo> LoadIndex() {
  std::vector<CourseInfo> out;
  std::ifstream in(std::string(STUNT_GENERATED_CONTENT_DIR) + "/courses/index.json");
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("courses")) return out;
  for (const auto& c : doc["courses"]) {
    CourseInfo i;
    i.name = c["name"].get<std::string>();
    i.templateName = c["template"].get<std::string>();
    i.career = c.value("career", 0);
    i.megaramp = c.value("megaramp", 0);
    i.length = c["length"].get<double>();
    i.estimate = c["estimatedTime"].get<double>();
    i.timeLimit = c["timeLimit"].get<int>();
    i.holds = c["holds"].get<int>();
    i.savePoints = c.value("savePoints", 0);
    out.push_back(i);
  }
  return out;
}

// The file is parsed once, on first use. Later calls return the same vector, so the references
// handed out by Info stay valid for the whole run.
const std::vector<CourseInfo>& Index() {
  static const std::vector<CourseInfo> index = LoadIndex();
  return index;
}

// These names become both test parameters and test name suffixes, so they must be unique and hold
// only letters, digits and underscores, as GoogleTest requires.
std::vector<std::string> CourseNames() {
  std::vector<std::string> names;
  for (const CourseInfo& c : Index()) names.push_back(c.name);
  return names;
}

// An unknown name yields a shared blank record instead of an error, so a caller notices it at its
// next step, when it looks up the template.
const CourseInfo& Info(const std::string& name) {
  for (const CourseInfo& c : Index()) {
    if (c.name == name) return c;
  }
  static const CourseInfo none;
  return none;
}

class CourseTest : public WorldTest {
 protected:
  CourseTest() : WorldTest(STUNT_CONTENT_DIR) {}

  /// Course and car, the car at the spawn point.
  bool Build(const CourseInfo& info, const std::string& carTemplate) {
    // Both templates are looked up before anything is instantiated, so an unknown course or car
    // name returns false with the world unchanged.
    const platform::Template* c = platform::Assets<platform::Template>::Find(info.templateName);
    const platform::Template* v = platform::Assets<platform::Template>::Find(carTemplate);
    if (!c || !v) return false;
    course = world->Instantiate(*c);
    if (!course) return false;
    spawn = course->transform().Find("SpawnPoint");
    platform::Transform* route = course->transform().Find("Route");
    if (!spawn || !route) return false;
    autopilot = route->gameObject().GetComponent<platform::Autopilot>();
    // The course has to exist first, because the car takes its position and rotation from the
    // course's SpawnPoint.
    car = world->Instantiate(*v, spawn->position(), spawn->rotation());
    if (!car || !autopilot) return false;
    controller = car->GetComponent<platform::CarController>();
    // The journal joins the car before any frame has run here, so it is in place for the first
    // trigger the car enters.
    journal = car->AddComponent<TriggerJournal>();
    return controller != nullptr;
  }

  // Build fills these in as it goes. When it returns false, the members it had not reached are
  // still null, so a test must assert its result before using them.
  platform::GameObject* course = nullptr;
  platform::Transform* spawn = nullptr;
  platform::GameObject* car = nullptr;
  platform::CarController* controller = nullptr;
  platform::Autopilot* autopilot = nullptr;
  TriggerJournal* journal = nullptr;
};

// The full set of tags a built course may carry. The load test fails on any other tag, so a new
// kind of tagged object needs its tag added here.
const char* const kCourseTags[] = {"Untagged",     "Coin",      "Magnet", "GiftBox",
                                   "Nitro",        "SavePoint", "Crash",  "Start",
                                   "ChangeCamera", "Finish",    "Target"};

void CollectTags(const platform::Transform& t, std::map<std::string, int>& tags) {
  ++tags[t.gameObject().tag()];
  for (const platform::Transform* c : t.children()) CollectTags(*c, tags);
}

// Fixes the order of the index that other tests rely on: positions 0 to 59 are career levels 1 to
// 60, 60 to 99 are mega-ramp levels 1 to 40, and from 100 on come the hand-written courses, at
// least three of them. The size is asserted, not just expected, because the loops index the vector
// directly.
TEST(CourseIndexTest, SixtyCareerLevelsFortyMegaRampLevelsAndSomeHandWrittenCourses) {
  const std::vector<CourseInfo>& index = Index();
  ASSERT_GE(index.size(), 103u);
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(index[size_t(i)].career, i + 1);
    EXPECT_EQ(index[size_t(i)].megaramp, 0);
    EXPECT_EQ(index[size_t(i)].templateName, "Course_" + index[size_t(i)].name);
  }
  for (int i = 0; i < 40; ++i) {
    const CourseInfo& c = index[size_t(60 + i)];
    EXPECT_EQ(c.megaramp, i + 1) << c.name;
    EXPECT_EQ(c.career, 0) << c.name;
  }
  for (size_t i = 100; i < index.size(); ++i) {
    EXPECT_EQ(index[i].career, 0) << index[i].name;
    EXPECT_EQ(index[i].megaramp, 0) << index[i].name;
  }
  // Longer and slower to drive towards the end.
  double first = 0, last = 0;
  // Compares the summed estimates of levels 1 to 10 with those of levels 51 to 60. If the first
  // ten add up to 400 s, the last ten must exceed 800 s.
  for (int i = 0; i < 10; ++i) {
    first += index[size_t(i)].estimate;
    last += index[size_t(50 + i)].estimate;
  }
  EXPECT_GT(last, first * 2);
  EXPECT_EQ(index[0].holds, 0) << "no lifter on the first level";
}

TEST(CourseIndexTest, MegaRampLevelsAreShortFastAndGrowTowardsTheEnd) {
  const std::vector<CourseInfo>& index = Index();
  ASSERT_GE(index.size(), 100u);
  double careerLength = 0, careerTime = 0, megaLength = 0, megaTime = 0;
  for (int i = 0; i < 60; ++i) {
    careerLength += index[size_t(i)].length;
    careerTime += index[size_t(i)].estimate;
  }
  double first = 0, last = 0;
  for (int i = 0; i < 40; ++i) {
    const CourseInfo& c = index[size_t(60 + i)];
    megaLength += c.length;
    megaTime += c.estimate;
    // The first ten and last ten mega-ramp levels are summed apart from the totals. With 10,000
    // for the first ten, the last ten must come to more than 14,000.
    if (i < 10) first += c.length;
    if (i >= 30) last += c.length;
    if (i < 20) {
      EXPECT_EQ(c.holds, 0) << c.name << ": lifters only at the harder end";
    }
  }
  EXPECT_LT(megaLength / 40, careerLength / 60) << "shorter than the career's courses";
  // Total length over total time gives the average speed of a whole mode, so long courses weigh
  // more than they would in a mean of the speeds of single courses.
  EXPECT_GT(megaLength / megaTime, careerLength / careerTime) << "and faster";
  EXPECT_GT(last, first * 1.4);
}

// The mega-ramp scene is written by hand from a build's course index: its levels keep their
// courses in order, and a timed level's time still leaves room over what the course now plans.
TEST(MegaRampSceneTest, LevelsPlayTheirCoursesAndTimedOnesLeaveRoomOverThePlan) {
  std::ifstream in(std::string(STUNT_CONTENT_DIR) + "/scenes/MegaRampLevel.json");
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(scene.is_discarded());
  // Points into the parsed scene, so it is valid only while that document lives and is unchanged.
  // It stays null if no GameController object has the wanted component, which the assertion below
  // catches.
  const nlohmann::json* fields = nullptr;
  for (const auto& o : scene["objects"]) {
    if (o.value("name", "") != "GameController") continue;
    for (const auto& c : o["components"]) {
      if (c["type"] == "VEX_GameController") fields = &c["fields"];
    }
  }
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ((*fields)["MegaRampLevels"], 40);
  const nlohmann::json& levels = (*fields)["Levels"];
  ASSERT_EQ(levels.size(), 40u);
  int timed = 0;
  for (const CourseInfo& c : Index()) {
    if (c.megaramp == 0) continue;
    // Level numbers start at 1 and the array at 0, so mega-ramp level 1 is checked against
    // levels[0].
    const nlohmann::json& level = levels[size_t(c.megaramp - 1)];
    EXPECT_EQ(level["LevelObject"], "/" + c.templateName);
    if (!level.value("isTimeBased", false)) continue;
    ++timed;
    const int seconds = level["Minutes"].get<int>() * 60 + level["Seconds"].get<int>();
    // For example, an estimate of 40 s needs at least 40 * 1.5 + 15 = 75 s, so a level set to 1
    // minute 15 seconds just passes.
    EXPECT_GE(seconds, c.estimate * 1.5 + 15)
        << c.name << ": run tools/levelgen/mega_ramp_level.py after changing the courses";
    EXPECT_GT(c.megaramp, 10) << "only later levels are timed";
  }
  // Without this minimum, a scene with no timed level would skip the checks on time in the loop
  // and still pass.
  EXPECT_GE(timed, 5);
  EXPECT_FALSE(levels[0].value("isTimeBased", false));
}

class CourseLoadTest : public CourseTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CourseLoadTest, BuildsWithoutAContentErrorAndHasWhatALevelNeeds) {
  const CourseInfo& info = Info(GetParam());
  const platform::Template* tmpl = platform::Assets<platform::Template>::Find(info.templateName);
  ASSERT_NE(tmpl, nullptr) << info.templateName;
  // rfind with position 0 tests for a prefix. The content folder's own templates are found first,
  // so a file of the same name there would hide the generated course and fail here.
  EXPECT_EQ(tmpl->file().rfind(platform::Template::generatedFolder(), 0), 0u)
      << "generated, from the build folder";
  course = world->Instantiate(*tmpl);
  ASSERT_NE(course, nullptr);
  Frames(1);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
  ASSERT_NE(course->transform().Find("SpawnPoint"), nullptr);
  platform::Transform* finish = course->transform().Find("Finish");
  ASSERT_NE(finish, nullptr);
  // Every fifth level of a mode ends on a target instead of a finish line.
  const int level = info.career > 0 ? info.career : info.megaramp;
  // The level > 0 test matters because 0 % 5 is also 0, and hand-written courses, at level 0,
  // would otherwise be expected to end on a target. Career level 10 ends on a target, level 7 on a
  // finish line.
  const bool target = level > 0 && level % 5 == 0;
  EXPECT_EQ(finish->gameObject().tag(), target ? "Target" : "Finish");
  EXPECT_EQ(finish->gameObject().GetComponent<Target>() != nullptr, target);
  // A finish line's looks are built under it with the course, a target's are placed with it.
  EXPECT_NE(finish->Find(target ? "Sparkles" : "PostL"), nullptr);
  auto* line = finish->gameObject().GetComponent<platform::Collider>();
  ASSERT_NE(line, nullptr);
  // The drive test learns of the end of a course through OnTriggerEnter, so the collider here has
  // to be a trigger.
  EXPECT_TRUE(line->isTrigger());
  platform::Transform* route = course->transform().Find("Route");
  ASSERT_NE(route, nullptr);
  auto* chain = route->gameObject().GetComponent<platform::WaypointChain>();
  auto* pilot = route->gameObject().GetComponent<platform::Autopilot>();
  ASSERT_TRUE(chain && pilot);
  EXPECT_FALSE(chain->closed);
  // The autopilot's speeds go with the waypoints one for one, so a change to the route must keep
  // both lists the same length.
  EXPECT_EQ(static_cast<int>(pilot->speeds.size()), chain->count());
  EXPECT_EQ(static_cast<int>(pilot->holds.size()), info.holds);
  std::map<std::string, int> tags;
  CollectTags(course->transform(), tags);
  for (const auto& [tag, count] : tags) {
    EXPECT_NE(std::find(std::begin(kCourseTags), std::end(kCourseTags), tag), std::end(kCourseTags))
        << "unexpected tag " << tag;
  }
  EXPECT_EQ(tags["Start"], 1);
  // The sum allows either kind of end but exactly one of them. Reading a tag that is absent from
  // the map gives 0.
  EXPECT_EQ(tags["Finish"] + tags["Target"], 1);
  EXPECT_GE(tags["Crash"], 1) << "at least the fall zone";
  // Whatever leaves the road, however far a jump throws it, ends in the fall zone: it lies
  // below every road piece with at least 150 m to spare on every side.
  platform::Transform* fall = course->transform().Find("Scenery/FallZone");
  ASSERT_NE(fall, nullptr);
  EXPECT_EQ(fall->gameObject().tag(), "Crash");
  const platform::Bounds zone = fall->gameObject().GetComponent<platform::Collider>()->bounds();
  for (const platform::Collider* piece :
       course->transform().Find("Road")->gameObject().GetComponentsInChildren<platform::Collider>(
           true)) {
    const platform::Bounds b = piece->bounds();
    EXPECT_LT(zone.max().y, b.min().y) << piece->gameObject().name();
    // A piece reaching from x = -10 to x = 10 needs a zone from -160 or less to 160 or more; z
    // works the same way. The bounds are axis-aligned extents, so each side is checked on its own.
    EXPECT_LE(zone.min().x, b.min().x - 150) << piece->gameObject().name();
    EXPECT_GE(zone.max().x, b.max().x + 150) << piece->gameObject().name();
    EXPECT_LE(zone.min().z, b.min().z - 150) << piece->gameObject().name();
    EXPECT_GE(zone.max().z, b.max().z + 150) << piece->gameObject().name();
  }
  EXPECT_EQ(tags["SavePoint"], info.savePoints);
  // Coins stand on their rims and their faces turn about the upright; the coin itself, with
  // its trigger, stays as built.
  if (platform::Transform* coin = course->transform().Find("Items/Coin_000")) {
    platform::Transform* face = coin->Find("Face");
    ASSERT_NE(face, nullptr);
    const platform::Quaternion built = coin->rotation();
    // Takes the face's own Y axis into world space. With a y part of 0 that axis lies level, which
    // means the coin stands upright.
    const platform::Vector3 before = face->rotation() * platform::Vector3(0, 1, 0);
    EXPECT_NEAR(before.y, 0.0f, 1e-4f) << "on its rim";
    // The tests count 60 frames to the second, so 20 frames are a third of a second, and the 60
    // degrees expected below amount to half a turn per second.
    Frames(20);
    const platform::Vector3 after = face->rotation() * platform::Vector3(0, 1, 0);
    EXPECT_NEAR(glm::dot(coin->rotation(), built), 1.0f, 1e-6f);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, hence the clamp. The angle has no sign, so either direction of turning passes.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f))), 60.0f,
                2.0f);
    EXPECT_NEAR(after.y, 0.0f, 1e-4f) << "about the upright";
  }
  // Each camera zone carries its course camera as its first child, switched off.
  for (platform::GameObject* zone : world->FindAllWithTag("ChangeCamera")) {
    platform::Transform* cam = zone->transform().GetChild(0);
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->gameObject().activeSelf());
    EXPECT_NE(cam->gameObject().GetComponent<platform::Camera>(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseLoadTest, ::testing::ValuesIn(CourseNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

class MovingDeckTest : public CourseTest {};

TEST_F(MovingDeckTest, PlatformsSwingSidewaysAndLiftersRestThenClimb) {
  const platform::Template* tmpl = platform::Assets<platform::Template>::Find("Course_Skyway");
  ASSERT_NE(tmpl, nullptr);
  course = world->Instantiate(*tmpl);
  ASSERT_NE(course, nullptr);
  platform::Transform* road = course->transform().Find("Road");
  ASSERT_NE(road, nullptr);
  platform::Transform *platform = nullptr, *lifter = nullptr;
  for (platform::Transform* piece : road->children()) {
    const std::string& name = piece->gameObject().name();
    // Keeps only the first piece of each kind, since the times and distances below are those of
    // the first platform and the first lifter.
    if (!platform && name.rfind("Platform_", 0) == 0) platform = piece;
    if (!lifter && name.rfind("Lifter_", 0) == 0) lifter = piece;
  }
  ASSERT_TRUE(platform && lifter);
  Frames(1);
  const platform::Vector3 p0 = platform->position(), l0 = lifter->position();
  Seconds(2.5);  // half of the first platform's 5 s swing, inside the lifter's 5 s rest
  EXPECT_GT(glm::distance(platform->position(), p0), 4.0f) << "swung across";
  EXPECT_NEAR(platform->position().y, p0.y, 0.01f) << "level";
  EXPECT_NEAR(lifter->position().y, l0.y, 0.01f) << "resting";
  // About 7.5 s have now passed, so the lifter is some 2.5 s beyond its 5 s rest and must have
  // risen by more than 2.
  Seconds(5);
  EXPECT_GT(lifter->position().y, l0.y + 2) << "climbing";
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

// Walks a template's JSON without building it. Missing components or children default to an empty
// array, which ends the recursion at a leaf. The set keeps each type once however often it occurs.
void CollectComponents(const nlohmann::json& node, std::set<std::string>& types) {
  for (const auto& c : node.value("components", nlohmann::json::array())) {
    types.insert(c["type"].get<std::string>());
  }
  for (const auto& child : node.value("children", nlohmann::json::array())) {
    CollectComponents(child, types);
  }
}

TEST(CourseSetTest, TheCareerHasEveryKindOfCourseObject) {
  std::map<std::string, int> kinds;
  std::map<std::string, int> tags;
  std::map<std::string, int> levelsWith;  // component type -> levels of a mode that use it
  int levels = 0, carriedOrDropped = 0;
  for (const CourseInfo& c : Index()) {
    // One set serves both files of a course, so a component type found in each of them still
    // counts as one level in levelsWith.
    std::set<std::string> types;
    // The placed part and the body built when the course is first active.
    for (const std::string& name : {c.templateName, "CourseBody_" + c.name}) {
      std::ifstream in(std::string(STUNT_GENERATED_CONTENT_DIR) + "/templates/" + name + ".json");
      const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(doc.is_discarded()) << name;
      CollectComponents(doc, types);
      for (const auto& part : doc["children"]) {
        if (part["name"] == "Road") {
          for (const auto& piece : part["children"]) {
            const std::string pieceName = piece["name"].get<std::string>();
            // The kind is the part of the name before the first underscore, so "Lifter_2" counts
            // as "Lifter". A name with no underscore is taken whole.
            ++kinds[pieceName.substr(0, pieceName.find('_'))];
          }
        }
        if (!part.contains("children")) continue;
        for (const auto& item : part["children"]) ++tags[item.value("tag", "Untagged")];
      }
    }
    // Hand-written courses have already added to kinds and tags above, but they are left out of
    // the counts per level.
    if (c.career == 0 && c.megaramp == 0) continue;
    ++levels;
    for (const std::string& t : types) ++levelsWith[t];
    carriedOrDropped += types.count("MovingPlatform") || types.count("GravityActivator") ? 1 : 0;
  }
  for (const char* kind : {"Road", "Ramp", "Kicker", "Bridge", "Platform", "Lifter", "Turntable"}) {
    EXPECT_GT(kinds[kind], 0) << kind;
  }
  for (const char* tag : {"Coin", "GiftBox", "Nitro", "SavePoint", "Crash", "ChangeCamera"}) {
    EXPECT_GT(tags[tag], 0) << tag;
  }
  for (const char* type : {"CheckPoint", "Target", "GravityActivator", "MovingPlatform",
                           "CameraAngleChanger", "Magnet", "CoinsScript", "CoinActions_CS",
                           "MagnetActions_CS", "MagnetChangeDir_CS", "RandomObjectsActivator",
                           "BallRotator", "EmissionOnOff", "LoadingSpinningIcon", "FogChanger"}) {
    EXPECT_GT(levelsWith[type], 0) << type;
  }
  // Sixty career levels give 12 targets and forty mega-ramp levels give 8, which makes 20.
  EXPECT_EQ(levelsWith["Target"], 20) << "every fifth level of the career and the mega ramps";
  // Multiplying avoids the rounding of an integer division: with 100 levels, 33 would give 99 and
  // fail, so at least 34 are needed.
  EXPECT_GE(carriedOrDropped * 3, levels) << "a third of the levels carry or drop something";
}

TEST(GeneratedTemplatesTest, AreFoundAfterTheContentFoldersOwnTemplates) {
  TempDir content, generated;
  content.Write("build.json", R"({"opening": "", "scenes": []})");
  content.Write("templates/Both.json", R"({"name": "FromContent"})");
  generated.Write("templates/Both.json", R"({"name": "FromBuild"})");
  generated.Write("templates/OnlyBuilt.json", R"({"name": "Built"})");
  // The generated folder is a setting shared by the whole process, so the old value is kept here
  // and put back at the end for the tests that follow.
  const std::string before = platform::Template::generatedFolder();
  platform::Template::SetGeneratedFolder((generated.Path() / "templates").string());
  {
    // Declared before the world and therefore destroyed after it, so the capture is still there
    // while the world is torn down.
    platform::LogCapture log;
    auto world = std::make_unique<platform::World>(content.Path().string());
    const platform::Template* both = platform::Assets<platform::Template>::Find("Both");
    const platform::Template* built = platform::Assets<platform::Template>::Find("OnlyBuilt");
    ASSERT_TRUE(both && built);
    EXPECT_EQ(both->root()["name"], "FromContent");
    EXPECT_EQ(built->root()["name"], "Built");
    EXPECT_EQ(platform::Assets<platform::Template>::Find("Neither"), nullptr);
    platform::Template::SetGeneratedFolder("");
    // This name was found a moment ago, so the check also shows that clearing the folder takes
    // effect for templates already looked up.
    EXPECT_EQ(platform::Assets<platform::Template>::Find("OnlyBuilt"), nullptr)
        << "no generated folder, no generated templates";
  }
  platform::Template::SetGeneratedFolder(before);
}

/// Drives to check: each career course with three cars of different kinds (a third of the
/// catalogue apart, so every car drives twenty courses), each mega-ramp course with two cars
/// half the catalogue apart, and the hand-written courses, which hold every kind of stunt, with
/// every car. The sanitizer build, many times slower, drives every sixth career course, every
/// eighth mega-ramp course and the hand-written ones with one car each.
struct Drive {
  std::string course;
  int car = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Drive. Failure messages then show the course and car instead of raw bytes.
void PrintTo(const Drive& d, std::ostream* os) {
  *os << d.course << " with car " << d.car;
}

std::vector<Drive> Drives() {
  std::vector<Drive> out;
  for (const CourseInfo& c : Index()) {
#if defined(STUNT_SANITIZER_BUILD)
    if (c.career > 0 && c.career % 6 != 0) continue;
    if (c.megaramp > 0 && c.megaramp % 8 != 0) continue;
    const int level = c.career > 0 ? c.career : c.megaramp;
    // Level 36 gives car 35 % 30 = 5. Hand-written courses take car 0 explicitly, because (0 - 1)
    // % 30 is -1 in C++ and would name no car.
    out.push_back({c.name, level > 0 ? (level - 1) % 30 : 0});
#else
    if (c.megaramp > 0) {
      // Mega-ramp level 20 gets cars 19 and 34 % 30 = 4. The remainder keeps the index between 0
      // and 29.
      for (int k = 0; k < 2; ++k) out.push_back({c.name, ((c.megaramp - 1) + 15 * k) % 30});
      continue;
    }
    if (c.career == 0) {
      for (int car = 0; car < 30; ++car) out.push_back({c.name, car});
      continue;
    }
    // Career level 25 gets cars 24, 4 and 14. Steps of 10 within 30 never repeat a car for one
    // course, which keeps the test names unique.
    for (int k = 0; k < 3; ++k) out.push_back({c.name, ((c.career - 1) + 10 * k) % 30});
#endif
  }
  return out;
}

std::string CarName(int index) {
  char name[16];
  // The number is padded to two digits, so 4 becomes "Car_04". The result is used as the template
  // name in Build and as part of the test name.
  std::snprintf(name, sizeof name, "Car_%02d", index);
  return name;
}

class CourseDriveTest : public CourseTest, public ::testing::WithParamInterface<Drive> {};

TEST_P(CourseDriveTest, AutopilotDrivesFromTheStartLineToTheFinish) {
  const CourseInfo& info = Info(GetParam().course);
  const std::string carName = CarName(GetParam().car);
  ASSERT_TRUE(Build(info, carName)) << info.name;
  Frames(1);
  ASSERT_TRUE(autopilot->Engage(controller));
  // Turns the level time into frames at 60 per second, so 90 s allow 5400 frames. The count starts
  // at the spawn point, so the stretch before the start line uses up some of it.
  const int limit = static_cast<int>(info.timeLimit * 60);
  int frames = 0;
  // The end of the course: its finish line, or the target of a target level.
  auto ended = [&] { return journal->Count("Finish") + journal->Count("Target") > 0; };
  // Stops at the end of the course, at a crash or at the limit. The crash is asserted first below,
  // so a car that crashes in the same frame as it finishes still fails.
  for (; frames < limit && !ended() && journal->Count("Crash") == 0; ++frames) Frames(1);
  // A course has one kind of end, and the other tag's time is -1, so the larger value is the real
  // one. If neither was reached, -1 fails the assertion on finish.
  const double finish = std::max(journal->FirstTime("Finish"), journal->FirstTime("Target"));
  const double start = journal->FirstTime("Start");
  const platform::Vector3 p = car->transform().position();
  ASSERT_EQ(journal->Count("Crash"), 0)
      << info.name << " with " << carName << ": crashed at " << p.x << ", " << p.y << ", " << p.z
      << " after " << frames / 60.0 << " s, by waypoint " << autopilot->currentWaypoint();
  ASSERT_GT(finish, 0) << info.name << " with " << carName << ": no finish in " << info.timeLimit
                       << " s; the car is at " << p.x << ", " << p.y << ", " << p.z
                       << " by waypoint " << autopilot->currentWaypoint() << ", its up axis "
                       << car->transform().up().y << " high, at " << controller->speed() << " km/h";
  EXPECT_GT(start, 0) << "passed the start line";
  EXPECT_LT(start, finish);
  // Uses Objects, not Count, because several colliders of the car entering one save point would
  // raise the count above the number in the index.
  EXPECT_EQ(journal->Objects("SavePoint"), info.savePoints) << "through every save point";
  // An up axis with y above 0.9 leans less than about 26 degrees from the vertical, so a car that
  // ends on its side or roof fails even though it reached the end.
  EXPECT_GT(car->transform().up().y, 0.9f) << "on its wheels";
  std::printf("%s with %s: start to finish %.1f s (plan %.1f s, level time %d s)\n",
              info.name.c_str(), carName.c_str(), finish - start, info.estimate, info.timeLimit);
  // Stores the driving time in GoogleTest's report, so it can be compared between runs without
  // reading the printed line.
  RecordProperty("seconds", std::to_string(finish - start));
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseDriveTest, ::testing::ValuesIn(Drives()),
                         [](const ::testing::TestParamInfo<Drive>& p) {
                           // The course alone would repeat for each of its cars, and GoogleTest
                           // needs unique names, so the car is added to the suffix.
                           return p.param.course + "_" + CarName(p.param.car);
                         });

}  // namespace
}  // namespace stunt::test
