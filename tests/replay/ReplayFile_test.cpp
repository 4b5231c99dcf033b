// The replay file: what is written reads back the same, and every kind of bad file is refused
// with its one log line, leaving the save and the good replays as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/services/Sha256.h"
#include "replay/ReplayFile.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

/// A finished race run: two cars, 50 samples, a coin, a crash, a reset and both finishes.
RunRecording RaceRun() {
  // Fifty samples 0.04 s apart reach 1.96 s, so the recording runs a little past the last finish
  // at 1.8 s.
  RunRecording run;
  run.Begin(5, 3, 7, 2, 0.04f);
  for (int i = 0; i < 50; ++i) {
    ReplaySample cars[2];
    for (int t = 0; t < 2; ++t) {
      // Both cars go 0.8 m along z per sample, which is 20 m/s. The steady step lets a test work
      // out the position at a given time by hand.
      cars[t].position = {t * 3.5f, 0.5f, i * 0.8f};
      cars[t].rotation = glm::angleAxis(0.01f * i, platform::Vector3(0, 1, 0));
      // The casts lose nothing: i - 25 runs from -25 to 24, and i * 5 reaches 245, which still
      // fits in eight bits.
      cars[t].inputs = {static_cast<int8_t>(i - 25), static_cast<uint8_t>(i * 5), 0,
                        static_cast<uint8_t>(i % 2)};
    }
    run.AddSamples(cars);
  }
  run.AddEvent({0.4f, ReplayEventKind::Coin, 0, 10});
  run.AddEvent({0.8f, ReplayEventKind::Crash, 0, 1});
  // Same time and same car as the crash. 0.8 s / 0.04 s is sample 20, the jump that the pose test
  // looks for.
  run.AddEvent({0.8f, ReplayEventKind::Reset, 0, 0});
  run.AddEvent({1.6f, ReplayEventKind::Finish, 1, 0});
  run.AddEvent({1.8f, ReplayEventKind::Finish, 0, 0});
  run.MarkFinished(1.8f);
  return run;
}

// Overwrites four bytes in place, lowest byte first, whatever the byte order of the machine: 1u <<
// 30 becomes 00 00 00 40. The string must already reach at + 3, since nothing is appended.
void PutU32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}
// Copies the float's bit pattern rather than converting its value, so that a NaN can be planted in
// a file too.
void PutF32(std::string& bytes, size_t at, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutU32(bytes, at, bits);
}
/// A file edited by someone who also knew to write a fresh digest.
void Redigest(std::string& bytes) {
  // The digest is the last 32 bytes and covers everything before them. The string must hold at
  // least 32 bytes, or the subtraction wraps around.
  const size_t body = bytes.size() - 32;
  const platform::Sha256::Digest d = platform::Sha256::Of(std::string_view(bytes).substr(0, body));
  bytes.replace(body, 32, reinterpret_cast<const char*>(d.data()), 32);
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const RunRecording run = RaceRun();
  RunRecording back;
  std::string error;
  ASSERT_TRUE(ReplayFile::Decode(ReplayFile::Encode(run), back, error)) << error;
  EXPECT_EQ(back.mode, 5);
  EXPECT_EQ(back.level, 3);
  EXPECT_EQ(back.car, 7);
  EXPECT_FLOAT_EQ(back.interval, 0.04f);
  EXPECT_TRUE(back.finished);
  EXPECT_FLOAT_EQ(back.finishTime, 1.8f);
  ASSERT_EQ(back.trackCount(), 2);
  ASSERT_EQ(back.sampleCount(), 50);
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i < 50; ++i) {
      // Compared exactly, not nearly: the file has to keep the poses bit for bit, without rounding
      // or packing them.
      EXPECT_EQ(back.sample(t, i).position, run.sample(t, i).position);
      EXPECT_EQ(back.sample(t, i).rotation, run.sample(t, i).rotation);
      EXPECT_EQ(back.sample(t, i).inputs, run.sample(t, i).inputs);
    }
  }
  ASSERT_EQ(back.events().size(), 5u);
  EXPECT_EQ(back.events()[3].kind, ReplayEventKind::Finish);
  EXPECT_EQ(back.events()[3].track, 1);
  EXPECT_EQ(back.events()[0].value, 10);
}

TEST(ReplayFile, APoseBetweenSamplesIsBetweenThemExceptAcrossAReset) {
  const RunRecording run = RaceRun();
  // 0.42 s lies at sample 10.5, halfway between two notes, so z is 10.5 * 0.8 = 8.4 m.
  EXPECT_NEAR(run.PoseAt(0, 0.42f).position.z, 0.42f / 0.04f * 0.8f, 1e-4f);
  // The reset at 0.8 s put car 0 at sample 20: between 19 and 20 it jumps, it does not glide.
  EXPECT_EQ(run.PoseAt(0, 0.79f).position, run.sample(0, 19).position);
  // The reset event names track 0, so car 1 still glides: at sample 19.75 its z is about 15.8 m,
  // past the 15.2 m of sample 19.
  EXPECT_GT(run.PoseAt(1, 0.79f).position.z, run.sample(1, 19).position.z) << "the other car";
  EXPECT_EQ(run.PoseAt(0, 99).position, run.sample(0, 49).position) << "held at the end";
  // Times far past any run or no time at all (found by fuzzing) are held too.
  EXPECT_EQ(run.PoseAt(0, 1e9f).position, run.sample(0, 49).position);
  // NaN compares false with everything, so it needs its own outcome: the first sample, where a
  // huge time gives the last.
  EXPECT_EQ(run.PoseAt(0, NAN).position, run.sample(0, 0).position);
  EXPECT_EQ(run.InputsAt(1, 1e9f), run.sample(1, 49).inputs);
}

