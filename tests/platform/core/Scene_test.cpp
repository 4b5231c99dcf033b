// Scene loads (next frame, background with progress, reload by index), objects kept across
// loads, look-ups, and the loader's field and reference reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldWriter.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "support/TempDir.h"
#include "support/TestProbe.h"
#include "support/TreeDump.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using platform::GameObject;

class SceneTest : public WorldTest {
 protected:
  // The tests look at the first journal line or expect an empty journal, so lines left by an
  // earlier test must go.
  SceneTest() { Journal().clear(); }
};

TEST_F(SceneTest, LoadReplacesTheActiveSceneAtTheNextFrame) {
  world->LoadScene("First");
  Frames(1);
  EXPECT_EQ(world->activeScene().name(), "First");
  EXPECT_EQ(world->activeScene().buildIndex(), 0);
  world->LoadScene("Second");
  // The load is only requested at this point; the old scene stays complete until the next frame.
  EXPECT_NE(world->Find("Root"), nullptr);
  Journal().clear();
  Frames(1);
  EXPECT_EQ(world->activeScene().name(), "Second");
  EXPECT_EQ(world->Find("Root"), nullptr);
  // The old scene is taken down before the new one is built, so its OnDisable comes ahead of any
  // line of the new objects.
  EXPECT_EQ(Journal().front(), "root:OnDisable");
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "other:OnCreate"), Journal().end());
}

TEST_F(SceneTest, UnknownSceneNamesAreLoggedAndIgnored) {
  world->LoadScene("First");
  Frames(1);
  EXPECT_FALSE(world->LoadScene("Nowhere"));
  EXPECT_EQ(world->LoadSceneAsync("Nowhere"), nullptr);
  Frames(1);
  EXPECT_EQ(world->activeScene().name(), "First");
  // The two kinds of load write the same message, one line each, hence two. They differ in how
  // they report failure to the caller: false for one, a null operation for the other.
  EXPECT_EQ(log.Count("Scene 'Nowhere' couldn't be loaded because it is not in the build table"),
            2);
}

TEST_F(SceneTest, BackgroundLoadReportsZeroThenNinetyPercentThenOne) {
  auto load = world->LoadSceneAsync("Second");
  ASSERT_NE(load, nullptr);
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  // The first frame brings the load to 0.9, with the old scene still active; the second activates
  // the new scene and only then reports done.
  Frames(1);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(world->activeScene().name(), "Second") << "activation waits for the next frame";
  Frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(world->activeScene().name(), "Second");
}

TEST_F(SceneTest, ReloadBuildsTheActiveSceneAgainByIndex) {
  world->LoadScene("Second");
  Frames(1);
  // Both builds have an object called Other, so a look-up by name cannot tell them apart. The Ref
  // belongs to the first one and turns null when that one is destroyed.
  platform::Ref<GameObject> before(world->Find("Other"));
  world->ReloadActiveScene();
  Frames(1);
  EXPECT_FALSE(before);
  EXPECT_NE(world->Find("Other"), nullptr);
  EXPECT_EQ(world->activeScene().name(), "Second");
}

