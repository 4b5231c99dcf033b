// LevelAds: the installed implementation and the silent default.
#include "career/LevelAds.h"

#include "platform/core/ProcessStatics.h"

namespace {
// Keeps one process-wide implementation pointer and answers with a shared do-nothing object while
// that pointer is null, so level code can call Current() without a null test.
std::shared_ptr<LevelAds>& Installed() {
  static std::shared_ptr<LevelAds> installed;
  return installed;
}
LevelAds& Silent() {
  static LevelAds silent;
  return silent;
}
// The constant exists for its initializer, which registers the reset to null.
const bool g_levelAdsRegistered =
    platform::ProcessStatics::Register("LevelAds", [] { Installed().reset(); });
}  // namespace

LevelAds& LevelAds::Current() {
  LevelAds* ads = Installed().get();
  return ads ? *ads : Silent();
}

void LevelAds::Install(std::shared_ptr<LevelAds> ads) {
  Installed() = std::move(ads);
}
