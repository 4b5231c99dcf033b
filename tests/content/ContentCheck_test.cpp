// The content check on fixture scenes: it names the object at fault for an unbound button, a
// panel without a way out and a panel its component shows but the scene lacks, and finds
// nothing in a sound scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentCheck.h"
#include "platform/core/ProcessStatics.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

class ContentCheckTest : public WorldTest {
 protected:
  ContentCheckTest() : WorldTest(FixtureDir("content")) { platform::ProcessStatics::ResetAll(); }
  ~ContentCheckTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  std::vector<std::string> Check(const std::string& scene) {
    world->LoadScene(scene);
    Frames(1);
    EXPECT_EQ(world->activeScene().name(), scene);
    return ContentCheck::Run(*world);
  }
};

TEST_F(ContentCheckTest, NamesEveryFaultWithItsObjectPath) {
  const struct {
    const char* scene;
    std::vector<std::string> faults;
  } cases[] = {
      {"Sound", {}},
      {"Stranded",
       {"/Canvas/Pause: click listener 0 (VEX_GameController.PauseGame) targets /Hud, which has "
        "no such component",
        "/Canvas/RevivePanel/Watch: click listener 0 (ReviveController.ShowReviveVideo) names a "
        "method that is not in the method table",
        "/Canvas/RevivePanel (shown by /Revive: ReviveController.RevivePannel) has no enabled "
        "button and no timed exit"}},
      {"Unset",
       {"/Revive: ReviveController.RevivePannel is not set: the panel it shows is missing"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.scene), c.faults) << c.scene;
}

}  // namespace
}  // namespace stunt::test
