// WorldTest: a fixture with a world over a content folder, stepped at fixed 1/60 s frames, and
// a capture of the log.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace stunt::test {

/// Path of a fixture folder under tests/fixtures.
inline std::string FixtureDir(const std::string& name) {
  return std::string(STUNT_TEST_FIXTURES) + "/" + name;
}

class WorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit WorldTest(const std::string& content = FixtureDir("core")) {
    platform::Log::SetConsole(false);
    world = MakeWorld(content);
    world->SetServices(services.get());
  }

  static std::unique_ptr<platform::World> MakeWorld(const std::string& content) {
    auto w = std::make_unique<platform::World>(content);
    w->SetWaitForBackgroundLoads(true);
    return w;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Tick(kFrame);
  }
  /// Steps whole frames covering `seconds` of real time.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

  platform::LogCapture log;
  /// Fake clock, seeded random, and a temporary data folder removed after the test.
  std::unique_ptr<platform::Services> services = platform::Services::ForTests();
  std::unique_ptr<platform::World> world;
};

}  // namespace stunt::test
