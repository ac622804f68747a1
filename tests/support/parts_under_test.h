#pragma once

#include "game/part_list.h"

namespace veltrane::testing {

// The parts of the library a test executable tests, with those of the libraries below it: the
// list the game's own assembly starts from, so a fixture shared by several executables (the
// construction fixture under the windows' tests) holds every part its code may read. Each test
// executable defines it once, in its folder's parts_under_test.cpp.
game::PartList PartsUnderTest();

}  // namespace veltrane::testing
