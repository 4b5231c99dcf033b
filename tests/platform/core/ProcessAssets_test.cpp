// Clips and models read from content files are built once per process and shared by every
// world, built again when their file changes, dropped past the memory budget when no world
// holds them; a bad file costs one log line each time it is named and the world goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ProcessAssets.h"
#include "platform/core/World.h"
#include "platform/fx/AudioClip.h"
#include "platform/render/Model.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using namespace platform;

const char* kTri =
    R"({"positions": [0, 0, 0, 2, 0, 0, 0, 0, 4], "normals": [0, 1, 0, 0, 1, 0, 0, 1, 0],
        "triangles": [0, 1, 2]})";

class ProcessAssetsTest : public ::testing::Test {
 protected:
  ProcessAssetsTest() {
    Log::SetConsole(false);
    content.Write("build.json", R"({"opening": "Menu", "scenes": ["Menu"]})");
    content.Write("models/Tri.json", kTri);
    std::filesystem::create_directories(content.Path() / "sounds");
    std::filesystem::create_directories(content.Path() / "music");
    std::filesystem::copy_file(FixtureDir("ui") + "/sounds/beep.wav",
                               content.Path() / "sounds/beep.wav");
    std::filesystem::copy_file(FixtureDir("ui") + "/music/loop.ogg",
                               content.Path() / "music/loop.ogg");
  }
  /// A fresh world over the folder, as a new test or a new process's scene would make it.
  void NewWorld() {
    world.reset();
    world = std::make_unique<World>(content.Path().string());
    world->SetServices(services.get());
  }
  /// Rewrites a file with a later time, so that a rewrite of the same size shows too.
  void Rewrite(const std::string& relative, const std::string& text) {
    content.Write(relative, text);
    const auto file = content.Path() / relative;
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
  }

  TempDir content;
  LogCapture log;
  std::unique_ptr<Services> services = Services::ForTests();
  std::unique_ptr<World> world;
};

/// What one world names: two clips and a model.
struct NamedAssets {
  AudioClipRef beep, loop;
  ModelRef tri;
  bool Assign() { return beep.Assign("beep") && loop.Assign("loop") && tri.Assign("Tri"); }
};

TEST_F(ProcessAssetsTest, WorldsShareOneClipAndModelUntilTheFileChanges) {
  NewWorld();
  NamedAssets first;
  ASSERT_TRUE(first.Assign());
  NewWorld();
  NamedAssets next;
  ASSERT_TRUE(next.Assign());
  EXPECT_EQ(next.beep.Get(), first.beep.Get()) << "the next world decodes the clip again";
  EXPECT_EQ(next.loop.Get(), first.loop.Get());
  EXPECT_EQ(next.tri.Get(), first.tri.Get()) << "the next world builds the model again";
  EXPECT_EQ(next.loop->samples().size(), 2u * 11025u) << "one decode, for every world";

  Rewrite("models/Tri.json",
          R"({"positions": [0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0],
              "normals": [0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0], "triangles": [0, 1, 2, 0, 2, 3]})");
  NewWorld();
  ModelRef changed;
  ASSERT_TRUE(changed.Assign("Tri"));
  EXPECT_EQ(changed->positions().size(), 4u) << "a changed file is read again";
  EXPECT_EQ(changed->triangles().size(), 6u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ProcessAssetsTest, BadFilesAreLoggedOnceEachTimeAndReadAgainWhenMended) {
  content.Write("sounds/hum.ogg", "OggS not really a stream");
  content.Write("models/Broken.json", R"({"positions": [0, 0)");
  NewWorld();
  AudioClipRef hum;
  ModelRef broken;
  EXPECT_FALSE(hum.Assign("hum"));
  ASSERT_TRUE(broken.Assign("Broken")) << "a model's mesh is read on first use";
  EXPECT_TRUE(broken->positions().empty());
  EXPECT_EQ(log.Count("hum.ogg could not be decoded"), 1);
  EXPECT_EQ(log.Count("Broken.json: not JSON"), 1);
  world->Tick(1.0f / 60.0f);  // the world goes on

  std::filesystem::copy_file(FixtureDir("ui") + "/music/loop.ogg", content.Path() / "hum.ogg");
  std::filesystem::remove(content.Path() / "sounds/hum.ogg");
  std::filesystem::rename(content.Path() / "hum.ogg", content.Path() / "sounds/hum.ogg");
  Rewrite("models/Broken.json", kTri);
  NewWorld();
  EXPECT_TRUE(hum.Assign("hum")) << "a bad file is not kept";
  ASSERT_TRUE(broken.Assign("Broken"));
  EXPECT_EQ(broken->triangles().size(), 3u) << "a mended file is read again";
}

