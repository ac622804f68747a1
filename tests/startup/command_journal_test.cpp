#include "startup/command_journal.h"

#include "engine/files.h"
#include "game/file_io.h"
#include "startup/command_file.h"
#include "state/map_data.h"
#include "state/save_codec.h"
#include "state/settings_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

using veltrane::testing::ScratchFolder;

// "note WORDS": a command that does nothing, so that a journal's lines read back as commands.
class Note final : public game::Command {
public:
    explicit Note(std::string words) : words_(std::move(words)) {}
    std::string Describe() const override { return "note " + words_; }
    game::CommandQuote Check(game::GameContext&) const override { return std::nullopt; }
    void Execute(game::GameContext&) override {}

private:
    std::string words_;
};

game::CommandVerbs Verbs() {
    game::CommandVerbs verbs;
    verbs.Add("note", "WORD", [](std::span<const std::string> args) -> game::CommandParse {
        if (args.size() != 1) return std::string("one word");
        return std::make_unique<Note>(args[0]);
    });
    return verbs;
}

std::string Text(const std::filesystem::path& path) { return engine::ReadFileText(path).value_or("(missing)"); }

// Every line is on the disk as soon as its command ran, framed from the city's opening, and the
// journal reads back as the command file it is; the start save holds the city as it opened, the
// start settings the settings it opened with.
TEST(CommandJournal, EachCommandIsOnTheDiskAtOnceAndTheJournalReadsBack) {
    ScratchFolder folder;
    const std::string path = (folder / "journal.txt").string();
    ASSERT_EQ(CommandJournal::PathRefusal(path), std::nullopt);
    CommandJournal journal(path);
    ASSERT_EQ(journal.Begin(), std::nullopt);
    EXPECT_EQ(journal.Record("note early", 0, 3), std::nullopt);
    EXPECT_EQ(Text(path).find("note"), std::string::npos) << "nothing is followed before a city opens";

    state::GameData city;
    city.mapData->TileDataListInit(0);
    city.mapData->TileLandPriceSort();
    city.CityName = "Journaled";
    state::SystemData settings;
    settings.QuickResearch_V2 = true;
    settings.Language = "DE";
    ASSERT_EQ(journal.Open(city, settings, 100), std::nullopt);
    ASSERT_EQ(journal.Record("note first", 0.0f, 140), std::nullopt);
    EXPECT_NE(Text(path).find("day 0 at 40 note first\n"), std::string::npos);
    ASSERT_EQ(journal.Record("note second", 12.0f, 900), std::nullopt);
    ASSERT_EQ(journal.End(12.0f, 950), std::nullopt);

    const CommandFileRead read = ParseCommandFile(path, Text(path), Verbs());
    ASSERT_TRUE(std::holds_alternative<std::vector<DayCommand>>(read)) << std::get<std::string>(read);
    const auto& lines = std::get<std::vector<DayCommand>>(read);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].day, 12);
    EXPECT_EQ(lines[1].frame, 800);
    EXPECT_EQ(lines[1].command->Describe(), "note second");
    EXPECT_EQ(lines[2].command, nullptr);
    EXPECT_EQ(lines[2].frame, 850);

    const game::FileBytes start = game::ReadWholeFile(journal.StartSavePath(), state::kMaxSaveContentBytes);
    ASSERT_EQ(start.error, "");
    const state::Decoded<state::GameData> opened = state::DecodeSave(start.data.view());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.record->CityName.str(), "Journaled");
    const game::FileBytes options = game::ReadWholeFile(journal.StartSettingsPath(), state::kMaxSettingsFileBytes);
    ASSERT_EQ(options.error, "");
    const state::Decoded<state::SystemData> started = state::DecodeSettings(options.data.view());
    ASSERT_TRUE(started) << started.error;
    EXPECT_TRUE(started.record->QuickResearch_V2);
    EXPECT_EQ(started.record->Language.str(), "DE");

    // A city opened again begins the journal again.
    ASSERT_EQ(journal.Open(city, {}, 2000), std::nullopt);
    EXPECT_EQ(Text(path).find("note"), std::string::npos);
}

state::GameData SmallCity() {
    state::GameData city;
    city.mapData->TileDataListInit(0);
    city.mapData->TileLandPriceSort();
    return city;
}

