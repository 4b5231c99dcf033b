// GameState: the run state of the endless mode, held by GameManager.
#pragma once

#include "platform/core/Reflection.h"

enum class GameState { PAUSED = 0, PLAYING = 1, END = 2 };
const platform::EnumInfo& DescribeEnum(GameState*);
