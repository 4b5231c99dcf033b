// Urls: the fields a scene sets.
#include "menus/Urls.h"

void Urls::Reflect(platform::FieldVisitor& v) {
  v("Google", Google);
  v("Apple", Apple);
  v("Amazon", Amazon);
}
