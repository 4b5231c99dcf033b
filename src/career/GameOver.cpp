// GameOver: the fields a scene sets.
#include "career/GameOver.h"

void GameOver::Reflect(platform::FieldVisitor& v) {
  v("Icon", Icon);
  v("Reason", Reason);
}
