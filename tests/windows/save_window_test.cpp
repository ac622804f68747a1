/*
 * Drives the save and naming windows through mouse, key and text events, then checks what the
 * player sees and which commands ran. The rig starts a game manager over a scratch folder, writes
 * three encoded saves into it and builds both windows on a canvas. Clicks and typing go in as
 * engine frames; the windows answer by running commands, which the executed listener writes to the
 * journal in their Describe form. Each test compares that journal with the text shown and the
 * windows still open. The tests loop over cases on one rig, so what one round leaves in the folder
 * and the city carries into the next.
 */
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui_test_support.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "kit/window_ids.h"
#include "startup/scene_window_hooks.h"
#include "state/save_codec.h"
#include "state/save_slots.h"
#include "support/map_files.h"
#include "support/parts_under_test.h"
#include "support/scratch_folder.h"
#include "startup/map_template.h"
#include "ui/window_tool.h"
#include "windows/game_windows_rig.h"
#include "windows/rename_window.h"
#include "windows/save_list.h"
#include "windows/save_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

namespace fs = std::filesystem;
using engine::Object;

constexpr const char* kWindow = "WindowFatherNode/SaveAndLoadWindow/";
// Has no closing slash, unlike the path above, because Highlighted looks up this node itself while
// the click on a line adds the slash and the file name.
constexpr const char* kLines = "WindowFatherNode/SaveAndLoadWindow/Left/Bg/Scroll View/Viewport/Content";

// The save window and the naming window over a data folder of three saves, "One", "Two" and
// "Three", played as the player clicks; the confirmation dialog answers OK at once.
class SaveWindowRig : public ::testing::Test, game::GameNotices, game::SceneLoader, game::ScreenCapture {
protected:
    // The order matters. The three interfaces are attached before the game manager starts on the
    // same context, and the manager must be running before PutSave, which asks it for the folder
    // to write to. The saves are on disk before a window is built or opened.
    SaveWindowRig() {
        engine.SetHosted(&context);
        // The pictures beside the saves are no images: the window says so and shows none.
        engine.Log().SetSink([](std::string_view) {});
        context.Attach<game::GameNotices>(*this);
        context.Attach<game::SceneLoader>(*this);
        context.Attach<game::ScreenCapture>(*this);
        game::GameManagerSetup setup;
        setup.dataFolder = folder.Path();
        game::StartGameManager(context, setup).OnSceneCreated("Author");
        for (const char* title : {"One", "Two", "Three"}) PutSave(title);
        // Set after the saves are written, so the journal holds just what the windows cause. The
        // lambda keeps a pointer to the rig, which owns the context that holds it.
        context.Get<game::CommandListeners>().executed = [this](const game::Command& c) { journal.push_back(c.Describe()); };
        // Calls the continuation inside the request itself, so a click on the delete button has
        // run its command by the time ClickOn returns.
        context.Get<startup::SceneWindowHooks>().Confirm = [](std::string_view, std::function<void()> ok) { ok(); };
        canvas = &testing::WindowCanvas(engine, context);
        BuildSaveWindow(engine, context, *canvas->Find("WindowFatherNode"));
        BuildRenameWindow(engine, context, *canvas->Find("WindowFatherNode"));
        engine::testing::Frames(engine, 1);
    }

    void Alert(std::string_view key, std::string_view) override { alerts.emplace_back(key); }
    void OneTimeNotice(std::string) override {}
    void AutoSaveEventEnded() override {}
    void ShowNoQuitNotice(bool) override {}
    void LoadScene(std::string_view) override {}
    std::optional<engine::Image> Capture() override { return std::nullopt; }

