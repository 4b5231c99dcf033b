// The length of one fixed game frame in the tests, as the game steps it.
#pragma once

namespace stunt::test {

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace stunt::test