TEST_F(SceneTest, DestroyingObjectsKeepsTheOthersInCreationOrder) {
  world->LoadScene("First");
  Frames(1);
  std::vector<GameObject*> made;
  for (int i = 0; i < 8; ++i) made.push_back(world->CreateObject("Twin"));
  GameObject* last = world->CreateObject("Last");
  // Destroy every other twin, then most of the rest: the list is squeezed on the way.
  for (int i = 0; i < 8; i += 2) world->Destroy(made[size_t(i)]);
  Frames(1);
  // Find gives the earliest object of a name. With twins 0, 2, 4 and 6 gone that is twin 1, and
  // after twins 1 and 3 go it is twin 5.
  EXPECT_EQ(world->Find("Twin"), made[1]);
  world->Destroy(made[1]);
  world->Destroy(made[3]);
  Frames(1);
  EXPECT_EQ(world->Find("Twin"), made[5]);
  // An object made without a tag answers to "Untagged", so the newest one must come last in this
  // list as well.
  EXPECT_EQ(world->FindAllWithTag("Untagged").back(), last);
  const auto roots = world->activeScene().roots();
  // Gives an object's position among the roots, or the size of the list when it is absent. A
  // missing object would therefore seem to come last.
  auto at = [&](GameObject* o) { return std::find(roots.begin(), roots.end(), o) - roots.begin(); };
  EXPECT_LT(at(made[5]), at(made[7]));
  EXPECT_LT(at(made[7]), at(last));
  // Destroyed roots must leave no null gaps behind in the list handed to callers.
  EXPECT_EQ(std::count(roots.begin(), roots.end(), nullptr), 0);
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndAreFoundByScenePath) {
  world->LoadScene("First");
  Frames(1);
  GameObject* keeper = world->CreateObject("Manager");
  auto* p = keeper->AddComponent<TestProbe>();
  world->KeepAcrossScenes(*keeper);
  world->LoadScene("Second");
  Frames(1);
  EXPECT_EQ(world->Find("Manager"), keeper);
  // Kept objects belong to a scene of their own, and the part of the path before the colon names
  // it.
  EXPECT_EQ(world->FindByPath("KeepAcrossScenes:/Manager"), keeper);
  // The keeper's probe is older, yet the search gives the one in the active scene first.
  EXPECT_EQ(world->FindFirst<TestProbe>(), world->Find("Other")->GetComponent<TestProbe>());
  // The keeper was made after the first frame and lived through the one that loaded Second. It ran
  // once, so a load neither skips nor repeats its OnFrame.
  EXPECT_EQ(p->frames, 1);
}

TEST_F(SceneTest, FieldsReferencesAndTemplatesAreRead) {
  world->LoadScene("First");
  Frames(1);
  GameObject* root = world->FindByPath("/Root");
  auto* probe = root->GetComponent<TestProbe>();
  EXPECT_EQ(root->tag(), "Respawn");
  EXPECT_EQ(root->layer(), 3);
  EXPECT_EQ(probe->count, 2);
  EXPECT_EQ(probe->target.Get(), world->FindByPath("/Root/Child"));
  GameObject* child = world->FindByPath("/Root/Child");
  EXPECT_FLOAT_EQ(child->transform().position().y, 2.0f);
  // The distance between the two directions is compared with a small tolerance, since a rotation
  // read from angles does not give exact zeros.
  EXPECT_NEAR(glm::length(child->transform().forward() - platform::math::kRight), 0, 1e-5);
  EXPECT_EQ(world->FindWithTag("Coin"), world->Find("Pickup (1)"));
  // The template's own path names its root even after the instance was renamed.
  auto* pickup = world->Find("Pickup (1)")->GetComponent<TestProbe>();
  EXPECT_EQ(pickup->label, "pickup1");
  EXPECT_EQ(pickup->target.Get(), world->FindByPath("/Pickup (1)/Spin"));
  EXPECT_FLOAT_EQ(world->FindByPath("/Pickup (1)/Spin")->transform().lossyScale().x, 2.0f);
  // A look-up by path finds inactive objects too.
  EXPECT_EQ(world->FindByPath("/Root/Hidden")->activeSelf(), false);
}

TEST_F(SceneTest, AnInstanceReferenceItsTemplateLacksNamesAnObjectOfTheScene) {
  TempDir content;
  // The scene table must list the case for LoadScene to accept its name.
  content.Write("build.json", R"({"scenes": ["Case"]})");
  content.Write("templates/Car.json", R"({"name": "Car", "children": [{"name": "Wheel"}]})");
  content.Write("scenes/Case.json", R"({"objects": [
    {"name": "Rig"},
    {"name": "Wheel"},
    {"template": "Car", "name": "Car_1", "components": [{"type": "TestProbe", "fields": {
      "target": "/Rig"}}]},
    {"template": "Car", "name": "Car_2", "components": [{"type": "TestProbe", "fields": {
      "target": "/Car/Wheel"}}]}]})");
  // The fixture's world reads the shared fixture folder. It is replaced by one over the temporary
  // folder, which needs its services set again before it loads anything.
  world.reset();
  world = MakeWorld(content.Path().string());
  world->SetServices(services.get());
  world->LoadScene("Case");
  Frames(1);
  GameObject* car1 = world->Find("Car_1");
  GameObject* car2 = world->Find("Car_2");
  ASSERT_NE(car1, nullptr) << "the scene was refused";
  ASSERT_NE(car2, nullptr);
  // The template has no object at "/Rig", so the path is looked up in the scene instead of
  // refusing the file.
  EXPECT_EQ(car1->GetComponent<TestProbe>()->target.Get(), world->Find("Rig"));
  // The template's own objects come first.
  EXPECT_EQ(car2->GetComponent<TestProbe>()->target.Get(), world->FindByPath("/Car_2/Wheel"));
}

