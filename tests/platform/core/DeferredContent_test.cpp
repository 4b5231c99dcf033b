// Content built on first activation: only for the holders that become active, in order, at the
// holder's pose, and in place (nothing moved after it is built), on the object or under a named
// descendant; a missing content template or place is one log line.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/DeferredContent.h"
#include "platform/core/World.h"
#include "support/TempDir.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using platform::GameObject;

// Writes a small content folder, loads a scene from it into a fresh world, and checks what
// DeferredContent builds under its holder. Most holders start inactive, so a test can look at the
// untouched object first, then activate it and compare children, poses, journal and log. Templates
// a scene needs must be written before Load, which reads the scene and runs one frame.
class DeferredContentTest : public WorldTest {
 protected:
  // The argument is pasted in as the value of "objects", so it must be the text of a whole JSON
  // array. Body and Broken are written every time; other templates are up to the test.
  void Load(const std::string& sceneObjects) {
    content.Write("build.json", R"({"scenes": ["Case"]})");
    content.Write("templates/Body.json", R"({"name": "Holder", "children": [
      {"name": "Road", "position": [0, 0, 5],
       "components": [{"type": "TestProbe", "fields": {"label": "road"}},
                      {"type": "BoxCollider"}]},
      {"name": "Route"}]})");
    // Reading this one would log a broken template.
    content.Write("templates/Broken.json", "{ not json");
    content.Write("scenes/Case.json", R"({"objects": )" + sceneObjects + "}");
    // Ends the old world before the new one is made; a plain assignment would build the new one
    // while the old still existed.
    world.reset();
    world = MakeWorld(content.Path().string());
    world->SetServices(services.get());
    world->LoadScene("Case");
    Frames(1);
  }

  TempDir content;
};

// Two inactive holders: Kept is activated and must build Body, while Dropped is destroyed without
// ever being active and must not even read Broken.
TEST_F(DeferredContentTest, OnlyTheActivatedHolderBuildsItsContentAfterItsOwnChildren) {
  Journal().clear();
  Load(R"([
    {"name": "Kept", "active": false, "position": [10, 0, 0], "rotation": [0, 90, 0],
     "components": [{"type": "DeferredContent", "fields": {"content": "Body"}}],
     "children": [{"name": "SpawnPoint"}]},
    {"name": "Dropped", "active": false,
     "components": [{"type": "DeferredContent", "fields": {"content": "Broken"}}]}])");
  GameObject* kept = world->FindByPath("/Kept");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->transform().children().size(), 1u) << "built while inactive";
  world->Destroy(world->FindByPath("/Dropped"));
  kept->SetActive(true);
  // Built in place: the physics has no moved collider to bring up to date.
  const auto& moved = world->TakeMovedTransforms();
  // Only Road is looked for, since it is the piece of Body with a BoxCollider; other transforms
  // may be in the list.
  EXPECT_TRUE(std::none_of(moved.begin(), moved.end(), [](const platform::Transform* t) {
    return t->gameObject().name() == "Road";
  }));
  Frames(2);

  const auto& children = kept->transform().children();
  // One child from the scene plus Road and Route from the template. The scene's own child stays
  // first and the template's children follow in file order.
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]->gameObject().name(), "SpawnPoint");
  EXPECT_EQ(children[1]->gameObject().name(), "Road");
  EXPECT_EQ(children[2]->gameObject().name(), "Route");
  EXPECT_EQ(world->Find("Holder"), nullptr) << "the content's root is only a holder";
  // Local poses are kept: 5 m ahead of a holder turned to face +X.
  const platform::Vector3 road = children[1]->position();
  // Road's local 5 m along +Z becomes +X under the 90 degree turn, so x is 10 + 5 = 15 and z stays
  // 0.
  EXPECT_NEAR(road.x, 15, 1e-4);
  EXPECT_NEAR(road.z, 0, 1e-4);
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "road:OnStart"), Journal().end());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "the dropped holder read its content";
}

// Course has two holders, one building on the object itself and one under its child Finish. Lost
// names a descendant it does not have, so it gets a log line and no children.
TEST_F(DeferredContentTest, ContentForADescendantGoesUnderItAfterTheContentBeforeIt) {
  content.Write("templates/Looks.json", R"({"name": "Holder", "children": [
      {"name": "Post", "position": [1, 0, 0],
       "components": [{"type": "TestProbe", "fields": {"label": "post"}}]}]})");
  Journal().clear();
  Load(R"([
    {"name": "Course", "active": false, "position": [10, 0, 0],
     "components": [{"type": "DeferredContent", "fields": {"content": "Body"}},
                    {"type": "DeferredContent", "fields": {"content": "Looks", "under": "Finish"}}],
     "children": [{"name": "Finish", "position": [0, 0, 20]}]},
    {"name": "Lost", "active": false,
     "components": [{"type": "DeferredContent", "fields": {"content": "Looks", "under": "Gate"}}]}])");
  GameObject* course = world->FindByPath("/Course");
  ASSERT_NE(course, nullptr);
  GameObject* finish = world->FindByPath("/Course/Finish");
  EXPECT_TRUE(finish->transform().children().empty()) << "built while inactive";
  course->SetActive(true);
  world->FindByPath("/Lost")->SetActive(true);
  Frames(1);

  ASSERT_EQ(finish->transform().children().size(), 1u);
  const platform::Transform* post = finish->transform().children()[0];
  EXPECT_EQ(post->gameObject().name(), "Post");
  // Course at x 10, Finish 20 further along z and Post 1 along x add up to (11, 0, 20).
  EXPECT_NEAR(post->position().x, 11, 1e-4) << "at its pose under the descendant";
  EXPECT_NEAR(post->position().z, 20, 1e-4);
  // Finish, Road and Route; Post is not among them because it went under Finish.
  ASSERT_EQ(course->transform().children().size(), 3u) << "the body still goes on the object";
  const auto road = std::find(Journal().begin(), Journal().end(), "road:OnCreate");
  const auto looks = std::find(Journal().begin(), Journal().end(), "post:OnCreate");
  // Only this iterator needs the check: if the road line were missing, road would be the end and
  // the comparison below would fail by itself.
  ASSERT_NE(looks, Journal().end());
  EXPECT_LT(road, looks) << "holders build in component order";
  EXPECT_TRUE(log.Contains("Deferred content has no place: Gate under /Lost"));
  EXPECT_TRUE(world->FindByPath("/Lost")->transform().children().empty());
}

// This holder is active in the scene, so its content is looked up during Load and the log line is
// there without a SetActive call. The object itself stays, with no children.
TEST_F(DeferredContentTest, AMissingContentTemplateIsLoggedWhenTheHolderActivates) {
  Load(R"([{"name": "Course", "components": [
    {"type": "DeferredContent", "fields": {"content": "Nowhere"}}]}])");
  EXPECT_TRUE(log.Contains("Deferred content not found: Nowhere on /Course"));
  EXPECT_TRUE(world->FindByPath("/Course")->transform().children().empty());
}

}  // namespace
}  // namespace stunt::test
