/*
 * Checks how file names and index keys are reduced to a slot's base name, which base names count
 * as slots, and how file names are built from them.
 */
#include <gtest/gtest.h>

#include "state/save_slots.h"

namespace veltrane::state {
namespace {

TEST(SaveSlots, BaseNamesOfFilesAndIndexKeys) {
    struct Case {
        const char* name;
        const char* base;
    };
    // Digits after "Save" end the name, so "Save08x.png" gives "Save08" with its leading zero;
    // "Savegame.txt" has none and loses just its extension.
    const Case cases[] = {
        {"Save3_msgpack.gz", "Save3"},   {"Save12", "Save12"},       {"Save7_msgpack", "Save7"},
        {"AutoSave", "AutoSave"},        {"AutoSave_msgpack.gz", "AutoSave"},
        {"folder/Save4_msgpack.gz", "Save4"}, {"../../Save5", "Save5"}, {"Savegame.txt", "Savegame"},
        {"Save", "Save"},                {"", ""},                   {"Save08x.png", "Save08"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSaveBaseName(c.name), c.base) << c.name;

    for (const char* good : {"Save1", "Save99", "AutoSave"}) EXPECT_TRUE(IsSlotBaseName(good)) << good;
    // GetSaveBaseName can return "Save", yet without a number it is no slot.
    for (const char* bad : {"", "Save", "Save1x", "save1", "AutoSave2", "Save-1"}) {
        EXPECT_FALSE(IsSlotBaseName(bad)) << bad;
    }
    EXPECT_EQ(SaveFileName("Save3"), "Save3_msgpack.gz");
    EXPECT_EQ(ScreenshotFileName("AutoSave"), "Screenshot_AutoSave.png");
}

}  // namespace
}  // namespace veltrane::state
