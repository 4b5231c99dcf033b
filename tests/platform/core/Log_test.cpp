// The log writes values appended to the text and reaches every capture.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Log, AppendsValuesAsTheGamePrintsThem) {
  LogCapture capture;
  Log::SetConsole(false);
  Log::Warning("Coins ", 300, " ready ", true, " scale ", 0.5f, " whole ", 2.0f);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "Coins 300 ready True scale 0.5 whole 2");
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace platform
