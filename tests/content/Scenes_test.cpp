// Every scene of the build table loads from the game's content and runs its first two seconds
// without an error line: a broken reference, a missing template or a component the loader does
// not know shows up here rather than in front of a player. Each also passes the content check:
// every button bound, every panel its code shows present and with a way out.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentCheck.h"
#include "game/GameManager.h"
#include "platform/core/BuildTable.h"
#include "platform/core/ProcessStatics.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

std::vector<std::string> BuildScenes() {
  platform::BuildTable table;
  table.Load(std::string(STUNT_CONTENT_DIR) + "/build.json");
  return table.scenes();
}

class SceneContentTest : public WorldTest, public ::testing::WithParamInterface<std::string> {
 protected:
  SceneContentTest() : WorldTest(STUNT_CONTENT_DIR) {
    platform::ProcessStatics::ResetAll();
    GameManager::Instance().CurrentLevel = 1;
  }
  ~SceneContentTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }
};

TEST(BuildTableContentTest, OpensWithTheOpeningSceneAndNamesEveryScreen) {
  platform::BuildTable table;
  ASSERT_TRUE(table.Load(std::string(STUNT_CONTENT_DIR) + "/build.json"));
  EXPECT_EQ(table.opening(), "Opening");
  EXPECT_EQ(table.IndexOf("Opening"), 0);
  for (const char* name :
       {"Consent", "SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "CarrerLevel",
        "MegaRampLevel", "MultiPlayerLevel", "DeathRace", "Endless Mode", "Car2dGame"}) {
    EXPECT_GE(table.IndexOf(name), 0) << name;
  }
}

bool SceneFileExists(const std::string& name) {
  return std::filesystem::exists(std::string(STUNT_CONTENT_DIR) + "/scenes/" + name + ".json");
}

TEST_P(SceneContentTest, LoadsAndRunsWithoutAnErrorLine) {
  const std::string& name = GetParam();
  ASSERT_TRUE(SceneFileExists(name)) << name;
  world->LoadScene(name);
  Frames(1);
  EXPECT_EQ(world->activeScene().name(), name);
  Seconds(2);
  for (const platform::LogCapture::Line& line : log.Lines()) {
    EXPECT_NE(line.level, platform::LogLevel::Error) << name << ": " << line.text;
  }
}

TEST_P(SceneContentTest, LeavesThePlayerNoDeadEnd) {
  const std::string& name = GetParam();
  ASSERT_TRUE(SceneFileExists(name)) << name;
  world->LoadScene(name);
  Frames(1);
  ASSERT_EQ(world->activeScene().name(), name);
  for (const std::string& fault : ContentCheck::Run(*world)) ADD_FAILURE() << name << ": " << fault;
}

std::string Printable(const ::testing::TestParamInfo<std::string>& info) {
  std::string out;
  for (char c : info.param) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

INSTANTIATE_TEST_SUITE_P(BuildTable, SceneContentTest, ::testing::ValuesIn(BuildScenes()),
                         Printable);

}  // namespace
}  // namespace stunt::test
