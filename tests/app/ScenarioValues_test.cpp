// Numbers in scenario commands are read whole and in range: nothing out of range is cast, and a
// wait too long to run is an error instead of zero frames.
#include "ScenarioValues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace {

TEST(ScenarioValues, NumbersAreFiniteAndWholeNumbersInTheirRange) {
  struct Case {
    const char* text;
    std::optional<int> whole;  // in -100 .. 100
    std::optional<int> frames;
  };
  const Case cases[] = {
      {"12", 12, 720},
      {"0", 0, 0},
      {"-3", -3, std::nullopt},
      {"1.5", std::nullopt, 90},
      {"1e2", 100, 6000},
      {"1e10", std::nullopt, std::nullopt},
      {"1e300", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"-inf", std::nullopt, std::nullopt},
      {"86400", std::nullopt, app::kMaxStepFrames},
      {"86400.1", std::nullopt, std::nullopt},
      {"7x", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(app::ParseWhole(c.text, -100, 100), c.whole);
    EXPECT_EQ(app::ParseSecondsAsFrames(c.text), c.frames);
  }
  EXPECT_FALSE(app::ParseNumber("nan").has_value());
  EXPECT_EQ(app::ParseWhole("2147483647", -2147483647 - 1, 2147483647), 2147483647);
  EXPECT_FALSE(app::ParseWhole("2147483648", -2147483647 - 1, 2147483647).has_value());
  EXPECT_FALSE(app::ParseDuration("99999999999:00:00").has_value());
  EXPECT_FALSE(app::ParseDuration("1:60:00").has_value());
  EXPECT_EQ(app::ParseDuration("1:02:03"), platform::TimeSpan::FromParts(0, 1, 2, 3));
}

// The runner stops at a bad number with the line and why, and fails the run.
TEST(ScenarioValues, TheRunnerRefusesOutOfRangeNumbers) {
  for (const char* line : {"frames 1e10", "frames nan", "wait 1e300", "pref int K 1e10"}) {
    SCOPED_TRACE(line);
    stunt::test::TempDir dir;
    const auto file = dir.Path() / "bad.scenario";
    std::ofstream(file) << "launch\n" << line << "\n";
    const std::string command = std::string("'") + STUNT_BINARY + "' --scenario '" + file.string() +
                                "' --content '" + STUNT_TEST_FIXTURES + "/scenario' --data-dir '" +
                                (dir.Path() / "data").string() + "' > '" +
                                (dir.Path() / "out").string() + "' 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream out(dir.Path() / "out");
    const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("bad"), std::string::npos) << text;
  }
}

}  // namespace