// A repeated object differs from its template only in a descendant: the instance lays members
// over it by path and the template's child order stays. Overrides that only change members are
// laid while the template's own tree is built; one that adds children takes a copy of the
// template: both build the same objects.
TEST_F(SceneTest, AnInstanceOverridesTheTemplatesDescendantsByPath) {
  TempDir content;
  content.Write("build.json", R"({"scenes": ["Case"]})");
  // Number and Padlock each appear twice under the same parent, so a path alone is ambiguous and
  // the loader has to settle on the first. The second Number has no component, which makes a
  // misplaced override easy to spot.
  content.Write("templates/Cell.json", R"({"name": "Cell", "children": [
    {"name": "Number", "components": [{"type": "TestProbe", "fields": {"label": "?", "speed": 2}}]},
    {"name": "Stripe"},
    {"name": "Lock", "children": [{"name": "Padlock", "scale": [1, 1, 1]},
                                  {"name": "Padlock", "scale": [1, 1, 1]}]},
    {"name": "Number"}]})");
  // Instance 7 adds a child below an override and so takes the copying way; 9 changes members only
  // and takes the direct way, with a Number child of its own as a decoy. Instance 8 overrides
  // nothing and shows the template as it was.
  content.Write("scenes/Case.json", R"({"objects": [
    {"template": "Cell", "name": "7", "overrides": {
      "Number": {"components": [{"type": "TestProbe", "fields": {"label": "7"}}]},
      "Lock/Padlock": {"scale": [3, 3, 3], "children": [{"name": "Shine"}]}}},
    {"template": "Cell", "name": "9", "overrides": {
      "Number": {"components": [{"type": "TestProbe", "fields": {"label": "9"}}]},
      "Lock/Padlock": {"scale": [3, 3, 3]}}, "children": [{"name": "Number"}]},
    {"template": "Cell", "name": "8"}]})");
  world.reset();
  world = MakeWorld(content.Path().string());
  world->SetServices(services.get());
  world->LoadScene("Case");
  Frames(1);
  GameObject* seven = world->Find("7");
  ASSERT_NE(seven, nullptr) << "the scene was refused";
  auto* number = world->FindByPath("/7/Number")->GetComponent<TestProbe>();
  EXPECT_EQ(number->label, "7");
  EXPECT_FLOAT_EQ(number->speed, 2) << "fields the instance leaves alone stay the template's";
  // The template lists Number, Stripe, Lock, Number, so Lock must still be at index 2 after the
  // overrides.
  EXPECT_EQ(seven->transform().GetChild(2)->gameObject().name(), "Lock");
  EXPECT_FLOAT_EQ(world->FindByPath("/7/Lock/Padlock")->transform().localScale().x, 3);
  EXPECT_NE(world->FindByPath("/7/Lock/Padlock/Shine"), nullptr);
  // Instance 8 is built after the overrides of 7 were applied, so a change written into the shared
  // template would show up here.
  EXPECT_EQ(world->FindByPath("/8/Number")->GetComponent<TestProbe>()->label, "?");
  EXPECT_EQ(world->FindByPath("/8/Lock/Padlock/Shine"), nullptr);
  for (const char* cell : {"7", "9"}) {
    // The first descendant of a path takes the override; a later one of the same name and
    // the instance's own children do not.
    const GameObject* built = world->Find(cell);
    ASSERT_NE(built, nullptr) << cell;
    const platform::Transform& lock = *built->transform().GetChild(2);
    // An override that was added as a new child instead of laid over the existing one would make
    // this three.
    ASSERT_EQ(lock.childCount(), 2) << cell;
    EXPECT_FLOAT_EQ(lock.GetChild(0)->localScale().x, 3) << cell;
    EXPECT_FLOAT_EQ(lock.GetChild(1)->localScale().x, 1) << cell;
    // Index 3 is the template's second Number, which must not receive the probe meant for the
    // first.
    EXPECT_EQ(built->transform().GetChild(3)->gameObject().GetComponent<TestProbe>(), nullptr)
        << cell;
  }
  EXPECT_EQ(world->FindByPath("/9/Number")->GetComponent<TestProbe>()->label, "9");
  const platform::Transform& nine = world->Find("9")->transform();
  // Four children come from the template and one from the instance, which is appended at index 4.
  ASSERT_EQ(nine.childCount(), 5);
  EXPECT_EQ(nine.GetChild(4)->gameObject().GetComponent<TestProbe>(), nullptr)
      << "an instance's own child is not the template's";
}

