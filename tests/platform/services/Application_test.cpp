// Links open only when they are plain web links, and reach the browser as one argument with
// no shell in between.
#include "platform/services/Application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace platform {
namespace {

TEST(Application, OnlyPlainWebLinksAreOpenable) {
  struct Case {
    std::string url;
    bool openable;
  } const cases[] = {
      {"https://example.com/stuntdrive/privacy-policy", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/a?b=c&d=e#f", true},
      {"https://example.com/a%20b", true},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"example.com", false},
      {"--help", false},
      {"https://example.com/a b", false},       // space
      {"https://example.com/\nrm -rf", false},  // control character
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 21), false},
      {"https://example.com/caf\xc3\xa9", false},  // not percent-encoded
      {"https://example.com/" + std::string(2100, 'a'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Application::IsOpenableUrl(c.url), c.openable) << c.url.substr(0, 60);
  }
}

TEST(Application, OpenURLPassesSafeLinksToTheLauncherAndLogsRefusals) {
  Application application;
  std::vector<std::string> opened;
  application.SetLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  LogCapture log;
  EXPECT_TRUE(application.OpenURL("https://example.com/store"));
  EXPECT_FALSE(application.OpenURL("https://example.com/\x1b[2J"));
  EXPECT_FALSE(application.OpenURL("mailto:someone@example.com"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/store"}));
  EXPECT_EQ(log.Count("refusing to open the link"), 2);
  EXPECT_TRUE(log.Contains("\\x1B[2J"));  // shown escaped, never raw
}

TEST(Application, SpawnGivesTheLinkAsOneArgumentWithoutAShell) {
  stunt::test::TempDir temp;
  const auto script = temp.Path() / "fake-browser";
  const auto record = temp.Path() / "arguments";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
  }
  ::chmod(script.c_str(), 0700);
  const std::string link = "https://example.com/?a=1&b=$(touch pwned);c=`id`|x";
  const std::optional<pid_t> pid = Application::Spawn(script.string(), link);
  ASSERT_TRUE(pid.has_value());
  int status = 0;
  ASSERT_EQ(waitpid(*pid, &status, 0), *pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::stringstream recorded;
  recorded << std::ifstream(record).rdbuf();
  EXPECT_EQ(recorded.str(), "1\n" + link + "\n");
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));

  LogCapture log;
  EXPECT_FALSE(Application::Spawn((temp.Path() / "missing").string(), link).has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Application, StateTheFrontEndAndTheGameShare) {
  Application application;
  EXPECT_EQ(Application::Version(), STUNT_VERSION);
  EXPECT_FALSE(Application::Version().empty());
  EXPECT_FALSE(application.QuitRequested());
  application.Quit();
  EXPECT_TRUE(application.QuitRequested());

  EXPECT_EQ(application.ScreenWidth(), 1280);
  EXPECT_EQ(application.ScreenHeight(), 720);
  // The low-memory guard asks for 80 % of each side.
  application.SetResolution(application.ScreenWidth() * 8 / 10, application.ScreenHeight() * 8 / 10,
                            true);
  EXPECT_EQ(application.ScreenWidth(), 1024);
  EXPECT_EQ(application.ScreenHeight(), 576);
  EXPECT_TRUE(application.FullScreen());
  EXPECT_EQ(application.ResolutionRequests(), 1);
  application.SetScreenSize(0, -5);
  EXPECT_EQ(application.ScreenWidth(), 1);

  application.SetSleepTimeout(Application::kNeverSleep);
  EXPECT_EQ(application.SleepTimeout(), Application::kNeverSleep);
  application.SetBackKeyPressed(true);
  EXPECT_TRUE(application.BackKeyPressed());
}

}  // namespace
}  // namespace platform
