// VEX_StoreManager: the item store. Lists items priced in coins on their buttons, keeps the
// balance on screen, and takes an item's price when it is bought; a balance equal to the price
// is enough. Opening and closing the store are logged as events; closing it, by its close
// button or the back key, puts time and sound back as the game had them.
#pragma once

#include <vector>

#include "persistence/BalanceLabel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "rewards/VirtualItem.h"

class VEX_StoreManager : public platform::Component {
  STUNT_COMPONENT(VEX_StoreManager, platform::Component)

 public:
  /// The store that is open now, if any (the screens leave the back key to it).
  static inline platform::Ref<VEX_StoreManager> Open;

  static void Describe(platform::TypeBuilder<VEX_StoreManager>& t);
  void Reflect(platform::FieldVisitor& v) override;

  void OnEnable() override;
  void OnDisable() override;
  /// InitializeStore.
  void OnStart() override;
  /// UpdateCoins, and the back key closes the store.
  void OnAfterFrame() override;

  /// Buys item `index` when the coins cover its price; otherwise nothing happens.
  void PurchaseVirtualItem(int index);
  /// Whether the balance is at least `price`.
  bool CoinsCheck(int price) const;
  /// The balance into `Coins`.
  void UpdateCoins();
  /// Each item's name, price and icon onto its button.
  void InitializeStore();
  /// Time scale 1, sound back on unless the player switched it off, the store hidden.
  void CloseStore();

  /// The balance.
  platform::Ref<platform::Text> Coins;
  std::vector<VirtualItem> VirtualItems;
  /// Held; not written.
  platform::Ref<platform::Text> CoinsText;

 private:
  BalanceLabel balance_;
};