TEST_F(SceneTest, AnInstanceBuildsWhatItsDescriptionWrittenOutInFullBuilds) {
  TempDir content;
  content.Write("build.json", R"({"scenes": []})");
  // Two probes of one type, the second disabled, show which of them a listed component merges
  // into. The record in "reward" shows whether records merge or are replaced.
  content.Write("templates/Rig.json", R"({"name": "Rig", "tag": "T", "layer": 3, "components": [
      {"type": "TestProbe", "fields": {"label": "rig", "speed": 2, "reward": {"name": "g", "amount": 5}}},
      {"type": "TestProbe", "enabled": false, "fields": {"label": "second"}},
      {"type": "BoxCollider", "fields": {"size": [1, 2, 3]}}],
    "children": [{"name": "Arm", "position": [1, 0, 0], "rotation": [0, 90, 0],
                  "components": [{"type": "TestProbe", "fields": {"label": "arm", "speed": 3}}],
                  "children": [{"name": "Hand", "active": false}]}]})");
  // The template's tree written out, with `root` members and `arm` members laid over it.
  auto written = [](const char* root, const char* arm) {
    return std::string(R"({"name": "R", "tag": "T", "layer": 3)") + root +
           R"(, "children": [{"name": "Arm", "position": [1, 0, 0], "rotation": [0, 90, 0])" + arm +
           R"(, "children": [{"name": "Hand", "active": false}]}]})";
  };
  const char* kRigComponents = R"(, "components": [
      {"type": "TestProbe", "fields": {"label": "rig", "speed": 2, "reward": {"name": "g", "amount": 5}}},
      {"type": "TestProbe", "enabled": false, "fields": {"label": "second"}},
      {"type": "BoxCollider", "fields": {"size": [1, 2, 3]}}])";
  const char* kArmComponents =
      R"(, "components": [{"type": "TestProbe", "fields": {"label": "arm", "speed": 3}}])";
  // Each case holds an instance and the same object written without a template; the test asks that
  // both build equal trees.
  struct Case {
    const char* what;
    std::string instance, expected;
  };
  // In the second case speed becomes 4 while the label stays "rig", but the reward is replaced as
  // a whole and loses its name "g". The disabled second probe is untouched, the collider keeps its
  // size while it is disabled, and the RigidBody, which the template lacks, is appended. In the
  // third case the arm keeps its rotation and its speed of 3 under the new position and label.
  const Case cases[] = {
      {"renamed and placed, nothing else",
       R"({"template": "Rig", "name": "R", "position": [0, 1, 0], "active": false})",
       written(
           (std::string(R"(, "position": [0, 1, 0], "active": false)") + kRigComponents).c_str(),
           kArmComponents)},
      {"listed fields merge into the first component of the type, a record whole",
       R"({"template": "Rig", "name": "R", "components": [
           {"type": "TestProbe", "fields": {"speed": 4, "reward": {"amount": 1}}},
           {"type": "BoxCollider", "enabled": false}, {"type": "RigidBody", "fields": {"mass": 7}}]})",
       written(R"(, "components": [
           {"type": "TestProbe", "fields": {"label": "rig", "speed": 4, "reward": {"amount": 1}}},
           {"type": "TestProbe", "enabled": false, "fields": {"label": "second"}},
           {"type": "BoxCollider", "enabled": false, "fields": {"size": [1, 2, 3]}},
           {"type": "RigidBody", "fields": {"mass": 7}}])",
               kArmComponents)},
      {"an override lays members and fields over a descendant",
       R"({"template": "Rig", "name": "R", "layer": 5, "overrides": {"Arm": {"position": [2, 0, 0],
           "components": [{"type": "TestProbe", "enabled": false, "fields": {"label": "a2"}}]}}})",
       std::string(R"({"name": "R", "tag": "T", "layer": 5)") + kRigComponents +
           R"(, "children": [{"name": "Arm", "position": [2, 0, 0], "rotation": [0, 90, 0],
           "components": [{"type": "TestProbe", "enabled": false, "fields": {"label": "a2", "speed": 3}}],
           "children": [{"name": "Hand", "active": false}]}]})"},
      {"the instance's own children come after the template's",
       R"({"template": "Rig", "name": "R", "children": [{"name": "Extra", "scale": [2, 2, 2]}]})",
       std::string(R"({"name": "R", "tag": "T", "layer": 3)") + kRigComponents +
           R"(, "children": [{"name": "Arm", "position": [1, 0, 0], "rotation": [0, 90, 0])" +
           kArmComponents + R"(, "children": [{"name": "Hand", "active": false}]},
           {"name": "Extra", "scale": [2, 2, 2]}]})"},
  };
  world.reset();
  world = MakeWorld(content.Path().string());
  world->SetServices(services.get());
  // Builds one description straight through the loader, without a scene load, and turns the tree
  // into text. A refused description gives an empty string. The objects belong to the local vector
  // and are gone when the call returns, so one case cannot affect the next.
  auto dump = [&](const std::string& text) {
    platform::SceneLoader loader(*world, "case.json");
    std::vector<std::unique_ptr<GameObject>> built;
    std::string out;
    int objects = 0;
    if (loader.BuildOne(nlohmann::json::parse(text), built)) {
      DumpTree(*loader.roots().front(), out, objects);
    }
    return out;
  };
  for (const Case& c : cases) {
    const std::string expected = dump(c.expected);
    // Without this check two refused descriptions would both dump as empty text and pass as equal.
    ASSERT_FALSE(expected.empty()) << c.what;
    EXPECT_EQ(dump(c.instance), expected) << c.what;
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(SceneTest, IdsResolveAndNestedRecordsArraysEnumsAndAssetsAreRead) {
  TempDir content;
  content.Write("build.json", R"({"scenes": ["Case"]})");
  content.Write("templates/Spark.json", R"({"name": "Spark"})");
  // The object refers to itself by its id, the second reward leaves out its name, and speed is
  // written as a whole number although the field is a float.
  content.Write("scenes/Case.json", R"({"objects": [
    {"name": "A", "id": 4, "components": [{"type": "TestProbe", "fields": {
      "peer": 4, "mode": "Busy", "reward": {"name": "gold", "amount": 5},
      "rewards": [{"name": "x", "amount": 1}, {"amount": 2}], "levels": [3, 1, 2],
      "spawn": "Spark", "speed": 2}}]}]})");
  world.reset();
  world = MakeWorld(content.Path().string());
  world->SetServices(services.get());
  world->LoadScene("Case");
  Frames(1);
  auto* p = world->Find("A")->GetComponent<TestProbe>();
  // The id names an object, but the field holds a component, so the loader hands over the probe
  // found on that object.
  EXPECT_EQ(p->peer.Get(), p);
  EXPECT_EQ(p->mode, ProbeMode::Busy);
  EXPECT_EQ(p->reward.amount, 5);
  ASSERT_EQ(p->rewards.size(), 2u);
  EXPECT_EQ(p->rewards[1].amount, 2);
  // A member left out of a record keeps the value of a fresh element, here the empty text.
  EXPECT_EQ(p->rewards[1].name, "");
  EXPECT_EQ(p->levels, (std::vector<int>{3, 1, 2}));
  ASSERT_TRUE(p->spawn);
  EXPECT_EQ(p->spawn->name(), "Spark");
  EXPECT_FLOAT_EQ(p->speed, 2.0f);
}

