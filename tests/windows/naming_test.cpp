/*
 * Tests how cities, districts and saves get their names, both by command and through the naming
 * window. Commands are parsed from words as in a command file and then run against the city of a
 * built scene; the window is opened by an event or directly, filled through its input field and
 * confirmed. Both ways end in the same state: the city's name, the flag that it has been named,
 * and the event queue. That flag decides whether the window may be closed and whether a name
 * brings the secretary's answer.
 */
#include "economy/economy_commands.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui_test_support.h"
#include "game/command_checks.h"
#include "game/game_manager.h"
#include "game/save_commands.h"
#include "kit/window_ids.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_hooks.h"
#include "ui/event_manager.h"
#include "game/city_name_command.h"
#include "windows/rename_window.h"
#include "windows/save_list.h"
#include "windows/scene_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// A new city of the tutorial map in a built game scene, with the naming window over a canvas.
class Naming : public ::testing::Test, protected testing::SceneRig {
protected:
    Naming() : SceneRig("System_Map1") {
        // With the hook saying that this is the tutorial map, the first name also queues the
        // tutorial question.
        run.Context().Get<startup::GameSceneHooks>().TutorialManager.ReturnIsTutorialMap = [] { return true; };
        BuildRenameWindow(run.Engine(), run.Context(), Root());
    }
    // Parses the words, checks that the command describes itself with the same line, and runs it.
    // No value means that it was carried out; otherwise the refusal is returned.
    std::optional<game::Refusal> Run(std::vector<std::string> words) {
        game::CommandVerbs verbs;
        game::RegisterNamingVerbs(verbs);
        game::RegisterSaveVerbs(verbs);
        game::CommandParse parsed = verbs.Parse(words);
        EXPECT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(parsed));
        auto& command = *std::get<std::unique_ptr<game::Command>>(parsed);
        // The journal's form is the line it was read from.
        std::string line;
        // Words are joined by single spaces. A space inside a name is written %20, so the line can
        // be split into the same words again.
        for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
        EXPECT_EQ(command.Describe(), line);
        return game::RunCommand(run.Context(), command).refusal;
    }
    // The queued events as "Type Person: Content".
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const auto& event : run.City().ListEventData.Get()) {
            // Empty parts are left out with their separators, so an event with neither person nor
            // content is just its type, such as "ConfirmTutorialWindow".
            events.push_back(event->Type.str() + (event->PeopleName.empty() ? "" : " " + event->PeopleName.str()) +
                             (event->Content.empty() ? "" : ": " + event->Content.str()));
        }
        return events;
    }
    engine::ui::InputField& Field() {
        return *canvas->Find("WindowFatherNode/RenameWindow/Bg/InputField")->GetComponent<engine::ui::InputField>();
    }
    // The text shown by the field's placeholder, where the window gives its reason for refusing an
    // empty name.
    std::string Placeholder() {
        return canvas->Find("WindowFatherNode/RenameWindow/Bg/InputField/Text Area/Placeholder")
            ->GetComponent<engine::ui::Text>()
            ->Shown();
    }
    void Confirm() {
        // Calls the button's handler directly, then lets a frame pass so that the window's new
        // state can be read.
        canvas->Find("WindowFatherNode/RenameWindow")->GetComponent<RenameWindowClass>()->ClickConfirmButton();
        engine::testing::Frames(run.Engine(), 1);
    }
    bool Open() { return ui::WindowTool::IsOpen(run.Context(), kit::kRenameWindow); }
};

TEST_F(Naming, TheFirstNameHasTheSecretaryAnswerAndAsksForTheTutorialALaterOneDoesNot) {
    EXPECT_EQ(Run({"city-name", "Veltra%20Bay"}), std::nullopt);
    EXPECT_EQ(run.City().CityName.str(), "Veltra Bay");
    EXPECT_TRUE(run.City().HaveNameCity);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "PeopleSay Secretary: Veltra Bay吗？真是一个好记又富有寓意的名字！",
                            "PeopleSay Secretary: 那么......就从建造市政厅开始，迈出城市建设的第一步吧！",
                            "ConfirmTutorialWindow",
                        }));
    // Emptied so that whatever the second name queues would stand alone; a city that already has a
    // name queues nothing.
    run.City().ListEventData->clear();
    EXPECT_EQ(Run({"city-name", "Quay"}), std::nullopt);
    EXPECT_EQ(run.City().CityName.str(), "Quay");
    EXPECT_TRUE(Events().empty());
    // A lone percent sign is the written form of the empty name, which a line of words could not
    // hold otherwise.
    const std::optional<game::Refusal> empty = Run({"city-name", "%"});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->alertKey, game::kEmptyName);
    EXPECT_EQ(run.City().CityName.str(), "Quay");
}

