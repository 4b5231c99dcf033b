// `stuntdrive --replay FILE --headless`: a replay file plays to its end in its level scene; a
// file that is not one is refused with its line; neither touches the player's data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

// Runs the built program as a child process and judges it by its exit code and what it prints.
// Replay puts the command together and collects the result in an Outcome, with Seed naming the
// sample files. The tests expect code 0 for a replay played to its end, 1 for a refused file and 2
// for a wrong --view value; -1 means that no exit code could be read.
struct Outcome {
  int code = -1;
  std::string output;
};

// more is added without quotes so that it can hold an option and its value, such as "--view
// orbit". The 2>&1 brings error lines into the same output that the tests search.
Outcome Replay(const std::string& file, const std::filesystem::path& dataDir,
               const std::string& more = "") {
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + STUNT_BINARY +
                              "' --headless --replay '" + file + "' --data-dir '" +
                              dataDir.string() + "' " + more + " 2>&1";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> chunk;
  while (fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
  // pclose gives a wait status, not the exit code, so the code has to be unpacked after checking
  // that the child exited normally.
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Seed(const std::string& name) {
  return std::string(STUNT_TEST_FIXTURES) + "/../fuzz/corpus/replay_file/" + name;
}

TEST(ReplayOption, PlaysAFileToItsEndOrRefusesIt) {
  stunt::test::TempDir dir;
  // Only named and never created here, so if it exists after a run, the program made it.
  const std::filesystem::path data = dir.Path() / "player";
  struct Case {
    std::string file;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {Seed("finished.rpl"), 0, "replay: played to its end, 00:00.08"},
      {Seed("older.rpl"), 1, "ignored: format version 0 is older than this game's (1)"},
      {Seed("truncated.rpl"), 1, "ignored: truncated (60 bytes)"},
      {(dir.Path() / "none.rpl").string(), 1, "ignored: it cannot be opened"},
  };
  for (const Case& c : cases) {
    const Outcome run = Replay(c.file, data);
    EXPECT_EQ(run.code, c.code) << c.file << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.file << "\n" << run.output;
    EXPECT_FALSE(std::filesystem::exists(data)) << "the player's folder was touched by " << c.file;
  }
}

TEST(ReplayOption, TakesACameraByName) {
  stunt::test::TempDir dir;
  const Outcome orbit = Replay(Seed("finished.rpl"), dir.Path(), "--view orbit");
  EXPECT_EQ(orbit.code, 0) << orbit.output;
  // The replay file is a good one, so code 2 comes from the option alone and stays distinct from
  // the 1 of a refused file.
  const Outcome sideways = Replay(Seed("finished.rpl"), dir.Path(), "--view sideways");
  EXPECT_EQ(sideways.code, 2);
  EXPECT_NE(sideways.output.find("--view takes chase, orbit or trackside, not sideways"),
            std::string::npos)
      << sideways.output;
}

}  // namespace
