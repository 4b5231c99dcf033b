// The object trees the car templates build: every car builds exactly the tree it always has
// (names, order, active flags, tags, layers, poses, components and every field), however the
// templates are laid out. tests/fixtures/cars/built-trees.txt holds one line per car: its
// name, its object count and a digest of the tree's dump. Set STUNT_CAR_TREE_DUMP to a folder
// to have the test write each car's dump there (CAR.txt), to compare two versions line by line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneLoader.h"
#include "platform/core/Template.h"
#include "support/TreeDump.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

/// FNV-1a, 64 bits, as sixteen hex digits.
std::string Digest(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

struct KnownTree {
  int objects = 0;
  std::string digest;
};

std::map<std::string, KnownTree> KnownTrees() {
  std::map<std::string, KnownTree> known;
  std::ifstream in(FixtureDir("cars") + "/built-trees.txt");
  std::string name;
  KnownTree tree;
  while (in >> name >> tree.objects >> tree.digest) known[name] = tree;
  return known;
}

class CarTreeTest : public WorldTest {
 protected:
  CarTreeTest() : WorldTest(STUNT_CONTENT_DIR) {}
};

TEST_F(CarTreeTest, EveryCarBuildsTheTreeItAlwaysHas) {
  const std::map<std::string, KnownTree> known = KnownTrees();
  ASSERT_EQ(known.size(), 30u);
  const char* dumpFolder = std::getenv("STUNT_CAR_TREE_DUMP");
  for (const auto& [name, tree] : known) {
    SCOPED_TRACE(name);
    const platform::Template* tmpl = platform::Assets<platform::Template>::Find(name);
    ASSERT_NE(tmpl, nullptr);
    // The loader's own output, before anything runs on it.
    platform::SceneLoader loader(*world, tmpl->file());
    std::vector<std::unique_ptr<platform::GameObject>> built;
    ASSERT_TRUE(loader.BuildOne(tmpl->root(), built));
    ASSERT_EQ(loader.roots().size(), 1u);
    std::string dump;
    int objects = 0;
    DumpTree(*loader.roots().front(), dump, objects);
    if (dumpFolder) std::ofstream(std::filesystem::path(dumpFolder) / (name + ".txt")) << dump;
    EXPECT_EQ(objects, tree.objects);
    EXPECT_EQ(Digest(dump), tree.digest);
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace stunt::test
