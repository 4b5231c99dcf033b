// VEX_StoreManager: the item buttons, buying, the balance and closing.
#include "rewards/VEX_StoreManager.h"

#include <string>

#include "ads/LogEvents.h"
#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"

// Fills the store's item buttons from a list set in the scene and charges the save record's coins
// for what is bought. Starting the component writes name, price and icon onto the buttons; after
// that each frame refreshes the balance label and polls for the back key, which ends in the same
// CloseStore that is exposed by name. A purchase passes index, price and balance checks before
// coins are deducted, progress is saved and the item is handed over. The static Open points at the
// enabled store and is shared with code outside this class.
STUNT_REGISTER_COMPONENT(VEX_StoreManager, "VEX_StoreManager")

namespace {
// Open is a class static and belongs to no single store, so this registers a lambda that sets it
// back to null.
const bool g_vexStoreManagerRegistered = platform::ProcessStatics::Register(
    "VEX_StoreManager", [] { VEX_StoreManager::Open = nullptr; });

template <typename T>
T* ChildComponent(const platform::GameObject& parent, std::string_view name) {
  // A missing child gives null, so callers test one pointer whether the child or its component is
  // absent.
  platform::Transform* child = parent.transform().Find(name);
  return child ? child->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void VEX_StoreManager::Describe(platform::TypeBuilder<VEX_StoreManager>& t) {
  (void)g_vexStoreManagerRegistered;
  t.Method("PurchaseVirtualItem", &VEX_StoreManager::PurchaseVirtualItem)
      .Method("UpdateCoins", &VEX_StoreManager::UpdateCoins)
      .Method("InitializeStore", &VEX_StoreManager::InitializeStore)
      .Method("CloseStore", &VEX_StoreManager::CloseStore);
}

void VEX_StoreManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("Coins", Coins);
  v("VirtualItems", VirtualItems);
  v("CoinsText", CoinsText);
}

void VEX_StoreManager::OnEnable() {
  Open = this;
  LogEvents::Instance().Event("store_opened", "store_opened", "started");
}

void VEX_StoreManager::OnDisable() {
  // Another store may have taken Open since this one was enabled. If A opens, then B, disabling A
  // must leave Open at B.
  if (Open.Get() == this) Open = nullptr;
  LogEvents::Instance().Event("store_closed", "store_closed", "completed");
}

void VEX_StoreManager::OnStart() {
  InitializeStore();
}

void VEX_StoreManager::OnAfterFrame() {
  UpdateCoins();
  if (world().services().application.BackKeyPressed() ||
      world().input().GetKeyDown(platform::Key::Escape)) {
    CloseStore();
  }
}

void VEX_StoreManager::InitializeStore() {
  for (size_t i = 0; i < VirtualItems.size(); ++i) {
    const VirtualItem& item = VirtualItems[i];
    const platform::Button* button = item.ItemButton.Get();
    if (!button) {
      platform::Log::Error("VEX_StoreManager: item ", i, " (", item.Name, ") has no button");
      // Only this item is skipped; the ones after it are still set up.
      continue;
    }
    const platform::GameObject& object = button->gameObject();
    platform::Text* name = ChildComponent<platform::Text>(object, "Name");
    platform::Text* price = ChildComponent<platform::Text>(object, "Price");
    platform::Image* icon = ChildComponent<platform::Image>(object, "Icon");
    if (!name || !price || !icon) {
      platform::Log::Error("VEX_StoreManager: the button of item ", i, " (", item.Name,
                           ") lacks a \"Name\" or \"Price\" text or an \"Icon\" image");
    }
    // Each part is checked on its own, so a button without an icon still gets its name and price.
    if (name) name->SetText(item.Name);
    if (price) price->SetText(std::to_string(item.Price));
    if (icon) icon->sprite = item.Icon;
  }
}

void VEX_StoreManager::UpdateCoins() {
  balance_.Show(Coins.Get());
}

// A missing save record counts as too few coins. A true result therefore also means Instance can
// be dereferenced, which PurchaseVirtualItem relies on.
bool VEX_StoreManager::CoinsCheck(int price) const {
  return SaveData::Instance && SaveData::Instance->Coins >= price;
}

void VEX_StoreManager::PurchaseVirtualItem(int index) {
  // With three items only 0 to 2 pass, and an empty list refuses every index. The test must come
  // before the cast to size_t, where a negative index would turn into a huge one.
  if (index < 0 || index >= static_cast<int>(VirtualItems.size())) {
    platform::Log::Error("VEX_StoreManager: there is no item ", index);
    return;
  }
  const VirtualItem& item = VirtualItems[static_cast<size_t>(index)];
  // A negative price would pay the player for buying.
  if (item.Price < 0) {
    platform::Log::Error("VEX_StoreManager: item ", index, " (", item.Name,
                         ") has a negative price ", item.Price);
    return;
  }
  if (!CoinsCheck(item.Price)) return;
  // The price comes off before the save, so the stored progress already holds the reduced balance.
  // With 500 coins and a price of 500 the balance becomes 0.
  SaveData::Instance->Coins -= item.Price;
  VEX_SaveLoad::SaveProgress();
  GameManager::Instance().UpdateInventory(item.ItemKey, item.AmountToGive);
}

void VEX_StoreManager::CloseStore() {
  world().time().SetTimeScale(1);
  // The player's sound setting stays as they chose it.
  platform::AudioListener::SetPause(SaveData::Instance && !SaveData::Instance->soundOn);
  gameObject().SetActive(false);
}