// The objects text is pasted raw behind the "objects" key, so a case may hold the wrong kind of
// value or even break the JSON. The error is a part of the expected message and not its full text.
struct BrokenCase {
  const char* objects;
  const char* error;
  // An instance whose merged description is bad is reported under the template's file, so those
  // cases name another file here.
  const char* file = "Case.json";  // the file the error names
  // The test framework finds this function by its argument's type and prints the error text as the
  // parameter, instead of the raw bytes of the struct.
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.error; }
};

class BrokenSceneTest : public WorldTest, public ::testing::WithParamInterface<BrokenCase> {};

// A good scene is loaded first, so a refusal can be seen to leave it running. Then the broken one
// is requested, and the journal and the log must show one error and no callback.
TEST_P(BrokenSceneTest, IsRefusedWithOneErrorNamingFileObjectAndField) {
  TempDir content;
  content.Write("build.json", R"({"scenes": ["Good", "Case"]})");
  content.Write("scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
  content.Write("scenes/Case.json", std::string("{\"objects\": ") + GetParam().objects + "}");
  content.Write("templates/Car_00.json",
                R"({"name": "Car_00", "components": [{"type": "TestProbe"}]})");
  // Both members have the wrong type, yet a case that uses this template still expects a single
  // line: the first error ends the reading.
  content.Write("templates/Numbered.json", R"({"name": 7, "children": 3})");
  // The fault lies in a child of the template, so the message must give the child's path under the
  // placed instance.
  content.Write("templates/Rigged.json", R"({"name": "Rigged", "children": [{"name": "Arm",
      "components": [{"type": "TestProbe", "fields": {"count": "x"}}]}]})");
  world.reset();
  world = MakeWorld(content.Path().string());
  world->SetServices(services.get());
  world->LoadScene("Good");
  Frames(1);
  // Drops what loading the good scene left behind, so that the counts below belong to the broken
  // one alone.
  Journal().clear();
  log.Clear();
  world->LoadScene("Case");
  // The refusal comes in a frame and not in the LoadScene call. The second frame would show a
  // repeated attempt or a late callback.
  Frames(2);
  EXPECT_EQ(world->activeScene().name(), "Good");
  EXPECT_NE(world->Find("Keep"), nullptr);
  EXPECT_TRUE(Journal().empty()) << "no component of a refused file runs";
  auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, platform::LogLevel::Error);
  EXPECT_NE(lines[0].text.find(GetParam().file), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find(GetParam().error), std::string::npos) << lines[0].text;
}

