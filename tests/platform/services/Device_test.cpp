// Device services as the desktop provides them and as tests drive them.
#include "platform/services/Device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace platform {
namespace {

// The result is kB / 1024 rounded down: 16314772 / 1024 is about 15932.4, so 15932. A missing
// line, a bad number or a unit other than kB gives no value, which stays distinct from a size of
// 0.
TEST(Device, MemTotalIsReadInMegabytes) {
  struct Case {
    const char* text;
    std::optional<int> megabytes;
  } const cases[] = {
      {"MemTotal:       16314772 kB\nMemFree:  1 kB\n", 15932},
      {"MemFree:  1 kB\nMemTotal: 3145728 kB\n", 3072},
      {"MemTotal:\t2048 kB\r\n", 2},
      {"MemFree:  1 kB\n", std::nullopt},
      {"MemTotal: lots kB\n", std::nullopt},
      {"MemTotal: 2048 MB\n", std::nullopt},
      {"MemTotal: -5 kB\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Device::ParseMemTotalMB(c.text), c.megabytes) << c.text;
  }
}

TEST(Device, MemorySizeComesFromTheGivenFileOrIsZeroWithAWarning) {
  stunt::test::TempDir temp;
  const auto file = temp.Path() / "meminfo";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Device reads it. 3000000 / 1024 is about 2929.7, so 2929 is expected.
  std::ofstream(file) << "MemTotal:        3000000 kB\n";
  EXPECT_EQ(Device(file.string()).SystemMemoryMB(), 2929);

  // The capture starts before the Device is made, so the warning counts whether it comes from the
  // constructor or from the first query.
  LogCapture log;
  Device missing((temp.Path() / "none").string());
  EXPECT_EQ(missing.SystemMemoryMB(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // A value set by hand replaces the failed reading.
  missing.SetSystemMemoryMB(2048);
  EXPECT_EQ(missing.SystemMemoryMB(), 2048);
  // This machine's own file reads as something plausible.
  EXPECT_GT(Device().SystemMemoryMB(), 0);
}

TEST(Device, VibrateLogsAndCallsTheFrontEndHook) {
  Device device;
  LogCapture log;
  // No hook is set yet, and the call must still be logged and counted. That is why the hook runs
  // once while the count reaches 2.
  device.Vibrate();
  int rumbles = 0;
  device.SetVibrateHook([&] { ++rumbles; });
  device.Vibrate();
  EXPECT_EQ(rumbles, 1);
  EXPECT_EQ(device.VibrationCount(), 2);
  EXPECT_EQ(log.Count("vibrate"), 2);
}

TEST(Device, ReachabilityIsSettable) {
  Device device;
  EXPECT_EQ(device.Reachability(), InternetReachability::ViaLocalAreaNetwork);
  device.SetReachability(InternetReachability::NotReachable);
  EXPECT_EQ(device.Reachability(), InternetReachability::NotReachable);
}

TEST(Device, LowMemoryListenersRunInOrderAndCanLeave) {
  Device device;
  std::vector<std::string> calls;
  int second = 0;
  device.AddLowMemoryListener([&] { calls.push_back("first"); });
  // The listener needs its own id to leave, but the id is known only once this call returns. The
  // lambda therefore captures the variable by reference and reads it later, when notified.
  second = device.AddLowMemoryListener([&] {
    calls.push_back("second");
    device.RemoveLowMemoryListener(second);  // leaves from inside its own call
  });
  device.AddLowMemoryListener([&] { calls.push_back("third"); });
  // In the first round "second" removes itself while the list is being run, and "third" must not
  // be skipped because of it. The next round then runs only the other two.
  device.NotifyLowMemory();
  device.NotifyLowMemory();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "first", "third"}));
}

}  // namespace
}  // namespace platform
