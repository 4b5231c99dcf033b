// Starting the SDKs behind the consent question: the AdMob start-up component waits for the
// answer and starts AdMob personalised only with "ConsentValue" 2; the platform selector
// switches on the Android attribution object, which starts attribution once per run.
#include <gtest/gtest.h>

#include "AdMobTest.h"
#include "ads/AdjustPlatformSelector.h"
#include "ads/AttributionStart.h"
#include "ads/admobinitialize.h"
#include "platform/sdk/SimulatedAttribution.h"

namespace stunt::test {
namespace {

class AdSdkStartTest : public AdMobTest {
 protected:
  platform::SimulatedAttribution& Attribution() const { return Sim().simulatedAttribution(); }
  /// The attribution objects as the opening scene has them, both off.
  AdjustPlatformSelector* MakeSelector() {
    platform::GameObject* root = world->CreateObject("AdjustPlatformSelector");
    platform::GameObject* android = world->CreateObject("AdjustAndroid", &root->transform());
    platform::GameObject* ios = world->CreateObject("AdjustIOS", &root->transform());
    for (platform::GameObject* go : {android, ios}) {
      go->SetActive(false);
      go->AddComponent<AttributionStart>();
    }
    auto* selector = root->AddComponent<AdjustPlatformSelector>();
    selector->adjustAndroid = android;
    selector->adjustIOS = ios;
    selector->OnCreate();  // as the scene's fields are there when it is created
    return selector;
  }
};

TEST_F(AdSdkStartTest, AdMobStartsOnceTheQuestionIsAnsweredWithTheKeptChoice) {
  for (const int value : {2, 1, 0}) {
    SCOPED_TRACE(value);
    Restart();
    platform::ProcessStatics::ResetAll();  // a fresh process: the question is not answered yet
    services->preferences.DeleteAll();
    services->preferences.SetInt("ConsentValue", value);
    platform::GameObject* go = world->CreateObject("Ads");
    admob = go->AddComponent<AdMobManager>();
    go->AddComponent<admobinitialize>();
    Frames(3);
    EXPECT_FALSE(log.Contains("InitializationCalling")) << "nothing before the answer";
    EXPECT_FALSE(Sim().simulatedMobileAds().initialized());
    ConsentGate::Open();
    Frames(3);
    EXPECT_TRUE(admob->isInitialized);
    EXPECT_EQ(admob->consent, value == 2);
    EXPECT_EQ(Npa("interstitial"), value == 2 ? "0" : "1");
  }
}

TEST_F(AdSdkStartTest, TheAndroidObjectStartsAttributionOnceAfterTheAnswer) {
  platform::ProcessStatics::ResetAll();  // a fresh process: the question is not answered yet
  AdjustPlatformSelector* selector = MakeSelector();
  EXPECT_TRUE(selector->adjustAndroid->activeSelf());
  EXPECT_FALSE(selector->adjustIOS->activeSelf());
  Frames(2);
  EXPECT_FALSE(Attribution().IsStarted()) << "nothing before the answer";
  ConsentGate::Open();
  Frames(2);
  ASSERT_TRUE(Attribution().IsStarted());
  EXPECT_EQ(Attribution().config().appToken, services->buildSettings.Text("attribution.sdkKey"));
  EXPECT_EQ(Attribution().config().environment, platform::AttributionEnvironment::Sandbox);
  selector->adjustIOS->SetActive(true);  // a second object asks again
  Frames(1);
  EXPECT_EQ(log.Count("Attribution started"), 1);
}

}  // namespace
}  // namespace stunt::test
