// SelectionTest: a world on the selection fixture content (tests/fixtures/selection: a four-car
// showroom and a 60-button level grid) with the scene-surviving ad object over the simulated
// network (instant loads, online, a 1 GB device so interstitials are asked for but never
// cover the screen), an audio recorder and a fresh process before and after.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "ads/maxAppOpen.h"
#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/fx/AudioRecorder.h"
#include "platform/fx/AudioSystem.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedBidder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/InstantAds.h"
#include "support/WorldTest.h"

namespace stunt::test {

class SelectionTest : public WorldTest {
 protected:
  SelectionTest() : WorldTest(FixtureDir("selection")) {
    platform::ProcessStatics::ResetAll();
    services->device.SetSystemMemoryMB(1024);
    recorder = std::make_shared<platform::AudioRecorder>();
    world->System<platform::AudioSystem>().SetBackend(recorder);
    const InstantAds ads = MakeInstantAds(*world);
    max = ads.max;
    caller = ads.caller;
    Frames(3);
  }
  ~SelectionTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  platform::SimulatedAdNetwork& Sim() const {
    return world->System<platform::AdSdks>().simulated();
  }

  /// A process that has been through the splash, with `configure` applied to its record.
  void LiveSave(const std::function<void(SaveData&)>& configure = {}) {
    SaveData::Instance = std::make_unique<SaveData>();
    GameManager::Instance().Initialized = true;
    if (configure) configure(*SaveData::Instance);
  }

  /// Loads a scene and runs its first frame; returns its controller `T` on the object `root`.
  template <class T>
  T& Open(const std::string& scene, const std::string& root) {
    world->LoadScene(scene);
    Frames(1);
    platform::GameObject* go = world->FindByPath("/" + root);
    EXPECT_NE(go, nullptr) << scene << " did not load";
    return *go->GetComponent<T>();
  }

  /// Asks for a video with `request`, watches it to the end and lets the screen settle (the
  /// redraw comes 0.5 s after the reward).
  void WatchVideo(const std::function<void()>& request) {
    request();
    Frames(1);
    ASSERT_TRUE(Sim().showing()) << "no video on screen";
    ASSERT_TRUE(Sim().Complete());
    Seconds(0.6);
    ASSERT_FALSE(Sim().showing());
  }

  GameManager& gm() { return GameManager::Instance(); }
  SaveData& save() { return *SaveData::Instance; }
  platform::PreferenceStore& prefs() { return services->preferences; }

  platform::GameObject* Object(const std::string& path) const { return world->FindByPath(path); }
  /// Active in the hierarchy; false for an object that is gone.
  bool Shown(const std::string& path) const {
    platform::GameObject* o = world->FindByPath(path);
    return o && o->activeInHierarchy();
  }
  std::string TextAt(const std::string& path) const {
    platform::GameObject* o = world->FindByPath(path);
    platform::Text* t = o ? o->GetComponent<platform::Text>() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
  }
  float FillAt(const std::string& path) const {
    platform::GameObject* o = world->FindByPath(path);
    platform::Image* i = o ? o->GetComponent<platform::Image>() : nullptr;
    return i ? i->fillAmount() : -1;
  }
  /// Takes clicks: interactable, active, and no group forbids it.
  bool Clickable(const std::string& path) const {
    platform::GameObject* o = world->FindByPath(path);
    platform::Button* b = o ? o->GetComponent<platform::Button>() : nullptr;
    return b && b->IsInteractable();
  }
  /// Clicks a button as the pointer would; false when it does not take the click.
  bool Click(const std::string& path) const {
    platform::GameObject* o = world->FindByPath(path);
    platform::Button* b = o ? o->GetComponent<platform::Button>() : nullptr;
    return b && b->Click();
  }

  std::shared_ptr<platform::AudioRecorder> recorder;
  MaxAdsManager* max = nullptr;
  MaxCallerManager* caller = nullptr;
};

}  // namespace stunt::test
