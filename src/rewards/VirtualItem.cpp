// VirtualItem: the fields a scene sets.
#include "rewards/VirtualItem.h"

void VirtualItem::Reflect(platform::FieldVisitor& v) {
  v("Name", Name);
  v("ItemKey", ItemKey);
  v("Price", Price);
  v("AmountToGive", AmountToGive);
  v("Icon", Icon);
  v("ItemButton", ItemButton);
}
