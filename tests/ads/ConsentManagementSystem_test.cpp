// The launch's consent system: the ball match's one-time flag is cleared at every start, and
// the consent-form flow runs once, its errors logged.
#include "ads/ConsentManagementSystem.h"

#include <gtest/gtest.h>

#include "AdMobTest.h"
#include "platform/sdk/SimulatedConsentForm.h"

namespace stunt::test {
namespace {

// Runs the consent component against the simulated form, network and preferences. Each test sets
// these up first, because Make creates the component and steps two frames, by which time its
// start-up work has been done. The form's answer travels through the "ConsentValue" preference and
// the AdMob manager to the request that is finally sent. Restart replaces the world and clears the
// log but keeps the services, so stored preferences carry over from one case to the next unless a
// test deletes them.
class ConsentManagementSystemTest : public AdMobTest {
 protected:
  ConsentManagementSystem* Make() {
    auto* system = Screen<ConsentManagementSystem>("ConsentManagementSystem");
    Frames(2);
    return system;
  }
};

TEST_F(ConsentManagementSystemTest, EveryStartClearsTheBallMatchFlagAndSurvivesTheScenes) {
  for (const int before : {1, 0, 7}) {
    SCOPED_TRACE(before);
    Restart();
    services->preferences.SetInt("BallDemoPopUp", before);
    ConsentManagementSystem* system = Make();
    // The default of -1 tells a flag written as 0 from one that is missing.
    EXPECT_EQ(services->preferences.GetInt("BallDemoPopUp", -1), 0);
    ASSERT_TRUE(world->LoadScene("Second"));
    Frames(1);
    EXPECT_EQ(world->FindFirst<ConsentManagementSystem>(), system);
  }
}

TEST_F(ConsentManagementSystemTest, TheFormIsAskedForOnceAndItsErrorsAreLogged) {
  struct Case {
    const char* what;
    const char* control;
    bool dismissed;  // the flow reached the form and it was dismissed
    const char* logged;
  };
  const Case cases[] = {
      {"no form required", "consent-form not-required", true, "consentofadmobmain"},
      {"the update fails", "fail-consent 1", false, "Consent information update failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // The command must come before Make, since the consent request goes out during the frames Make
    // steps.
    ASSERT_TRUE(Sim().Command(c.control));
    Make();
    EXPECT_EQ(Sim().simulatedConsentForm().updateCount(), 1);
    EXPECT_EQ(log.Contains("consentofadmobmain"), c.dismissed);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST_F(ConsentManagementSystemTest, TheFormsAnswerDecidesPersonalisedAdsAndIsKeptAcrossStarts) {
  struct Case {
    const char* what;
    const char* answer;  // a control line, or "" for closing the form without an answer
    int consentValue;
    bool personalised;
  };
  const Case cases[] = {
      {"accepted", "consent-form accept", 2, true},
      {"refused", "consent-form refuse", 1, false},
      {"closed", "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // Preferences outlive Restart: the 1 stored by the refused case would otherwise let the closed
    // case pass without anything being written.
    services->preferences.DeleteAll();
    Sim().simulatedConsentForm().SetInEea(true);
    // The manager exists before the form is answered, so the later check on consent covers a
    // change while it runs, not a value read at its creation.
    MakeAdMob(true, false);
    Make();
    ASSERT_TRUE(Sim().showing());
    EXPECT_TRUE(Sim().screenAd().consentForm);
    ASSERT_TRUE(*c.answer ? Sim().Command(c.answer) : Sim().Close());
    Frames(2);
    EXPECT_TRUE(log.Contains("consentofadmobmain"));
    EXPECT_EQ(services->preferences.GetInt("ConsentValue"), c.consentValue);
    EXPECT_EQ(admob->consent, c.personalised) << "the running manager follows the answer";
    admob->ShowBannerAd({320, 50}, platform::BannerPosition::TopCenter);
    EXPECT_EQ(Npa("banner"), c.personalised ? "0" : "1");

    // The next start: the SDK keeps the answer, no form, and the value stays.
    Restart();
    // Set again for the new world, so that a missing form is due to the kept answer and not to the
    // region.
    Sim().simulatedConsentForm().SetInEea(true);
    Make();
    EXPECT_FALSE(Sim().showing());
    EXPECT_EQ(Sim().simulatedConsentForm().formsShown(), 0);
    EXPECT_EQ(services->preferences.GetInt("ConsentValue"), c.consentValue);
  }
}

TEST_F(ConsentManagementSystemTest, WithoutTheInternetNoFormAndNoAnswerIsKept) {
  services->device.SetReachability(platform::InternetReachability::NotReachable);
  // In this region an unanswered form would be due, which leaves the lost connection as the reason
  // that none appears.
  Sim().simulatedConsentForm().SetInEea(true);
  Make();
  EXPECT_FALSE(Sim().showing());
  EXPECT_TRUE(log.Contains("Consent information update failed: No internet connection"));
  EXPECT_FALSE(log.Contains("consentofadmobmain"));
  EXPECT_EQ(services->preferences.GetInt("ConsentValue", -1), -1) << "nothing written";
}

}  // namespace
}  // namespace stunt::test