    game::GameManager& Manager() { return game::GameManagerOf(context); }
    // The file name comes from the counter and the title goes inside the save: PutSave("Two") as
    // the second call writes Save2 with the display name "Two" and the city name "City Two". Tests
    // pick lines by file name and check labels by title, so the two must stay apart.
    void PutSave(const std::string& title) {
        const std::string base = "Save" + std::to_string(++saves);
        state::GameData city;
        city.mapData = startup::MapDataFromFile(map::test::SeaMap(0, "System_Map1"));
        city.DisplayName = state::Text(title);
        city.CityName = state::Text("City " + title);
        const state::ByteBuffer bytes = state::EncodeSave(city);
        const fs::path saves = Manager().PlayerSaveDataPath();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the complete save is on disk before anything reads it. Binary mode keeps the packed
        // bytes unchanged on every platform.
        std::ofstream(saves / state::SaveFileName(base), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(saves / state::ScreenshotFileName(base)) << "png";
    }

    // Aims at the middle of the node's rectangle and sends press and release in separate frames,
    // then one more frame for the windows to settle. An x of 100 with a width of 40 gives 120. A
    // missing or hidden node fails the ASSERT, which leaves this helper but not the test that
    // called it.
    void ClickOn(const std::string& path) {
        Object* node = canvas->Find(path);
        ASSERT_TRUE(node && node->ActiveInHierarchy()) << path;
        const engine::Rect rect = node->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const engine::Vec2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
        engine::testing::Frame(engine, {engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
        engine::testing::Frame(engine, {engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
        engine::testing::Frames(engine, 1);
    }
    // One Backspace comes before the text, so a field whose whole suggestion is selected is
    // emptied first. The naming test relies on this: its suggested date must be gone for the title
    // to be exactly "Mi Pueblo". Click the field before calling, since keys need a focused field.
    void Type(const std::string& text) {
        engine::testing::Frame(engine, {engine::KeyEvent{engine::Key::Backspace, true}});
        engine::testing::Frame(engine, {engine::KeyEvent{engine::Key::Backspace, false}, engine::TextEvent{text}});
    }
    // A missing node and a node without text both give "(none)", so a wrong path shows up as a
    // failed comparison and not as a crash.
    std::string Shown(const std::string& path) {
        Object* node = canvas->Find(path);
        const engine::ui::Text* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->Shown() : "(none)";
    }
    // The labels of the highlighted lines of the list, as the player sees them.
    std::vector<std::string> Highlighted() {
        std::vector<std::string> lines;
        for (Object* line : canvas->Find(kLines)->Children()) {
            // A list rebuilt in this frame can still hold its destroyed lines among the children;
            // counting them would report the old highlight beside the new one.
            if (line->IsDestroyed()) continue;
            Object* white = line->Find("WhiteText");
            if (white && white->ActiveSelf()) lines.push_back(white->GetComponent<engine::ui::Text>()->Shown());
        }
        return lines;
    }
    bool Open(std::string_view window) { return ui::WindowTool::IsOpen(context, window); }

    // Members are destroyed in reverse order, so the engine goes before the context it was given a
    // pointer to, and the folder goes last, after everything that may still use its files.
    veltrane::testing::ScratchFolder folder;
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    engine::Engine engine;
    Object* canvas = nullptr;
    std::vector<std::string> alerts;
    std::vector<std::string> journal;
    int saves = 0;
};

// The list rebuilt in the frame of a deletion or a renaming highlights the line whose save the
// details pane shows: the first after a deletion, the renamed one after a renaming.
TEST_F(SaveWindowRig, TheRebuiltListHighlightsTheLineItsPaneShows) {
    // The action is a function because deletion is one click while renaming takes four steps. It
    // runs after the line has been selected, and the remaining fields are what must hold once it
    // returns.
    struct Case {
        const char* name;
        const char* selected;
        std::function<void()> act;
        std::vector<std::string> highlighted;
        std::string city;
        std::vector<std::string> journal;
    };
    // The cases share one folder and their order counts: "Two" is already gone when "Three" is
    // renamed. Renaming changes the display name alone, so the pane still says "City Three" and
    // the file is still Save3.
    const Case cases[] = {
        {"delete", "Save2_msgpack.gz", [this] { ClickOn(std::string(kWindow) + "Right/ButtonGroup/DeleteButton"); },
         {"One"}, "City One", {"delete-save Save2_msgpack.gz"}},
        {"rename", "Save3_msgpack.gz",
         [this] {
             ClickOn(std::string(kWindow) + "Right/ButtonGroup/RenameButton");
             ClickOn("WindowFatherNode/RenameWindow/Bg/InputField");
             Type("Harbour");
             ClickOn("WindowFatherNode/RenameWindow/Bg/ConfirmButton");
         },
         {"Harbour"}, "City Three", {"rename-save Save3_msgpack.gz Harbour"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSaveWindow(context, true);
        engine::testing::Frames(engine, 2);
        ClickOn(std::string(kLines) + "/" + c.selected);
        // The delete and rename buttons work on the manager's selected file, so the case stops
        // here if the click on the line did not select it.
        ASSERT_EQ(Manager().SelectFileName(), c.selected);
        // Drops whatever opening and selecting ran, leaving the action's own commands for the
        // exact comparison below.
        journal.clear();
        c.act();
        EXPECT_EQ(journal, c.journal);
        EXPECT_FALSE(Open(kit::kRenameWindow));
        ASSERT_TRUE(Open("SaveAndLoadWindow"));
        EXPECT_EQ(Highlighted(), c.highlighted);
        EXPECT_EQ(Shown(std::string(kWindow) + "Right/InfoContent/CityName/Value"), c.city);
        // Closes the save window so that the next case opens it afresh with a list read from the
        // changed folder.
        ui::WindowTool::CloseButtonFuncStatic(context, true);
    }
}

// A new save asks for its name, the date suggested; confirmed, the save is asked for and the
// naming window closes, with every window in a named city, and by its one step back in a city not
// yet named, which refuses closing them all: the save window shows again.
TEST_F(SaveWindowRig, ANewSaveClosesTheNamingWindowInACityNamedOrNot) {
    // Both rounds expect the name Save4. The first round's save is asked for but not yet written,
    // so the folder still holds three saves when the second round begins.
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "not named");
        Manager().PlayerGameData().HaveNameCity = named;
        OpenSaveWindow(context, false);
        engine::testing::Frames(engine, 2);
        ClickOn(std::string(kWindow) + "NewSaveButton");
        ASSERT_TRUE(Open(kit::kRenameWindow));
        // The suggestion is today's date, so just the first two digits of the year can be
        // compared.
        EXPECT_EQ(Shown("WindowFatherNode/RenameWindow/Bg/InputField/Text Area/Text").substr(0, 2), "20");
        ClickOn("WindowFatherNode/RenameWindow/Bg/InputField");
        journal.clear();
        Type("Mi Pueblo");
        ClickOn("WindowFatherNode/RenameWindow/Bg/ConfirmButton");
        // The title is sent before the save, so the save is written under the new name. The space
        // in it appears as %20, which keeps a described command's arguments separable by spaces.
        EXPECT_EQ(journal, (std::vector<std::string>{"save-title Mi%20Pueblo", "save Save4"}));
        EXPECT_EQ(Manager().PlayerGameData().DisplayName, "Mi Pueblo");
        EXPECT_FALSE(Manager().IsSaveDone()) << "the day clock writes it";
        EXPECT_FALSE(Open(kit::kRenameWindow));
        // With a named city everything closes and this expects false; with an unnamed one the save
        // window is back on show and this expects true.
        EXPECT_EQ(Open("SaveAndLoadWindow"), !named);
        ui::WindowTool::CloseButtonFuncStatic(context, true);
    }
}

}  // namespace
}  // namespace veltrane::windows