// A command file may hold any bytes: a name the naming window would not let through is refused in
// one line, whether for the city or a district, and nothing is renamed.
TEST_F(Naming, ACommandsNameIsHeldToTheWindowsRule) {
    struct Case {
        std::string word;
        std::string detail;
    };
    // The words are percent-encoded: %FF%FE decodes to bytes that never occur in UTF-8, %00 to a
    // zero byte in the middle of the name, %0A to a line break. The lengths test one character
    // over the limit of 24 and a huge name, whose refusal must still be a short line.
    const Case cases[] = {
        {"%FF%FEab", "the name is not UTF-8 text"},
        {"a%00b", "the name holds the control character U+0000"},
        {"line%0Abreak", "the name holds the control character U+000A"},
        {std::string(25, 'x'), "the name has 25 characters, more than 24"},
        {std::string(1'000'000, 'x'), "the name has 1000000 characters, more than 24"},
    };
    const std::string before = run.City().CityName.str();
    game::CommandVerbs verbs;
    game::RegisterNamingVerbs(verbs);
    for (const Case& c : cases) {
        game::CommandParse parsed = verbs.Parse(std::vector<std::string>{"city-name", c.word});
        // Parsing accepts these words; the name is judged only when the command is run.
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(parsed)) << c.detail;
        const std::optional<game::Refusal> refused =
            game::RunCommand(run.Context(), *std::get<std::unique_ptr<game::Command>>(parsed)).refusal;
        ASSERT_TRUE(refused) << c.detail;
        EXPECT_EQ(refused->detail, c.detail);
        EXPECT_EQ(run.City().CityName.str(), before);
        // The district command is built directly with the decoded name, and must be refused with
        // the same detail as the city's.
        economy::RenameDistrictCommand district("CBD", 0, *game::NameFromWord(c.word));
        const std::optional<game::Refusal> districtRefused = game::RunCommand(run.Context(), district).refusal;
        ASSERT_TRUE(districtRefused) << c.detail;
        EXPECT_EQ(districtRefused->detail, c.detail);
    }
    // The flag is still unset, so a refused name does not use up the first naming. The limit
    // itself, 24 characters, is then accepted.
    EXPECT_FALSE(run.City().HaveNameCity);
    EXPECT_EQ(Run({"city-name", std::string(24, 'x')}), std::nullopt);
    EXPECT_EQ(run.City().CityName.str(), std::string(24, 'x'));
}

// The event of a new city opens the window, which neither closes nor lets the back action by
// until the city is named; an empty name keeps it open and says why; a blank is a name.
TEST_F(Naming, TheNewCitysWindowStaysUntilANameIsConfirmed) {
    // The event is queued, dispatched to open the window, and given two frames before the window
    // is looked at.
    ui::EventManager::AddCityNameWindow(run.Context());
    ui::EventManager::Dispatch(run.Context());
    engine::testing::Frames(run.Engine(), 2);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(canvas->Find("WindowFatherNode/RenameWindow/Bg/CloseButton")->ActiveSelf());
    EXPECT_EQ(Field().GetText(), "New City");
    // The close action is called directly, although its button is hidden, and must leave the
    // window open. The day clock is held meanwhile.
    ui::WindowTool::CloseButtonFuncStatic(run.Context(), true);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(run.Context().Get<simulation::DayClockHolds>().Holding());

    Field().SetText("");
    Confirm();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Placeholder(), "不能为空");
    // Only a name of length zero is refused; a single space passes and is stored as it is.
    Field().SetText(" ");
    Confirm();
    EXPECT_FALSE(Open());
    EXPECT_EQ(run.City().CityName.str(), " ");
    // Confirming also ends the event that opened the window, so the queue can move on.
    EXPECT_FALSE(ui::EventManager::IsEventing(run.Context()));

    // The city has a name now, so the same window can be closed without confirming.
    OpenRenameWindow(run.Context(), "CityName");
    engine::testing::Frames(run.Engine(), 1);
    EXPECT_TRUE(canvas->Find("WindowFatherNode/RenameWindow/Bg/CloseButton")->ActiveSelf());
}

