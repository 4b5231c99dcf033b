// Every sound the shipped content names is a real sound file of content/sounds or
// content/music, never a generated tone, and every music source has its clip: in each scene of
// the build table and in each template, the course bodies that a level builds when a course is
// played among them. The music of each screen is there, and a level's music tracks too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "career/VEX_GameController.h"
#include "game/GameManager.h"
#include "platform/core/BuildTable.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Template.h"
#include "platform/fx/AudioSource.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

namespace fs = std::filesystem;

/// The clip names of a component's fields, nested records and arrays included.
class ClipNames final : public platform::FieldVisitor {
 public:
  // Names are appended in visiting order and duplicates are kept. Nothing clears the list, so a
  // visitor reused for a second component would still hold the first one's clips.
  std::vector<std::string> names;

  // Plain values are passed over. That includes strings: a clip name stored as ordinary text is
  // not collected, only one held by an asset reference.
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int32_t&) override {}
  void Field(std::string_view, int64_t&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, platform::Vector2&) override {}
  void Field(std::string_view, platform::Vector3&) override {}
  void Field(std::string_view, platform::Vector4&) override {}
  void Field(std::string_view, platform::Quaternion&) override {}
  void Field(std::string_view, platform::Color&) override {}
  void Enum(std::string_view, int&, const platform::EnumInfo&) override {}
  // Passing this same visitor into the record puts clips at any depth into the one list.
  void Record(std::string_view, platform::RecordField& record) override { record.Reflect(*this); }
  // Each element comes back through this visitor, so arrays of clips and arrays of records are
  // both covered. An empty array adds nothing.
  void Array(std::string_view name, platform::ArrayField& array) override {
    for (size_t i = 0; i < array.Size(); ++i) array.VisitElement(i, *this, name);
  }
  // References to other objects are not followed. CheckClips visits the components of the whole
  // world, so following them would count the same clip again.
  void Reference(std::string_view, platform::RefBase&, const platform::ComponentType*) override {}
  // Other asset kinds are skipped, and so is an unset clip, whose name is empty. A missing clip is
  // therefore no fault here; MusicSources reports it for music sources.
  void Asset(std::string_view, platform::AssetRefBase& asset) override {
    if (asset.Kind() == platform::AudioClip::kKind && !asset.name().empty()) {
      names.push_back(asset.name());
    }
  }
};

// Tries four paths, so a clip called "horn" is accepted as horn.ogg or horn.wav in either folder.
// The name must come without its extension.
bool IsSoundFile(const std::string& name) {
  const std::string content = STUNT_CONTENT_DIR;
  for (const char* folder : {"/sounds/", "/music/"}) {
    for (const char* ext : {".ogg", ".wav"}) {
      if (fs::is_regular_file(content + folder + name + ext)) return true;
    }
  }
  return false;
}

// Lists the JSON files directly inside the shipped and generated template folders, without
// descending into subfolders. A name present in both folders appears twice.
std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  for (const std::string& folder :
       {std::string(STUNT_CONTENT_DIR) + "/templates", platform::Template::generatedFolder()}) {
    // Iterating over a folder that does not exist would throw, so an unset or absent folder is
    // skipped.
    if (folder.empty() || !fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
  }
  return names;
}

