/*
 * Runs the executable's info command on files the tests write themselves and checks the exit code
 * and the text printed. Content comes from encoding in-memory cities and settings, so a test can
 * put any bytes under any name or change one field before writing. The first test crosses file
 * names with content; the second follows odd bytes and a misplaced tile through encoder, file and
 * printed JSON. Successful runs are read from standard output, refusals from standard error.
 */
#include "run_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "game/file_io.h"
#include "state/gzip.h"
#include "state/save_codec.h"
#include "state/settings_file.h"

namespace {

namespace fs = std::filesystem;
namespace game = veltrane::game;
namespace state = veltrane::state;
namespace run = veltrane::testing;

// Emptied on entry, so files of an earlier run cannot affect the result. Each test passes its own
// folder name, because a second call with the same name deletes what the first one wrote.
fs::path Scratch(const std::string& folder) {
    fs::path dir = fs::path(VELTRANE_EXECUTABLE).parent_path() / "test-scratch" / "info-kinds" / folder;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A failed ASSERT leaves only this helper; the calling test goes on to its next line.
void Write(const fs::path& file, std::span<const uint8_t> bytes) {
    ASSERT_EQ(game::WriteFileAtomically(file.string(), bytes), "");
}

// A file that bears one of the game's names is that kind, and damaged if it does not read as
// one; any other name leaves the kind to the content.
TEST(InfoKinds, TheGamesFileNamesDecideTheKindBeforeTheContent) {
    const fs::path dir = Scratch("names");
    state::GameData city;
    city.mapData->TileDataListInit(0);
    const state::ByteBuffer save = state::EncodeSave(city);
    const state::ByteBuffer settings = state::EncodeSettings(state::SystemData());
    struct Case {
        const char* name;
        // A reference, so the encoded buffers must outlive the table of cases.
        const state::ByteBuffer& bytes;
        int exit;
        const char* says;
    };
    // The pairs differ by little: settings bytes under Save3_msgpack.gz are a damaged save, but
    // under Save_msgpack.gz, with no number, they are accepted as settings.
    const Case cases[] = {
        {"SystemData", save, 2, "damaged settings file"},
        {"Save3_msgpack.gz", settings, 2, "damaged save file: not a gzip file"},
        {"AutoSave_msgpack.gz", save, 0, "\"kind\": \"save\""},
        {"Player_Map4.bytes", save, 2, "damaged map file"},
        {"Size2Data", save, 2, "damaged range table file"},
        {"somewhere.gz", save, 0, "\"kind\": \"save\""},
        {"Save_msgpack.gz", settings, 0, "\"kind\": \"settings\""},
        {"notes.bytes", save, 0, "\"kind\": \"save\""},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / c.name;
        Write(file, c.bytes.view());
        run::ProcessResult info = run::RunVeltrane("info " + file.string());
        EXPECT_EQ(info.exitCode, c.exit) << c.name << ": " << info.err;
        const std::string& said = c.exit == 0 ? info.out : info.err;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
        if (c.exit != 0) {
            EXPECT_EQ(run::Lines(info.err).size(), 1u) << info.err;
        }
    }
}

// Texts that are not UTF-8 in a file the game wrote are shown with replacement characters, and
// a city that does not make sense is one line and exit 2.
TEST(InfoKinds, InfoDescribesWhatTheGameWroteAndRefusesWhatIsNoCity) {
    const fs::path dir = Scratch("texts");
    state::GameData city;
    city.mapData->TileDataListInit(0);
    // The byte ff occurs nowhere in UTF-8, and a c3 at the end of a text lacks its second byte;
    // each comes back as ef bf bd, the replacement character U+FFFD.
    city.CityName = std::string("Quill\xffmoor");
    (*city.mapData->TileDataList)[7]->BlockType = std::string("Res\xc3");
    const fs::path save = dir / "Save1_msgpack.gz";
    Write(save, state::EncodeSave(city).view());
    run::ProcessResult info = run::RunVeltrane("info " + save.string());
    ASSERT_EQ(info.exitCode, 0) << info.err;
    nlohmann::json json = nlohmann::json::parse(info.out);
    EXPECT_EQ(json["cityName"], "Quill\xef\xbf\xbdmoor");
    EXPECT_EQ(json["blockTypes"]["Res\xef\xbf\xbd"], 1);

    state::SystemData settings;
    settings.Language = std::string("E\x80N");
    settings.MapHighScoreDic->insert_or_assign(std::string("System_Map\xfe"), 3.0f);
    const fs::path settings_file = dir / "SystemData";
    Write(settings_file, state::EncodeSettings(settings).view());
    info = run::RunVeltrane("info " + settings_file.string());
    ASSERT_EQ(info.exitCode, 0) << info.err;
    json = nlohmann::json::parse(info.out);
    EXPECT_EQ(json["language"], "E\xef\xbf\xbdN");
    EXPECT_EQ(json["mapHighScores"]["System_Map\xef\xbf\xbd"], 3.0);

    (*city.mapData->TileDataList)[9]->CorX = 40;
    // Replaces the readable save at the same path. Tile 9 now stores column 40, while the message
    // names the cell its number calls for, (-27, 3).
    Write(save, state::EncodeSave(city).view());
    info = run::RunVeltrane("info " + save.string());
    EXPECT_EQ(info.exitCode, 2);
    ASSERT_EQ(run::Lines(info.err).size(), 1u) << info.err;
    EXPECT_NE(info.err.find("not a city the game can open: tile 9 is not on its grid cell (-27, 3)"), std::string::npos)
        << info.err;
}

}  // namespace
