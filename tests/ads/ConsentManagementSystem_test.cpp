// The launch's consent system: the ball match's one-time flag is cleared at every start, and
// the consent-form flow runs once, its errors logged.
#include "ads/ConsentManagementSystem.h"

#include <gtest/gtest.h>

#include "AdsTest.h"
#include "platform/sdk/SimulatedConsentForm.h"

namespace stunt::test {
namespace {

class ConsentManagementSystemTest : public AdsTest {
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
    ASSERT_TRUE(Sim().Command(c.control));
    Make();
    EXPECT_EQ(Sim().simulatedConsentForm().updateCount(), 1);
    EXPECT_EQ(log.Contains("consentofadmobmain"), c.dismissed);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

}  // namespace
}  // namespace stunt::test
