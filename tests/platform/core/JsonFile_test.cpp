// Content files parse once per process and again when the file changes on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/JsonFile.h"
#include "support/TempDir.h"

namespace stunt::test {
namespace {

TEST(JsonFileTest, SharedTreeIsReusedUntilTheFileChanges) {
  TempDir dir;
  dir.Write("a.json", R"({"name": "first"})");
  const std::string file = (dir.Path() / "a.json").string();

  auto first = platform::JsonFile::Shared(file);
  ASSERT_TRUE(first);
  EXPECT_EQ(platform::JsonFile::Shared(file), first) << "a second read parses again";

  // Same size, later time: a rewrite the stamp must still notice.
  dir.Write("a.json", R"({"name": "later"})");
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
  auto second = platform::JsonFile::Shared(file);
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["name"], "later");
  EXPECT_EQ((*first)["name"], "first") << "a reader's tree never changes under it";
  EXPECT_EQ((*platform::JsonFile::Read(file))["name"], "later");
}

TEST(JsonFileTest, MissingAndBrokenFiles) {
  TempDir dir;
  dir.Write("bad.json", "{\"name\": ");
  EXPECT_FALSE(platform::JsonFile::Shared((dir.Path() / "none.json").string()));
  EXPECT_FALSE(platform::JsonFile::Read((dir.Path() / "none.json").string()));
  auto bad = platform::JsonFile::Shared((dir.Path() / "bad.json").string());
  ASSERT_TRUE(bad);
  EXPECT_TRUE(bad->is_discarded());

  // A file that disappears is not served from memory.
  dir.Write("gone.json", "[1]");
  const std::string gone = (dir.Path() / "gone.json").string();
  ASSERT_TRUE(platform::JsonFile::Shared(gone));
  std::filesystem::remove(gone);
  EXPECT_FALSE(platform::JsonFile::Shared(gone));
}

}  // namespace
}  // namespace stunt::test