TEST_F(ProcessAssetsTest, UnheldAssetsGoWhenTheBudgetIsSpent) {
  NewWorld();
  ModelRef tri;
  ASSERT_TRUE(tri.Assign("Tri"));
  ASSERT_FALSE(tri->positions().empty()) << "read, so it has bytes to spend";
  ProcessAssets<Model>::SetBudget(0);
  EXPECT_EQ(ProcessAssets<Model>::size(), 1u) << "only the model this world holds stays";
  NewWorld();  // the new world holds nothing yet
  ProcessAssets<Model>::SetBudget(0);
  EXPECT_EQ(ProcessAssets<Model>::size(), 0u);
  ProcessAssets<Model>::SetBudget(ProcessAssets<Model>::kDefaultBudget);
  ASSERT_TRUE(tri.Assign("Tri")) << "built again when named again";
  EXPECT_EQ(ProcessAssets<Model>::size(), 1u);
}

// The tools' plain form is read without a document; whatever it reads must equal what the
// document reader makes of the same text, and what it does not take goes to that reader.
TEST(ModelTextTest, ThePlainFormReadsAsTheDocumentReaderReadsIt) {
  for (const char* text : {
           kTri,
           "{\n \"triangles\" : [ 2 ,1, 0 ],\n\t\"normals\":[0,-1,0, 0,1e0,0, -0.0,1,0],"
           "\"positions\": [1.5e-3, -2.25, 3E+2, 0.1, 0.2, 0.3, 7, 8, 9] }\n",
           R"({"positions": [0, 0, 0, 2, 0, 0, 0, 0, 4], "normals": [0, 1, 0, 0, 1, 0, 0, 1, 0],
               "triangles": [0, 1, 2], "name": "extra"})",
           R"({"positions": [0, 0, 0], "normals": [0, 1, 0], "triangles": [0, 0, 3]})",
           R"({"positions": [0, 0, 0], "normals": [0, 1, 0], "triangles": [0, 0, 0.0]})",
           R"({"positions": [0, 0, 0], "normals": [0, 1, 0], "triangles": [0, 0, -1]})",
           R"({"positions": [0, 0, 0], "normals": [0, 1], "triangles": [0, 0, 0]})",
           R"({"positions": [01, 0, 0], "normals": [0, 1, 0], "triangles": [0, 0, 0]})",
           // Fifteen digits and fewer take the short path, more the full one; both round alike.
           R"({"positions": [-0, 0.000000000000001, 123456789.012345, 1234567890.123456,
                             0.1234567890123456789, -7.0, 3.14159265358979, 2.5E1, 10],
               "normals": [0, 1, 0, 0, 1, 0, 0, 1, 0], "triangles": [0, 1, 2]})",
           R"({"positions": [0, 0, 0, 1, 0, 0, 0, 1, 0], "normals": [0, 1, 0, 0, 1, 0, 0, 1, 0],
               "triangles": [0, 1, 2.5]})",
           R"({"positions": [-, 0, 0], "normals": [0, 1, 0], "triangles": [0, 0, 0]})",
           R"({"positions": [1., 0, 0], "normals": [0, 1, 0], "triangles": [0, 0, 0]})",
           R"({"positions": [0, 0, 0], "normals": [0, 1, 0], "triangles": [0, 0, 4294967296]})",
       }) {
    Model plain("m"), document("m");
    std::string plainError, documentError;
    const bool plainOk = plain.Parse(text, plainError);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const bool documentOk = doc.is_discarded() ? (documentError = "not JSON", false)
                                               : document.Read(doc, documentError);
    EXPECT_EQ(plainOk, documentOk) << text;
    EXPECT_EQ(plainError, documentError) << text;
    EXPECT_EQ(plain.positions(), document.positions()) << text;
    EXPECT_EQ(plain.normals(), document.normals()) << text;
    EXPECT_EQ(plain.triangles(), document.triangles()) << text;
    EXPECT_EQ(plain.boundingRadius(), document.boundingRadius()) << text;
  }
}

}  // namespace
}  // namespace stunt::test
