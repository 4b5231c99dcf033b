// Every image the game ships decodes whole to the size its header gives. Scenes read only the
// header while they load, so a damaged image body would otherwise show up only as a blank
// picture in front of a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

namespace fs = std::filesystem;

TEST(SpriteContentTest, EveryShippedImageDecodesToItsHeaderSize) {
  platform::LogCapture log;
  const fs::path folder = fs::path(STUNT_CONTENT_DIR) / "sprites";
  platform::Sprite::UseFolder(folder.string());
  int images = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".png") continue;
    const std::string name = fs::relative(entry.path(), folder).replace_extension().string();
    SCOPED_TRACE(name);
    platform::SpriteRef sprite;
    ASSERT_TRUE(sprite.Assign(name));
    EXPECT_EQ(sprite->pixels().size(), std::size_t(sprite->width()) * sprite->height() * 4);
    ++images;
  }
  EXPECT_GT(images, 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace stunt::test