class BadReplayFiles : public WorldTest {};

TEST_F(BadReplayFiles, AreIgnoredWithOneLineAndTouchNothingElse) {
  const std::string good = ReplayFile::Encode(RaceRun());
  struct Case {
    const char* what;
    // Called twice per case, once for Decode and once for the file in the folder. Each call builds
    // its bytes afresh from the untouched good recording.
    std::function<std::string()> bytes;
    const char* line;
  };
  const Case cases[] = {
      {"empty", [] { return std::string(); }, "too short to be a replay (0 bytes)"},
      {"foreign", [] { return std::string("\x89PNG\r\n\x1a\n and a picture", 22); },
       "not a replay file"},
      {"a save file", [] { return std::string(R"({"ModeNo": 1, "Coins": 50})"); },
       "not a replay file"},
      {"older version",
       [&] {
         std::string b = good;
         // The format version sits at byte 4. The digest is left stale on purpose: the expected
         // line shows that the version is judged before the digest.
         PutU32(b, 4, 0);
         return b;
       },
       "format version 0 is older than this game's (1)"},
      {"newer version",
       [&] {
         std::string b = good;
         PutU32(b, 4, 2);
         return b;
       },
       "format version 2 is newer than this game's (1)"},
      {"header cut short", [&] { return good.substr(0, 20); }, "truncated (20 bytes)"},
      {"cut mid-run", [&] { return good.substr(0, good.size() / 2); }, "truncated ("},
      {"last byte lost", [&] { return good.substr(0, good.size() - 1); }, "truncated ("},
      {"bytes after the end", [&] { return good + "xx"; }, "it runs 2 bytes past its end"},
      {"a flipped bit",
       [&] {
         std::string b = good;
         b[100] ^= 0x10;
         return b;
       },
       "the digest does not match (the file is damaged)"},
      {"counts beyond a run",
       [&] {
         std::string b = good;
         // Refused for the count itself, ahead of the length and digest complaints that this file
         // would also earn.
         PutU32(b, 36, 1u << 30);
         return b;
       },
       "it holds more than a run can"},
      {"no such mode",
       [&] {
         std::string b = good;
         PutU32(b, 8, 9);
         // With a fresh digest the file counts as undamaged, so the refusal has to come from the
         // check of the values themselves. The next two cases rely on the same step.
         Redigest(b);
         return b;
       },
       "its header holds values no run has"},
      {"a car in no place",
       [&] {
         std::string b = good;
         // Byte 44 is where the samples begin, with the first coordinate of car 0.
         PutF32(b, 44, NAN);
         Redigest(b);
         return b;
       },
       "car 0 has no place at sample 0"},
      {"an unknown event",
       [&] {
         std::string b = good;
         // Counted from the end: 32 bytes of digest, then five events of 12 bytes. The first event
         // opens with its four-byte time, so + 4 lands on its kind.
         b[b.size() - 32 - 12 * 5 + 4] = 9;
         Redigest(b);
         return b;
       },
       "an event of unknown kind 9"},
  };
  platform::DataFolder& folder = services->dataFolder;
  ASSERT_TRUE(folder.Write("SavedGame.json", "{\"Coins\": 50}"));
  // A good ghost of another level and a save stand next to the bad files, and are read again after
  // the loop to show that they were left alone.
  ASSERT_TRUE(folder.Write(ReplayFile::GhostName(1, 2), good));
  for (const Case& c : cases) {
    // Cleared for each case, so that the count of one below belongs to this file and not to an
    // earlier one.
    log.Clear();
    RunRecording run;
    std::string error;
    EXPECT_FALSE(ReplayFile::Decode(c.bytes(), run, error)) << c.what;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.what << ": " << error;

    // As the game meets it: a ghost file of level 1 in the data folder.
    const std::string name = ReplayFile::GhostName(1, 1);
    ASSERT_TRUE(folder.Write(name, c.bytes()));
    EXPECT_FALSE(ReplayFile::Load(name, run)) << c.what;
    EXPECT_EQ(log.Count("Replay file replays/ghost_1_1.rpl ignored: "), 1) << c.what;
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << c.what;
  }
  EXPECT_EQ(folder.Read("SavedGame.json"), "{\"Coins\": 50}");
  RunRecording kept;
  EXPECT_TRUE(ReplayFile::Load(ReplayFile::GhostName(1, 2), kept)) << "the good ghost still plays";
  log.Clear();
  EXPECT_FALSE(ReplayFile::Load(ReplayFile::GhostName(1, 9), kept)) << "no ghost yet";
  EXPECT_EQ(log.Lines().size(), 0u) << "a level without a best run is not an error";
}

TEST_F(BadReplayFiles, AFileOutsideTheDataFolderThatCannotBeReadIsSaidSo) {
  RunRecording run;
  // Unlike a ghost that does not exist yet, a file asked for by its full path is reported when it
  // is missing.
  EXPECT_FALSE(ReplayFile::LoadPath("/nonexistent/replay.rpl", run));
  EXPECT_TRUE(log.Contains("Replay file /nonexistent/replay.rpl ignored: it cannot be opened"));
}

}  // namespace
}  // namespace stunt::test
