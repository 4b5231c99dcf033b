// The stand-ins of StuntTest, registered once for the course test program.
#include "StuntTest.h"

namespace stunt::test {

STUNT_REGISTER_COMPONENT(FakeRun, "StuntTestRun")
STUNT_REGISTER_COMPONENT(FakeDriver, "StuntTestDriver")
STUNT_REGISTER_COMPONENT(FakeCamera, "StuntTestCamera")
STUNT_REGISTER_COMPONENT(FakeTraffic, "StuntTestTraffic")
STUNT_REGISTER_COMPONENT(FakeRecycler, "StuntTestRecycler")

}  // namespace stunt::test
