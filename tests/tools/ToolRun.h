// ToolRun: runs one of the content tools of the build (tools/stunt_*) with arguments, without a
// shell, and collects what it wrote to stdout and stderr.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace stunt::test {

/// Path of a tool built into the build folder's tools/ (beside its generated content).
inline std::string ToolPath(const std::string& tool) {
  return (std::filesystem::path(STUNT_GENERATED_CONTENT_DIR).parent_path() / "tools" / tool)
      .string();
}

struct ToolResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

inline ToolResult RunTool(const std::string& tool, const std::vector<std::string>& args) {
  ToolResult r;
  TempDir scratch;
  const std::string out = (scratch.Path() / "output.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> all{ToolPath(tool)};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  r.output = text.str();
  return r;
}

}  // namespace stunt::test