class SoundContentTest : public WorldTest {
 protected:
  SoundContentTest() : WorldTest(STUNT_CONTENT_DIR) {
    platform::ProcessStatics::ResetAll();
    // Set after the reset, so that clearing the process-wide state cannot undo the choice of
    // level.
    GameManager::Instance().CurrentLevel = 1;
  }
  ~SoundContentTest() override {
    // The world belongs to the base class and would otherwise outlive this body. Releasing it
    // first means its objects are gone before the static state is reset.
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  /// Every clip named by the components of the world (inactive ones too), with where it is.
  void CheckClips(const std::string& where) {
    for (platform::Component* c : world->FindAll<platform::Component>(true)) {
      // A fresh collector for each component keeps every failure message tied to the object that
      // names the clip.
      ClipNames clips;
      c->Reflect(clips);
      for (const std::string& name : clips.names) {
        ++checked;
        EXPECT_FALSE(name.starts_with("tone:"))
            << where << " " << c->gameObject().path() << ": " << name;
        EXPECT_TRUE(IsSoundFile(name))
            << where << " " << c->gameObject().path() << ": no sound file " << name;
      }
    }
  }

  /// The music sources of the world, each checked to have its clip.
  int MusicSources(const std::string& where) {
    // Sources without a clip are counted too, so the result tells how many music sources exist,
    // not how many can play.
    int n = 0;
    for (platform::AudioSource* s : world->FindAll<platform::AudioSource>(true)) {
      if (!s->music) continue;
      ++n;
      EXPECT_TRUE(s->clip) << where << " " << s->gameObject().path() << " has no music clip";
    }
    return n;
  }

  // Adds up over all CheckClips calls of one test. GoogleTest builds a new fixture for each test,
  // so it starts again from zero.
  int checked = 0;
};

TEST_F(SoundContentTest, EveryClipOfEveryScreenIsASoundFileAndEachHasItsMusic) {
  platform::BuildTable table;
  ASSERT_TRUE(table.Load(std::string(STUNT_CONTENT_DIR) + "/build.json"));
  const std::vector<std::string> withMusic = {"MainMenu",    "PlayerSelection", "LevelSelection",
                                              "CarrerLevel", "MegaRampLevel",   "MultiPlayerLevel",
                                              "DeathRace",   "Endless Mode"};
  for (const std::string& scene : table.scenes()) {
    world->LoadScene(scene);
    Frames(1);
    CheckClips(scene);
    const bool wanted = std::find(withMusic.begin(), withMusic.end(), scene) != withMusic.end();
    // Works both ways: a listed scene without a music source fails, and so does an unlisted scene
    // that has one.
    EXPECT_EQ(MusicSources(scene) > 0, wanted) << scene;
    for (VEX_GameController* level : world->FindAll<VEX_GameController>(true)) {
      EXPECT_GE(level->BGClip.size(), 2u) << scene << ": the music control's tracks";
      for (const auto& track : level->BGClip) EXPECT_TRUE(track) << scene;
      // The loop below would pass on an empty list without checking anything, so emptiness is
      // ruled out first.
      ASSERT_FALSE(level->SFX_Elements.BGMusicLoops.empty()) << scene;
      for (const auto& loop : level->SFX_Elements.BGMusicLoops) {
        // An unset loop gives a null source, which fails the expectation instead of being
        // dereferenced.
        auto* source = loop ? loop->GetComponent<platform::AudioSource>() : nullptr;
        EXPECT_TRUE(source && source->music && source->clip) << scene << ": a music loop";
      }
    }
  }
  // Guards against a hollow pass: if scenes loaded empty or the visitor collected nothing, the
  // checks above would have nothing to fail on.
  EXPECT_GT(checked, 100);
}

TEST_F(SoundContentTest, EveryClipOfEveryTemplateIsASoundFile) {
  const std::vector<std::string> names = TemplateNames();
  ASSERT_GT(names.size(), 100u) << "the car, stunt, traffic and course templates";
  for (const std::string& name : names) {
    const platform::Template* tmpl = platform::Assets<platform::Template>::Find(name);
    ASSERT_TRUE(tmpl) << name;
    platform::GameObject* copy = world->Instantiate(*tmpl);
    ASSERT_TRUE(copy) << name;
    CheckClips(name);
    EXPECT_EQ(MusicSources(name), 0) << name << ": music belongs to the screens";
    // CheckClips and MusicSources search the whole world, so a copy left behind would be checked
    // again and blamed on the next template.
    world->Destroy(copy);
    Frames(1);
  }
  EXPECT_GT(checked, 500);
}

}  // namespace
}  // namespace stunt::test
