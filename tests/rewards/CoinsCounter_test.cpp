// The menu coin counter: it starts a second after the grant, counts in 30 equal steps with the
// rest at the end (an amount below 30 shows 0 until the end), and ends on the whole balance.
#include <gtest/gtest.h>

#include <string>

#include "persistence/GameStartup.h"
#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsCounter.h"
#include "support/WorldTest.h"

namespace {

class CoinsCounterTest : public stunt::test::WorldTest {
 protected:
  CoinsCounterTest() {
    platform::ProcessStatics::ResetAll();
    GameStartup::InitializeGame();
    label = world->CreateObject("Label")->AddComponent<platform::Text>();
    counter = world->CreateObject("Counter")->AddComponent<CoinsCounter>();
    counter->rewradMoneyText = {label};
    counter->rate = 0.1f;
    label->SetText("start");
    Frames(1);
  }
  ~CoinsCounterTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  platform::Text* label = nullptr;
  CoinsCounter* counter = nullptr;
};

TEST_F(CoinsCounterTest, BecomesTheInstanceOnItsFirstFrame) {
  EXPECT_EQ(CoinsCounter::instance.Get(), counter);
}

TEST_F(CoinsCounterTest, CountsInThirtyStepsAndEndsOnTheBalance) {
  struct Case {
    int amount;
    const char* afterFirstStep;
  };
  const Case cases[] = {{20, "0"}, {95, "3"}, {1000, "33"}};
  for (const Case& c : cases) {
    SaveData::Instance->Coins = 4000 + c.amount;
    counter->StartCounting(c.amount);
    Seconds(0.9);
    EXPECT_NE(label->text(), c.afterFirstStep) << "nothing counts in the first second";
    Seconds(0.15);
    EXPECT_EQ(label->text(), c.afterFirstStep) << c.amount;
    Seconds(CoinsCounter::kSteps * 0.1 + 0.2);
    EXPECT_EQ(label->text(), std::to_string(4000 + c.amount)) << c.amount;
    EXPECT_TRUE(counter->addCointList.empty());
    label->SetText("start");
  }
}

}  // namespace
