// Games: the fields a scene sets.
#include "menus/Games.h"

void Games::Reflect(platform::FieldVisitor& v) {
  v("Name", Name);
  v("Icon", Icon);
  v("BundleID", BundleID);
  v("AppID", AppID);
}
