// Clips decode on the process's worker as content names them, so the frame that first plays a
// clip finds its samples. A play that comes first still hears the whole sound from its start,
// many worlds naming a clip decode it once, a bad file costs one log line and never blocks, and
// stopping the worker with clips queued neither hangs nor leaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/ClipDecoder.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using namespace platform;

/// music/loop.ogg: 0.5 s of stereo at 22050 Hz.
std::vector<uint8_t> LoopOggBytes() {
  std::ifstream in(FixtureDir("ui") + "/music/loop.ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The samples of the same bytes decoded on this thread, no worker about.
const std::vector<int16_t>& PlainLoopSamples() {
  static const std::vector<int16_t> samples =
      AudioClip::FromOgg("plain", LoopOggBytes())->samples();
  return samples;
}

std::shared_ptr<AudioClip> LoopClip(const char* name) {
  return std::shared_ptr<AudioClip>(AudioClip::FromOgg(name, LoopOggBytes()));
}

class ClipDecoderTest : public ::testing::Test {
 protected:
  ClipDecoderTest() {
    Log::SetConsole(false);
    PlainLoopSamples();
    content.Write("build.json", R"({"opening": "Menu", "scenes": ["Menu"]})");
    std::filesystem::create_directories(content.Path() / "music");
    for (const char* name : {"shared", "named"}) {
      std::filesystem::copy_file(FixtureDir("ui") + "/music/loop.ogg",
                                 content.Path() / "music" / (std::string(name) + ".ogg"));
    }
    // The pages read well (length, rate, channels) but the codebooks are noise.
    std::vector<uint8_t> bad = LoopOggBytes();
    for (size_t i = 150; i < 3000; ++i) bad[i] = uint8_t(i * 37);
    std::ofstream(content.Path() / "music/bad.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bad.data()), std::streamsize(bad.size()));
    ClipDecoder::DecodeAhead(true);
  }
  ~ClipDecoderTest() override { ClipDecoder::DecodeAhead(false); }

  /// A fresh world over the folder, naming `clip` as a scene's source would.
  AudioClipRef NameInNewWorld(const char* clip) {
    world = std::make_unique<World>(content.Path().string());
    world->SetServices(services.get());
    AudioClipRef ref;
    ref.Assign(clip);
    return ref;
  }

  TempDir content;
  std::unique_ptr<Services> services = Services::ForTests();
  std::unique_ptr<World> world;
};

TEST_F(ClipDecoderTest, AClipPlayedBeforeOrWhileTheWorkerDecodesItSoundsWholeFromItsStart) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "still queued" : "worker racing the play");
    ClipDecoder decoder;
    decoder.Hold(held);
    const std::shared_ptr<AudioClip> clip = LoopClip("engine");
    const size_t before = AudioClip::decodes();
    decoder.Queue(clip);
    if (held) {
      EXPECT_EQ(decoder.queued(), 1u);
    }
    EXPECT_EQ(clip->samples(), PlainLoopSamples()) << "the first play hears the whole clip";
    EXPECT_TRUE(clip->decoded());
    decoder.Hold(false);
    decoder.WaitIdle();
    EXPECT_EQ(AudioClip::decodes() - before, 1u) << "the worker decodes it again";
    EXPECT_EQ(decoder.queued(), 0u);
  }
}

TEST_F(ClipDecoderTest, ManyWorldsNamingOneClipDecodeItOnceOnTheWorker) {
  const size_t before = AudioClip::decodes();
  std::vector<AudioClipRef> refs;
  for (int i = 0; i < 4; ++i) refs.push_back(NameInNewWorld("shared"));
  ClipDecoder::WaitAhead();
  EXPECT_EQ(AudioClip::decodes() - before, 1u);
  for (const AudioClipRef& ref : refs) {
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref.Get(), refs.front().Get());
    EXPECT_TRUE(ref->decoded()) << "naming the clip queues it";
  }
  EXPECT_EQ(refs.front()->samples(), PlainLoopSamples());
  EXPECT_NEAR(refs.front()->length(), 0.5f, 1e-3);
}

TEST_F(ClipDecoderTest, ABadFileLogsOnceAndItsPlaysGoOnSilently) {
  LogCapture log;
  AudioClipRef first = NameInNewWorld("bad");
  ASSERT_TRUE(first) << "its pages read well: the clip keeps time like any other";
  AudioClipRef again = NameInNewWorld("bad");
  ClipDecoder::WaitAhead();
  EXPECT_TRUE(first->decoded());
  EXPECT_TRUE(first->samples().empty()) << "noise is not played";
  EXPECT_TRUE(again->samples().empty());
  EXPECT_EQ(log.Count("Sound bad could not be decoded"), 1);
  EXPECT_NEAR(first->length(), 0.5f, 1e-3);
}

TEST_F(ClipDecoderTest, StoppingWithAFullQueueNeitherHangsNorLeaks) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  const size_t before = AudioClip::decodes();
  {
    ClipDecoder decoder;
    decoder.Hold(true);
    for (int i = 0; i < 40; ++i) {
      clips.push_back(LoopClip("queued"));
      decoder.Queue(clips.back());
    }
    decoder.Queue(clips.back());
    EXPECT_EQ(decoder.queued(), 40u) << "a clip queues once";
    std::shared_ptr<AudioClip> dropped = LoopClip("dropped");
    decoder.Queue(dropped);
    dropped.reset();
    decoder.Hold(false);  // the worker takes one or a few before it is told to stop
  }
  const size_t onWorker = AudioClip::decodes() - before;
  size_t left = 0;
  for (const std::shared_ptr<AudioClip>& clip : clips) left += clip->decoded() ? 0 : 1;
  EXPECT_EQ(left, clips.size() - onWorker) << "the dropped clip is not decoded";
  EXPECT_EQ(clips.back()->samples(), PlainLoopSamples()) << "one left behind still plays";
}

}  // namespace
}  // namespace stunt::test
