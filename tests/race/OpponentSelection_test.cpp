// The opponent card: the first computer-driven racer's name and a drawn avatar.
#include <gtest/gtest.h>

#include "RaceTest.h"
#include "platform/vehicle/AiRacer.h"
#include "platform/vehicle/CarController.h"
#include "race/OpponentSelection.h"

namespace stunt::test {
namespace {

// Checks that the card finds the first computer-driven racer and shows its name with one of three
// avatars shortly after the start. Card() wires a panel with an image, a text and the sprites to
// draw from. The component added to each racer, a CarController or an AiRacer, decides which side
// of the card it can fill.
class OpponentSelectionTest : public RaceTest {
 protected:
  OpponentSelection* Card() {
    platform::GameObject* card = world->CreateObject("OpponentPanel");
    auto* c = card->AddComponent<OpponentSelection>();
    c->opponentAvatarUi =
        world->CreateObject("Avatar", &card->transform())->AddComponent<platform::Image>();
    c->opponentNameUi =
        world->CreateObject("Name", &card->transform())->AddComponent<platform::Text>();
    c->playerAvaters = {platform::SpriteRef("menu/coin"), platform::SpriteRef("menu/star"),
                        platform::SpriteRef("menu/gift")};
    return c;
  }
};

TEST_F(OpponentSelectionTest, ShowsTheFirstComputerRacersDrawnNameATenthAfterTheStart) {
  // The player is created first and two computer racers follow, so the card must skip the player
  // and then choose by order.
  VehicleStats* you = Racer("You");
  you->gameObject().AddComponent<platform::CarController>();
  VehicleStats* first = Racer("Rival");
  first->gameObject().AddComponent<platform::AiRacer>();
  // Set before the first frame, because the name is drawn when play starts.
  first->randomizeRacerName = true;
  VehicleStats* second = Racer("Other");
  second->gameObject().AddComponent<platform::AiRacer>();
  OpponentSelection* card = Card();
  // One frame is about 0.017 s, short of the tenth; the next 0.12 s bring the clock to about 0.137
  // s, past it.
  Frames(1);
  EXPECT_EQ(card->opponentNameUi->text(), "");
  Seconds(0.12);
  EXPECT_EQ(card->player.Get(), you->GetComponent<platform::CarController>());
  EXPECT_EQ(card->opponent.Get(), first->GetComponent<platform::AiRacer>());
  EXPECT_NE(first->racerName(), "Rival") << "drawn from the list";
  EXPECT_EQ(card->opponentNameUi->text(), first->racerName());
  const std::string avatar = card->opponentAvatarUi->sprite.name();
  EXPECT_TRUE(avatar == "menu/coin" || avatar == "menu/star" || avatar == "menu/gift") << avatar;
}

TEST_F(OpponentSelectionTest, WithoutAComputerRacerTheCardIsLeftAndTheFaultLogged) {
  Racer("You")->gameObject().AddComponent<platform::CarController>();
  OpponentSelection* card = Card();
  // Twice the delay, so the search has run and failed by now.
  Seconds(0.2);
  EXPECT_EQ(card->opponentNameUi->text(), "");
  EXPECT_TRUE(log.Contains("no computer-driven racer"));
}

}  // namespace
}  // namespace stunt::test
