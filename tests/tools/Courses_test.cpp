// The generated courses on the real content: each template builds without a content error and
// has what the level set-up needs, and the autopilot drives each from the spawn point through
// the start line to the finish within its level time, without a crash, with a catalogue car.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/Autopilot.h"
#include "support/WorldTest.h"

namespace stunt::test {

/// Writes down the tag of every trigger its object enters, with the game time.
class TriggerJournal : public platform::Component {
  STUNT_COMPONENT(TriggerJournal, platform::Component)

 public:
  void OnTriggerEnter(platform::Collider& other) override {
    entries.push_back({other.gameObject().tag(), world().time().gameTime()});
  }
  int Count(const std::string& tag) const {
    int n = 0;
    for (const Entry& e : entries) n += e.tag == tag ? 1 : 0;
    return n;
  }
  double FirstTime(const std::string& tag) const {
    for (const Entry& e : entries) {
      if (e.tag == tag) return e.time;
    }
    return -1;
  }

  struct Entry {
    std::string tag;
    double time;
  };
  std::vector<Entry> entries;
};

STUNT_REGISTER_COMPONENT(TriggerJournal, "TriggerJournal")

namespace {

struct CourseInfo {
  std::string name, templateName;
  int career = 0;
  double estimate = 0;
  int timeLimit = 0;
  int holds = 0;
};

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
    i.estimate = c["estimatedTime"].get<double>();
    i.timeLimit = c["timeLimit"].get<int>();
    i.holds = c["holds"].get<int>();
    out.push_back(i);
  }
  return out;
}

const std::vector<CourseInfo>& Index() {
  static const std::vector<CourseInfo> index = LoadIndex();
  return index;
}

std::vector<std::string> CourseNames() {
  std::vector<std::string> names;
  for (const CourseInfo& c : Index()) names.push_back(c.name);
  return names;
}

const CourseInfo& Info(const std::string& name) {
  for (const CourseInfo& c : Index()) {
    if (c.name == name) return c;
  }
  static const CourseInfo none;
  return none;
}

class CourseTest : public WorldTest, public ::testing::WithParamInterface<std::string> {
 protected:
  CourseTest() : WorldTest(STUNT_CONTENT_DIR) {}

  /// Course and car, the car at the spawn point.
  bool Build(const CourseInfo& info, const std::string& carTemplate) {
    const platform::Template* c = platform::Assets<platform::Template>::Find(info.templateName);
    const platform::Template* v = platform::Assets<platform::Template>::Find(carTemplate);
    if (!c || !v) return false;
    course = world->Instantiate(*c);
    if (!course) return false;
    spawn = course->transform().Find("SpawnPoint");
    platform::Transform* route = course->transform().Find("Route");
    if (!spawn || !route) return false;
    autopilot = route->gameObject().GetComponent<platform::Autopilot>();
    car = world->Instantiate(*v, spawn->position(), spawn->rotation());
    if (!car || !autopilot) return false;
    controller = car->GetComponent<platform::CarController>();
    journal = car->AddComponent<TriggerJournal>();
    return controller != nullptr;
  }

  platform::GameObject* course = nullptr;
  platform::Transform* spawn = nullptr;
  platform::GameObject* car = nullptr;
  platform::CarController* controller = nullptr;
  platform::Autopilot* autopilot = nullptr;
  TriggerJournal* journal = nullptr;
};

std::string CarFor(const CourseInfo& info) {
  char name[16];
  std::snprintf(name, sizeof name, "Car_%02d", info.career > 0 ? (info.career - 1) % 30 : 0);
  return name;
}

TEST_P(CourseTest, AutopilotDrivesFromTheStartLineToTheFinish) {
  const CourseInfo& info = Info(GetParam());
  ASSERT_TRUE(Build(info, CarFor(info))) << info.name;
  Frames(1);
  ASSERT_TRUE(autopilot->Engage(controller));
  const int limit = static_cast<int>(info.timeLimit * 60);
  int frames = 0;
  for (; frames < limit && journal->Count("Finish") == 0 && journal->Count("Crash") == 0;
       ++frames) {
    Frames(1);
  }
  const double finish = journal->FirstTime("Finish"), start = journal->FirstTime("Start");
  const platform::Vector3 p = car->transform().position();
  EXPECT_EQ(journal->Count("Crash"), 0)
      << info.name << " with " << CarFor(info) << ": crashed at " << p.x << ", " << p.y << ", "
      << p.z << " after " << frames / 60.0 << " s, waypoint " << autopilot->currentWaypoint();
  ASSERT_GT(finish, 0) << info.name << ": no finish in " << info.timeLimit << " s; car at " << p.x
                       << ", " << p.y << ", " << p.z << " waypoint "
                       << autopilot->currentWaypoint();
  EXPECT_GT(start, 0) << "passed the start line";
  EXPECT_LT(start, finish);
  std::printf("%s with %s: start to finish %.1f s (plan %.1f s, level time %d s)\n",
              info.name.c_str(), CarFor(info).c_str(), finish - start, info.estimate,
              info.timeLimit);
  RecordProperty("seconds", std::to_string(finish - start));
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseTest, ::testing::ValuesIn(CourseNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace stunt::test
