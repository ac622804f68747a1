#pragma once

// A header of a library that does not name the start-up library (see tests/CMakeLists.txt).
#include "state/game_data.h"
#include "startup/map_io_manager.h"
