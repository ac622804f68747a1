#include "run_process.h"
#include "support/scratch_folder.h"

#include "game/file_io.h"
#include "state/save_codec.h"
#include "state/settings_file.h"
#include "state/system_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace veltrane::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With the default settings (an automatic save every fourth year) a city that steps from the last
// days of year 3 into year 4 is saved into the automatic slot, which the index lists, and the
// player reads that it was saved.
TEST(AutomaticSave, AGameRunIntoYearFourWritesTheAutomaticSaveAndSaysSo) {
    ScratchFolder folder;
    const fs::path save = folder / "city.sav";
    ASSERT_EQ(RunVeltrane("new-city --map System_Map1 --out " + save.string()).exitCode, 0);
    {
        game::FileBytes file = game::ReadWholeFile(save, state::kMaxSaveContentBytes);
        ASSERT_TRUE(file.error.empty()) << file.error;
        state::Decoded<state::GameData> city = state::DecodeSave(file.data.view());
        ASSERT_TRUE(city) << city.error;
        // Two days before 1 January of year 4, at the top speed.
        city.record->Date = 1459;
        city.record->GameSpeed = 5;
        const state::ByteBuffer bytes = state::EncodeSave(*city.record);
        std::ofstream(save, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    const fs::path data = folder / "data";
    const ProcessResult run = RunVeltrane("--headless --open-city " + save.string() + " --lang EN --frames 200 --fixed-step 0.0166667" +
                                          " --data-dir " + data.string() + " --dump-tree " + (folder / "tree.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(data / "PlayerSaveData" / "AutoSave_msgpack.gz")) << run.err;
    const game::FileBytes file = game::ReadWholeFile(data / "SystemData", state::kMaxSettingsFileBytes);
    ASSERT_TRUE(file.error.empty()) << file.error;
    const state::Decoded<state::SystemData> settings = state::DecodeSettings(file.data.view());
    ASSERT_TRUE(settings) << settings.error;
    EXPECT_EQ(settings.record->AutoSave, 2);
    EXPECT_TRUE(settings.record->SaveDataDics->contains("AutoSave_msgpack.gz"));
    const std::string tree = ReadText(folder / "tree.json");
    EXPECT_NE(tree.find("Autosave complete"), std::string::npos) << "the notice is on the screen";
}

}  // namespace
}  // namespace veltrane::testing
