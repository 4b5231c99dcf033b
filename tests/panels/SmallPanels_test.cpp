// The exit panel's delayed close, the UI manager's menu panel and the panel switch.
#include <gtest/gtest.h>

#include "panels/ExitPanel.h"
#include "panels/PanelSwitch.h"
#include "panels/UIManager.h"
#include "platform/core/GameObject.h"
#include "support/WorldTest.h"

namespace {

// Checks three small panels by whether their objects are active after a button method is called by
// name or a component is disabled. The delayed close is timed in frames, at 60 a second.
class SmallPanelsTest : public stunt::test::WorldTest {};

TEST_F(SmallPanelsTest, TheExitPanelClosesThreeTenthsOfASecondAfterItsButton) {
  platform::GameObject* dialog = world->CreateObject("ExitDialogue");
  auto* exit = dialog->AddComponent<ExitPanel>();
  ASSERT_TRUE(exit->Call("OnClose"));
  // 0.3 s is 18 frames, so the dialog is still open after 17 and closed after 19.
  Frames(17);
  EXPECT_TRUE(dialog->activeSelf());
  Frames(2);
  EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(SmallPanelsTest, SwitchingTheUiManagerOffHidesItsMenuPanel) {
  platform::GameObject* menu = world->CreateObject("PanelMenu1");
  auto* manager = world->CreateObject("UIManager")->AddComponent<UIManager>();
  manager->panelMenu1 = menu;
  Frames(1);
  EXPECT_TRUE(menu->activeSelf());
  manager->SetEnabled(false);
  EXPECT_FALSE(menu->activeSelf());
}

TEST_F(SmallPanelsTest, APanelSwitchOpensItsHiddenPanel) {
  platform::GameObject* panel = world->CreateObject("Settings");
  auto* sw = panel->AddComponent<PanelSwitch>();
  // The switch sits on the very panel it opens, so Show must work while its own object is
  // inactive.
  panel->SetActive(false);
  ASSERT_TRUE(sw->Call("Show"));
  EXPECT_TRUE(panel->activeSelf());
  ASSERT_TRUE(sw->Call("Hide"));
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
