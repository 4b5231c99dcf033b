// The test components of the ad tests, registered once for this program.
#include "AdsTest.h"

namespace stunt::test {
STUNT_REGISTER_COMPONENT(RewardScreen, "RewardScreen")
STUNT_REGISTER_COMPONENT(ModeUnlockScreen, "ModeUnlockScreen")
}  // namespace stunt::test