// The value 4294967299 is 2^32 + 3 and would turn into 3 if it were cut to 32 bits before the
// check. The two cases with bad overrides use the template with the numeric name, and the override
// is what gets reported, under the scene's own file. In the last case the text stops after a
// comma, so the closing brace added by the test cannot complete it.
INSTANTIATE_TEST_SUITE_P(
    Loader, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{R"([{"name": "X", "components": [{"type": "Nope"}]}])",
                   "object '/X': unknown component type 'Nope'"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"colour": 1}}]}])",
            "object '/X': component 'TestProbe', field 'colour': unknown field"},
        BrokenCase{
            R"([{"name": "X", "children": [{"name": "Y", "components": [{"type": "TestProbe", "fields": {"count": "2"}}]}]}])",
            "object '/X/Y': component 'TestProbe', field 'count': expected a whole number"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"target": "/Nowhere"}}]}])",
            "field 'target': no object at \"/Nowhere\""},
        BrokenCase{
            R"([{"name": "X"}, {"name": "Y", "components": [{"type": "TestProbe", "fields": {"peer": "/X"}}]}])",
            "field 'peer': object \"/X\" has no TestProbe"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"reward": {"amount": 1.5}}}]}])",
            "field 'reward.amount': expected a whole number"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"rewards": [{}, {"name": 3}]}}]}])",
            "field 'rewards[1].name': expected a text"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"rewards": [{"name": "a"}, {"name": "b", "bonus": 1}]}}]}])",
            "field 'rewards[1].bonus': unknown field"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"reward": {"amount": 1, "extra": 2}, "count": 1}}]}])",
            "field 'reward.extra': unknown field"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"mode": "Sleepy"}}]}])",
            "field 'mode': 'Sleepy' is not a value of ProbeMode"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"frames": 3}}]}])",
            "field 'frames': is run-time state, which content cannot set"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"mode": 42}}]}])",
            "field 'mode': 42 is not a value of ProbeMode"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"mode": 4294967299}}]}])",
            "field 'mode': 4294967299 is not a value of ProbeMode"},
        BrokenCase{
            R"([{"name": "X", "components": [{"type": "TestProbe", "fields": {"spawn": "Ghost"}}]}])",
            "field 'spawn': no template named 'Ghost'"},
        BrokenCase{R"([{"name": "X", "colour": "red"}])", "unknown object member 'colour'"},
        BrokenCase{R"([{"template": "Ghost"}])", "no template named 'Ghost'"},
        BrokenCase{R"([{"template": "Numbered", "overrides": {"Spin/Nope": {}}}])",
                   "'overrides' names no child 'Spin/Nope' of the template"},
        BrokenCase{R"([{"template": "Numbered", "overrides": ["Spin"]}])",
                   "'overrides' must map child paths to object members"},
        BrokenCase{R"([{"template": "Car_00", "components": [{"type": 5}]}])",
                   "a component needs a \"type\"", "Car_00.json"},
        BrokenCase{
            R"([{"template": "Car_00", "components": [{"type": "TestProbe", "fields": 4}]}])",
            "component 'TestProbe'", "Car_00.json"},
        // Paths name the objects as placed: a renamed instance by its own name.
        BrokenCase{R"([{"name": "P", "children": [{"template": "Rigged", "name": "R2"}]}])",
                   "object '/P/R2/Arm': component 'TestProbe', field 'count': expected a whole "
                   "number",
                   "Rigged.json"},
        BrokenCase{
            R"([{"name": "P", "children": [{"template": "Car_00", "name": "Mine", "position": [0, 1]}]}])",
            "object '/P/Mine': field 'position': expected an array of 3 numbers", "Car_00.json"},
        BrokenCase{R"([{"template": "Numbered"}])", "'name' must be a text", "Numbered.json"},
        BrokenCase{R"([{"template": "Numbered", "children": [{"name": "Y"}]}])",
                   "'name' must be a text", "Numbered.json"},
        BrokenCase{R"([{"name": "X", "components": [{"type": 5}]}])",
                   "a component needs a \"type\""},
        BrokenCase{R"([{"name": "X", "position": [1, 2]}])",
                   "field 'position': expected an array of 3 numbers"},
        BrokenCase{R"([{"name": "X", "layer": 40}])", "'layer' must be a whole number 0..31"},
        BrokenCase{R"({"name": "X"})", "expected {\"objects\": [...]}"},
        BrokenCase{R"([{"name": "X",)", "not valid JSON"}));

}  // namespace
}  // namespace stunt::test