ino_t FileNumber(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// A line is added at the end of the file as it stands, never by writing the file again, so that
// its cost does not grow with the journal.
TEST(CommandJournal, ALineIsAppendedToTheFileAsItStands) {
    ScratchFolder folder;
    const std::string path = (folder / "journal.txt").string();
    CommandJournal journal(path);
    ASSERT_EQ(journal.Begin(), std::nullopt);
    ASSERT_EQ(journal.Open(SmallCity(), {}, 10), std::nullopt);
    const ino_t file = FileNumber(path);
    const std::string before = Text(path);
    for (int frame = 11; frame < 40; ++frame) ASSERT_EQ(journal.Record("note more", 0.0f, frame), std::nullopt);
    ASSERT_EQ(journal.End(0.0f, 40), std::nullopt);
    EXPECT_EQ(FileNumber(path), file);
    const std::string after = Text(path);
    EXPECT_EQ(after.rfind(before, 0), 0u);
    EXPECT_EQ(after.substr(before.size()).find("day 0 at 1 note more\n"), 0u);
    const std::string end = "day 0 at 30 end\n";
    EXPECT_EQ(after.rfind(end), after.size() - end.size());
}

// The temporary files that a run killed while it wrote the journal or its start save left
// beside them are gone when a run begins the journal again; the others' stay.
TEST(CommandJournal, ItsBeginningRemovesTheTemporaryFilesAKilledRunLeft) {
    ScratchFolder folder;
    const std::vector<std::string> left{".journal.txt.tmp-a1B2c3", ".journal.txt.start.gz.tmp-Zz09Qq",
                                        ".journal.txt.settings.tmp-Qq09Zz"};
    const std::vector<std::string> kept{".other.txt.tmp-a1B2c3", ".journal.txt.tmp-a1B2", "journal.txt.tmp-a1B2c3"};
    for (const std::vector<std::string>& names : {left, kept}) {
        for (const std::string& name : names) ASSERT_EQ(engine::WriteFileAtomically(folder / name, std::string_view("half")), std::nullopt);
    }
    CommandJournal journal((folder / "journal.txt").string());
    ASSERT_EQ(journal.Begin(), std::nullopt);
    for (const std::string& name : left) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

// A start save that cannot be written ends the journal: the failure is told once, and no line
// follows that the save beside the journal would not hold.
TEST(CommandJournal, AStartSaveThatCannotBeWrittenEndsTheJournal) {
    ScratchFolder folder;
    const std::string path = (folder / "journal.txt").string();
    CommandJournal journal(path);
    ASSERT_EQ(journal.Begin(), std::nullopt);
    std::filesystem::create_directories(journal.StartSavePath());
    EXPECT_NE(journal.Open(SmallCity(), {}, 10), std::nullopt);
    EXPECT_TRUE(journal.Failed());
    EXPECT_FALSE(journal.Following());
    EXPECT_EQ(journal.Record("note lost", 0.0f, 20), std::nullopt);
    EXPECT_EQ(journal.Open(SmallCity(), {}, 30), std::nullopt) << "told once";
    EXPECT_EQ(journal.End(0.0f, 40), std::nullopt);
    EXPECT_EQ(Text(path).find("day "), std::string::npos) << Text(path);
}

TEST(CommandJournal, APathThatCannotHoldAJournalIsRefused) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "folder");
    std::filesystem::create_directories(folder / "taken.txt.start.gz");
    std::filesystem::create_directories(folder / "held.txt.settings");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(engine::WriteFileAtomically(folder / "old.txt", std::string_view("an older journal")), std::nullopt);
    struct Case {
        std::string path;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {(folder / "folder").string(), (folder / "folder").string() + " is a folder"},
        {(folder / "fifo").string(), (folder / "fifo").string() + " is not a plain file"},
        {(folder / "missing" / "j.txt").string(), "no folder " + (folder / "missing").string()},
        {(folder / "taken.txt").string(), (folder / "taken.txt.start.gz").string() + " is a folder"},
        {(folder / "held.txt").string(), (folder / "held.txt.settings").string() + " is a folder"},
        {"", "the journal needs a file name"},
        {(folder / "old.txt").string(), std::nullopt},
        {(folder / "new.txt").string(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandJournal::PathRefusal(c.path), c.refusal) << c.path;
}

}  // namespace
}  // namespace veltrane::startup
