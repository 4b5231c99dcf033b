// Every model the game ships reads whole into a mesh. Scenes only find a model's file while
// they load, so a damaged model would otherwise show up only as a missing car body in front of
// a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Model.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

namespace fs = std::filesystem;

TEST(ModelContentTest, EveryShippedModelReadsIntoAWholeMesh) {
  platform::LogCapture log;
  const fs::path folder = fs::path(STUNT_CONTENT_DIR) / "models";
  platform::Model::UseFolder(folder.string());
  int models = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    platform::ModelRef model;
    ASSERT_TRUE(model.Assign(name));
    EXPECT_FALSE(model->triangles().empty());
    EXPECT_EQ(model->normals().size(), model->positions().size());
    EXPECT_GT(model->boundingRadius(), 0.0f);
    ++models;
  }
  EXPECT_GT(models, 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace stunt::test
