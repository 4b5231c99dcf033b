// The news panel: hidden it is see-through and lets clicks pass; shown it fades in while its
// body rises from below the screen, then its content fades in, and 3 s later the close button
// pops in from three times its size. Only the first panel of a run is kept.
#include <gtest/gtest.h>

#include "panels/NewsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/WorldTest.h"

namespace {

// Builds a canvas with a menu button under the news panel. Both are centred, so a click in the
// middle tells which of them takes the pointer.
class NewsPanelTest : public stunt::test::WorldTest {
 protected:
  NewsPanelTest() {
    platform::ProcessStatics::ResetAll();
    canvas = world->CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    // A button of the menu underneath the panel.
    menuButton = Rect("Play", canvas, {0, 0}, {300, 100});
    // The image gives the button an area that the pointer can hit. Without it, the click-through
    // checks would have nothing to find.
    menuButton->AddComponent<platform::Image>();
    menuButton->AddComponent<platform::Button>();
    news = MakePanel("NewsPanel");
  }
  ~NewsPanelTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  platform::GameObject* Rect(const char* name, platform::GameObject* parent, platform::Vector2 pos,
                             platform::Vector2 size) {
    platform::GameObject* go = world->CreateObject(name, &parent->transform());
    auto* rect = go->AddComponent<platform::RectTransform>();
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    return go;
  }
  NewsPanel* MakePanel(const char* name) {
    platform::GameObject* root = Rect(name, canvas, {0, 0}, {1280, 720});
    // Kept inactive while it is put together, so the panel wakes up only at the end, with all of
    // its references already set.
    root->SetActive(false);
    auto* group = root->AddComponent<platform::CanvasGroup>();
    root->AddComponent<platform::Image>();  // the shade that catches the pointer when shown
    platform::GameObject* body = Rect("Body", root, {0, 0}, {600, 400});
    platform::GameObject* content = Rect("Content", body, {0, 0}, {600, 400});
    auto* contentGroup = content->AddComponent<platform::CanvasGroup>();
    platform::GameObject* close = Rect("Close", body, {280, 180}, {64, 64});
    auto* panel = root->AddComponent<NewsPanel>();
    panel->canvasGroup = group;
    panel->panel = body->GetComponent<platform::RectTransform>();
    panel->contentCanvasGroup = contentGroup;
    panel->closeBttn = close;
    // Activation is what hides the panel and claims the single instance, as the first test finds
    // both done without running a frame.
    root->SetActive(true);
    return panel;
  }
  platform::CanvasGroup& Group() { return *news->canvasGroup; }
  platform::CanvasGroup& Content() { return *news->contentCanvasGroup; }
  float CloseScale() { return news->closeBttn->transform().localScale().x; }
  platform::Vector2 BodyOnScreen() { return news->panel->screenPosition(); }
  platform::Selectable* HitAtCentre() {
    // The middle of a 1280 by 720 screen. The result is null when whatever lies on top is not a
    // selectable, as with the panel's plain image.
    return world->System<platform::UiSystem>().HitTest({640, 360});
  }

  platform::GameObject* canvas = nullptr;
  platform::GameObject* menuButton = nullptr;
  NewsPanel* news = nullptr;
};

TEST_F(NewsPanelTest, ACreatedPanelIsHiddenAndLetsClicksThrough) {
  EXPECT_EQ(NewsPanel::instance.Get(), news);
  EXPECT_EQ(Group().alpha, 0.0f);
  EXPECT_FALSE(Group().interactable);
  EXPECT_FALSE(Group().blocksRaycasts);
  EXPECT_EQ(Content().alpha, 0.0f);
  EXPECT_EQ(HitAtCentre(), menuButton->GetComponent<platform::Button>());
}

TEST_F(NewsPanelTest, ASecondPanelRemovesItself) {
  NewsPanel* second = MakePanel("SecondNews");
  // The Ref empties itself when the object is destroyed, so the test never has to touch the raw
  // pointer again. The frame after it gives the removal time to happen.
  platform::Ref<platform::GameObject> secondObject = &second->gameObject();
  Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(NewsPanel::instance.Get(), news);
}

TEST_F(NewsPanelTest, ShowSlidesInThenFadesTheContentThenPopsTheCloseButton) {
  news->Show();
  EXPECT_TRUE(Group().interactable);
  EXPECT_TRUE(Group().blocksRaycasts);
  EXPECT_EQ(CloseScale(), 0.0f);
  EXPECT_FLOAT_EQ(BodyOnScreen().x, 640);
  // The body is 400 high, so with its centre at -200 its top edge lies exactly on the lower edge
  // of the screen.
  EXPECT_FLOAT_EQ(BodyOnScreen().y, -200);
  EXPECT_EQ(HitAtCentre(), nullptr) << "the shown panel blocks the menu";

  Frames(15);  // 0.25 s
  EXPECT_FLOAT_EQ(Group().alpha, 1.0f);
  EXPECT_NEAR(BodyOnScreen().x, 640, 1e-3);
  EXPECT_NEAR(BodyOnScreen().y, 360, 1e-3);
  EXPECT_EQ(Content().alpha, 0.0f) << "the content waits for the panel";
  Frames(15);
  EXPECT_FLOAT_EQ(Content().alpha, 1.0f);

  // This reaches frame 205. The content was full by frame 30, and 3 s are 180 frames, so the
  // button is due at about frame 210 at the latest.
  Frames(175);  // 3 s after the content: still hidden
  EXPECT_EQ(CloseScale(), 0.0f);
  // The peak is tracked over 30 frames because the large size lasts only briefly. A limit of 2
  // leaves room for the first frame having already shrunk it from 3.
  float largest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    largest = std::max(largest, CloseScale());
  }
  EXPECT_GT(largest, 2.0f) << "it appears large and shrinks";
  EXPECT_FLOAT_EQ(CloseScale(), 1.0f);
}

TEST_F(NewsPanelTest, WithoutNewsShowDoesNothing) {
  // Cleared after the panel has woken up, so it is Show itself that has to look at the flag.
  news->newsExist = false;
  news->Show();
  Frames(30);
  EXPECT_EQ(Group().alpha, 0.0f);
  EXPECT_FALSE(Group().blocksRaycasts);
}

TEST_F(NewsPanelTest, HideStopsAnEntranceHalfWay) {
  news->Show();
  // Five frames are a third of the 15-frame slide, so the fade and the rise are both still running
  // when Hide is called.
  Frames(5);
  news->Hide();
  // Longer than the whole entrance, which ends by frame 235. A step that Hide failed to stop would
  // have shown the content or the close button by now.
  Frames(300);
  EXPECT_EQ(Group().alpha, 0.0f);
  EXPECT_EQ(Content().alpha, 0.0f);
  EXPECT_EQ(CloseScale(), 0.0f);
  EXPECT_EQ(HitAtCentre(), menuButton->GetComponent<platform::Button>());
}

}  // namespace
