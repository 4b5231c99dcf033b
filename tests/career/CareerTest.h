// CareerTest: a world on the career fixture content (tests/fixtures/career) with a live save
// record, an audio recorder, a recording ad layer, and a fresh process before and after.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "career/LevelAds.h"
#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/core/ProcessStatics.h"
#include "platform/fx/AudioRecorder.h"
#include "platform/fx/AudioSystem.h"
#include "support/WorldTest.h"

namespace stunt::test {

/// The ad requests a level made, in order.
class RecordingAds : public LevelAds {
 public:
  void ShowInterstitial() override { calls.push_back("interstitial"); }
  void ShowLargeBanner() override { calls.push_back("show banner"); }
  void HideLargeBanner() override { calls.push_back("hide banner"); }
  void SetShowingAd() override { calls.push_back("showing"); }
  std::vector<std::string> calls;
};

class CareerTest : public WorldTest {
 protected:
  explicit CareerTest(const std::string& content = FixtureDir("career")) : WorldTest(content) {
    platform::ProcessStatics::ResetAll();
    // A process that has been through the splash: the record is live and loaded.
    SaveData::Instance = std::make_unique<SaveData>();
    GameManager::Instance().Initialized = true;
    recorder = std::make_shared<platform::AudioRecorder>();
    world->System<platform::AudioSystem>().SetBackend(recorder);
    ads = std::make_shared<RecordingAds>();
    LevelAds::Install(ads);
  }
  ~CareerTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  GameManager& gm() { return GameManager::Instance(); }
  SaveData& save() { return *SaveData::Instance; }

  platform::GameObject* Object(const std::string& path) const { return world->FindByPath(path); }
  /// Active in the hierarchy; false for an object that is gone.
  bool Shown(const std::string& path) const {
    platform::GameObject* o = world->FindByPath(path);
    return o && o->activeInHierarchy();
  }

  std::shared_ptr<platform::AudioRecorder> recorder;
  std::shared_ptr<RecordingAds> ads;
};

}  // namespace stunt::test
