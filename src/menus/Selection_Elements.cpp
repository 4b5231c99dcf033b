// Selection_Elements: the fields a scene sets.
#include "menus/Selection_Elements.h"

// Lists every member of the screen's interface under its own name, which is how a scene's objects,
// images, texts, buttons, particles and sounds reach the references. The names tie the authored
// data to the members, so renaming a string here means changing the data along with it.
void Selection_Elements::Reflect(platform::FieldVisitor& v) {
  v("LoadingScreen", LoadingScreen);
  v("PurchaseDialog", PurchaseDialog);
  v("storePanel", storePanel);
  v("Lock", Lock);
  v("SmokeParticle", SmokeParticle);
  v("Congratulation", Congratulation);
  v("GiftBox", GiftBox);
  v("UnlockCar_WatchAd", UnlockCar_WatchAd);
  v("NextBtn", NextBtn);
  v("PrevBtn", PrevBtn);
  v("FillBar", FillBar);
  v("Speed_Bar", Speed_Bar);
  v("Handling_Bar", Handling_Bar);
  v("Acceleration_Bar", Acceleration_Bar);
  v("InfoText", InfoText);
  v("TotalAmount", TotalAmount);
  v("WatchVideoCount", WatchVideoCount);
  v("RewardCounter", RewardCounter);
  v("CongratulationText", CongratulationText);
  v("PlayBtn", PlayBtn);
  v("BuyButton", BuyButton);
  v("TryButton", TryButton);
  v("PurchaseButtonWithCoins", PurchaseButtonWithCoins);
  v("UnlockParticle", UnlockParticle);
  v("audio", audio);
  v("partypopper", partypopper);
}