// Whatever the window names, the name it suggests (the city's, a new save's date, a save's title)
// gives way to what the player types, whether the player clicks into the field first or not.
TEST_F(Naming, TypingReplacesTheSuggestedNameForEveryUse) {
    game::GameManager& manager = run.Manager();
    state::SaveIndexEntry entry;
    entry->insert_or_assign("DisplayName", state::SaveIndexValue(state::Text("Harbour")));
    // The index, the selected file name and the selected data all have to speak of the same save,
    // as the two save uses take their suggestion from the selection.
    manager.SysData().SaveDataDics->insert_or_assign("Save9_msgpack.gz", entry);
    manager.SetSelectFileName("Save9_msgpack.gz");
    run.Context().Get<SaveAndLoadState>().SelectData = entry;
    // An unnamed city would keep the window open, and each round below has to close it.
    run.City().HaveNameCity = true;
    for (const char* use : {"CityName", "SaveName", "SaveNameEdit"}) {
        for (const bool click : {false, true}) {
            SCOPED_TRACE(std::string(use) + (click ? " clicked" : ""));
            OpenRenameWindow(run.Context(), use);
            engine::testing::Frames(run.Engine(), 2);
            // An empty suggestion would make the replacement prove nothing.
            ASSERT_FALSE(Field().GetText().empty());
            if (click) {
                const engine::Rect rect = Field().Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect();
                // A point 4 units inside the right edge at half height, so that the click falls on
                // the field.
                const engine::Vec2 at{rect.x + rect.width - 4, rect.y + rect.height / 2};
                engine::testing::Frame(run.Engine(), {engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
                engine::testing::Frame(run.Engine(), {engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
            }
            // Each press gets its own release frame. Ten are more than the seven letters of
            // "Harbour", and pressing on in an empty field must do nothing.
            for (int i = 0; i < 10; ++i) {
                engine::testing::Frame(run.Engine(), {engine::KeyEvent{engine::Key::Backspace, true}});
                engine::testing::Frame(run.Engine(), {engine::KeyEvent{engine::Key::Backspace, false}});
            }
            engine::testing::Frame(run.Engine(), {engine::TextEvent{"Mi Pueblo"}});
            EXPECT_EQ(Field().GetText(), "Mi Pueblo");
            // The window has to be gone before the next round opens it for another use.
            ui::WindowTool::backButtonStatic(run.Context(), true, false);
            engine::testing::Frames(run.Engine(), 1);
            ASSERT_FALSE(Open());
        }
    }
}

// Renaming a save retitles its index entry; the running city takes the title only from its own.
TEST_F(Naming, RenamingASaveRetitlesItsEntryAndOnlyTheCitysOwnSaveTheCity) {
    game::GameManager& manager = run.Manager();
    // The city's title differs from the save's, which marks "Save9_msgpack.gz" as some other save.
    run.City().DisplayName = "Mine";
    state::SaveIndexEntry entry;
    entry->insert_or_assign("DisplayName", state::SaveIndexValue(state::Text("Other")));
    manager.SysData().SaveDataDics->insert_or_assign("Save9_msgpack.gz", entry);
    manager.SetSelectFileName("Save9_msgpack.gz");
    // Taken from the index after the entry was stored there, as picking it in the list of saves
    // would.
    run.Context().Get<SaveAndLoadState>().SelectData = *manager.SysData().SaveDataDics->find("Save9_msgpack.gz");
    OpenRenameWindow(run.Context(), "SaveNameEdit");
    engine::testing::Frames(run.Engine(), 1);
    EXPECT_EQ(Field().GetText(), "Other");
    Field().SetText("Harbour");
    Confirm();
    EXPECT_FALSE(Open());
    // Looked up afresh by file name: the title changes while the key stays, and the running city
    // keeps "Mine".
    EXPECT_EQ(state::SaveIndexTitle(*manager.SysData().SaveDataDics->find("Save9_msgpack.gz")).str(), "Harbour");
    EXPECT_EQ(run.City().DisplayName.str(), "Mine");
}

}  // namespace
}  // namespace veltrane::windows
