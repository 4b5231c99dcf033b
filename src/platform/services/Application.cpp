// Application: link safety and process start without a shell.
#include "platform/services/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/core/Log.h"

// Screens links and starts the system browser as a child process. OpenURL puts a link through
// IsOpenableUrl, then gives it to the launcher if one is set, otherwise to OpenInSystemBrowser,
// which spawns xdg-open and records its pid. ReapChildren collects finished children at the next
// browser launch and in the destructor. Screen size and resolution requests are only stored here.
extern char** environ;

namespace platform {
namespace {

constexpr size_t kMaxUrlLength = 2048;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A refused link can hold anything; the log shows it with control bytes escaped and cut short.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, 200)) {
    // Where char is signed, byte 0xC3 would widen to a negative int and print as \xFFFFFFC3; the
    // cast keeps it \xC3.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
      out += escaped.data();
    } else {
      out += c;
    }
  }
  if (text.size() > 200) out += "...";
  return out;
}

}  // namespace

Application::~Application() {
  // Does not wait: a child that is still running is left to run on.
  ReapChildren();
}

std::string_view Application::Version() {
  return STUNT_VERSION;
}

bool Application::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return false;
  }
  std::string_view rest;
  if (StartsWithIgnoringCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithIgnoringCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Application: refusing to open the link \"", Printable(url),
                 "\" (only plain http and https links are opened)");
    return false;
  }
  const std::string link(url);
  if (launcher_) return launcher_(link);
  return OpenInSystemBrowser(link);
}

std::optional<pid_t> Application::Spawn(const std::string& program, const std::string& argument) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // posix_spawn takes non-const strings; the copies keep ours untouched.
  std::string programCopy = program;
  std::string argumentCopy = argument;
  char* argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, so the message below is built
  // from the return value.
  const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Error("Application: cannot start ", program, ": ", std::generic_category().message(error));
    return std::nullopt;
  }
  return pid;
}

bool Application::OpenInSystemBrowser(const std::string& url) {
  // Collecting earlier children first keeps finished ones from piling up as zombies over many
  // opened links.
  ReapChildren();
  const std::optional<pid_t> pid = Spawn("xdg-open", url);
  if (!pid) return false;
  // xdg-open hands the link to the browser and exits; it is reaped on a later call.
  children_.push_back(*pid);
  Log::Info("Application: opening ", url);
  return true;
}

void Application::ReapChildren() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t result = 0;
    do {
      // With WNOHANG, 0 means the child still runs and stays listed; its pid means it was reaped,
      // and -1 (such as ECHILD) also drops it.
      result = ::waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result != 0;  // reaped, or no longer ours to wait for
  });
}

void Application::SetScreenSize(int width, int height) {
  // Both sides stay at least 1, so a 0 x 0 window is stored as 1 x 1.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

void Application::SetResolution(int width, int height, bool fullScreen) {
  SetScreenSize(width, height);
  fullScreen_ = fullScreen;
  // The count moves even when the same size is asked for again, so a repeated request can still be
  // noticed.
  ++resolutionRequests_;
}

}  // namespace platform