namespace stunt::test {
namespace {

TEST(FieldPathTest, ReadsAndWritesNestedFieldsArrayElementsAndEnums) {
  // The probe stands alone, without a world or an object, as field paths need just the component's
  // described fields.
  TestProbe probe;
  probe.rewards = {{"a", 1}, {"b", 2}};
  std::string error;
  EXPECT_EQ(platform::FieldPath::Get(probe, "rewards[1].amount"), 2);
  // An enum reads back as the name of its value, the same form that Set accepts below.
  EXPECT_EQ(platform::FieldPath::Get(probe, "mode"), "Idle");
  ASSERT_TRUE(platform::FieldPath::Set(probe, "rewards[1].amount", "7", error)) << error;
  ASSERT_TRUE(platform::FieldPath::Set(probe, "mode", "Busy", error)) << error;
  // The value is not valid JSON and is taken as plain text, whereas "7" above is read as a number.
  ASSERT_TRUE(platform::FieldPath::Set(probe, "label", "hello world", error)) << error;
  EXPECT_EQ(probe.rewards[1].amount, 7);
  EXPECT_EQ(probe.rewards[0].name, "a") << "the rest of the array is kept";
  EXPECT_EQ(probe.mode, ProbeMode::Busy);
  EXPECT_EQ(probe.label, "hello world");
  // The inner quotes make this a JSON text, which a whole-number field refuses with the same
  // message the scene loader gives.
  EXPECT_FALSE(platform::FieldPath::Set(probe, "count", "\"many\"", error));
  EXPECT_EQ(error, "field 'count': expected a whole number");
  // The array has two elements. An index past the end is an error and does not make the array
  // grow.
  EXPECT_FALSE(platform::FieldPath::Set(probe, "rewards[5].amount", "1", error));
  // An unknown path reads as a discarded value, which differs from a field that holds null.
  EXPECT_TRUE(platform::FieldPath::Get(probe, "nothing").is_discarded());
  // The same field is refused when a scene file sets it, as one of the broken cases shows; a field
  // path may write run-time state.
  ASSERT_TRUE(platform::FieldPath::Set(probe, "frames", "12", error)) << "state, not content";
  EXPECT_EQ(platform::FieldPath::Get(probe, "frames"), 12);
}

}  // namespace
}  // namespace stunt::test
