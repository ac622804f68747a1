/*
 * Builds the map editor's scene and runs its painting and saving. BuildMapEditScene creates the
 * camera, the world nodes, the pointer sprite, the panel and the loading page; the scene manager
 * then chooses the map, hands it to the panel's Begin and opens the panel. The panel keeps the
 * MapEditor, which is null until Begin, and each frame turns the pointer into a world point to
 * paint at. Painted tiles come back through a callback that redraws them singly. Saving writes the
 * map, captures a picture of it and returns to the map choice scene.
 */
#include "windows/map_edit_scene.h"

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/png.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/file_io.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/game_services.h"
#include "game/save_screenshot.h"
#include "game/scene_context.h"
#include "game/trace.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "map/grid_geometry.h"
#include "map/map_hooks.h"
#include "map/map_tool.h"
#include "startup/load_map_manager.h"
#include "startup/map_choose.h"
#include "startup/map_edit.h"
#include "startup/map_template.h"
#include "startup/platform_manager.h"
#include "startup/scene_names.h"
#include "startup/scene_window_hooks.h"
#include "startup/title_scenes.h"
#include "state/save_slots.h"
#include "ui/tips_window.h"
#include "view/camera_manager.h"
#include "view/city_view.h"
#include "view/image_cache.h"
#include "view/view_hooks.h"

#include <cmath>
#include <memory>
#include <vector>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
using map::CallHook;

// The water beyond the map's edge.
constexpr engine::Color kBeyondTheMap{0.09f, 0.27f, 0.39f, 1};
// A press held this long paints every frame.
constexpr double kLongPressDuration = 0.1;
// A touch is a tap while it stays this near to where it began, within this long.
constexpr float kTapThresholdDistance = 10;
// Measured on the same clock as kLongPressDuration, so at 99 against 0.1 it is in practice the
// distance that decides whether a touch is a tap.
constexpr double kTapThresholdTime = 99;
// A pointer farther than this from every tile's centre is off the map.
constexpr float kOffTheMap = 0.9f;
constexpr float kResourceIconScale = 1.1f;
// A resource brush at the pointer is drawn larger than the icons it paints.
constexpr float kFollowIconScale = 1.4f;
// Has to stay above every ground order. A tile at y = -12.5 gets order 1250, and the ground would
// reach 10000 only at y = -100. The grid lines use one less, which puts them over the ground and
// under the icons.
constexpr int kResourceOrder = 10000;
// Above the icons, so the brush's picture is not covered by what is already painted.
constexpr int kFollowOrder = 20000;

// Rows further up are drawn first, so the tiles below overlap them as the game's map does.
int GroundOrder(float y) { return static_cast<int>(std::lround(-y * 100)); }

// The editor's map: one cell object per tile under "World/MapFatherNode/RealMap", named after its
// cell, showing its terrain, with the child "ResourceIcon"; and the grid overlay "GridMap".
class MapEditView final : public engine::Component {
public:
    explicit MapEditView(const engine::SpriteRegistry& sprites) : images_(sprites) {}

    // The panel takes its palette icons and the pointer's picture from this same cache.
    view::ImageCache& Images() { return images_; }

    // Recreates all the tile objects from the map, so it can be called again for another map. Null
    // tiles are skipped.
    void Build(const state::MapData& map) {
        engine::Engine& engine = Host();
        Object* realMap = Owner().Find("RealMap");
        Object* gridMap = Owner().Find("GridMap");
        kit::ClearChildren(engine, *realMap);
        kit::ClearChildren(engine, *gridMap);
        // The vector holds plain pointers to the objects just cleared, so it must be emptied with
        // them.
        cells_.clear();
        const engine::Sprite* blank = images_.Image("Map/Blank");
        for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
            if (!tile) continue;
            const map::Cell cell{static_cast<int32_t>(tile->CorX), static_cast<int32_t>(tile->CorY)};
            Object& object = engine.CreateObject(map::CellKey(cell), realMap);
            object.SetTag("Grid");
            object.SetPosition({tile->PosX, tile->PosY});
            object.AddComponent<engine::SpriteRenderer>().SetSortingOrder(GroundOrder(tile->PosY));
            Object& icon = engine.CreateObject("ResourceIcon", &object);
            icon.SetLocalScale({kResourceIconScale, kResourceIconScale});
            icon.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kResourceOrder);
            // The overlay's node has the same name as the tile's, but a different parent, so the
            // whole grid can be switched with one SetActive.
            Object& line = engine.CreateObject(map::CellKey(cell), gridMap);
            line.SetPosition({tile->PosX, tile->PosY});
            auto& lines = line.AddComponent<engine::SpriteRenderer>();
            lines.SetSprite(blank);
            lines.SetSortingOrder(kResourceOrder - 1);
            // Ids index the vector directly and gaps stay null: if the first tile has id 5, the
            // vector grows to 6 with slots 0 to 4 empty. A negative id goes to slot 0, the same
            // clamp Redraw applies when it looks the tile up.
            const std::size_t id = static_cast<std::size_t>(std::max(tile->ID, 0));
            if (cells_.size() <= id) cells_.resize(id + 1, nullptr);
            cells_[id] = &object;
            // Redraw finds the object through cells_, so the slot has to be filled first.
            Redraw(*tile);
        }
        // The grid starts hidden after each build.
        gridMap->SetActive(false);
    }

    // The tile's terrain and its resource icon (DrawTile's picture and DrawResource).
    void Redraw(const state::TileData& tile) {
        const std::size_t id = static_cast<std::size_t>(std::max(tile.ID, 0));
        // An id without an object is ignored, so a tile that was not built cannot break a redraw.
        Object* object = id < cells_.size() ? cells_[id] : nullptr;
        if (!object) return;
        object->GetComponent<engine::SpriteRenderer>()->SetSprite(images_.TerrainTileImage(tile.TerrainType.view(), "None"));
        Object* icon = object->Find("ResourceIcon");
        // Both "None" and an empty text mean no resource. The icon's sprite is then left as it was
        // and merely hidden.
        const bool shown = tile.ResourceType != "None" && !tile.ResourceType.empty();
        icon->SetActive(shown);
        if (shown) icon->GetComponent<engine::SpriteRenderer>()->SetSprite(images_.GetIcon(tile.ResourceType.view()));
    }

private:
    view::ImageCache images_;
    std::vector<Object*> cells_;  // by tile id
};

// The editor's panel "MapEditWindow": the two palettes, the draw modes, the facts, the name and
// the buttons; every frame the brush's highlight, the pointer's sprite and the painting.
class MapEditWindowClass final : public engine::Component {
public:
    MapEditWindowClass(MapEditView& view, Object& follow) : view_(view), follow_(&follow) {}

    // Has to run before the window is opened, because OnEnable reads the map's name and facts from
    // the editor made here.
    void Begin(state::Ref<state::MapData> map) {
        editor_ = std::make_unique<startup::MapEditor>(std::move(map));
        // The editor belongs to this component, so the captured pointer stays valid for as long as
        // the callback is held there.
        editor_->onTilePainted = [this](const state::TileData& tile) { view_.Redraw(tile); };
        // The map is read back from the editor because the parameter has been moved from.
        view_.Build(editor_->Map());
    }

    startup::MapEditor* Editor() { return editor_.get(); }

    // The mode is one of the button names "Point", "Block" and "Fill", which SyncDrawModeImage
    // compares with.
    void SetDrawMode(std::string mode) {
        if (!editor_) return;
        editor_->DrawMode = std::move(mode);
        SyncDrawModeImage();
    }

    void PickTerrain(std::string_view terrain) {
        if (editor_) editor_->PickTerrain(terrain);
    }
    void PickResource(std::string_view resource) {
        if (editor_) editor_->PickResource(resource);
    }

    // The facts are plain text rows, not bound to the map, so they are rebuilt after a change;
    // Paint does the same.
    void Clean() {
        if (!editor_) return;
        editor_->Clean();
        SyncMapInfo();
    }

    // An empty name is replaced in the field itself by the translated default. The map is not
    // touched here, as Save reads the name from the field.
    void EndEdit() {
        game::GameContext& context = game::ContextOf(*this);
        game::Trace(context, "完成了地图编辑的名称输入");
        auto* field = NameField();
        if (field && field->GetText().empty()) field->SetText(localisation::LanguageOf(context).trans("New Map"));
    }

    // The flag admits one save at a time. A failed save clears it so that another can be tried;
    // after a successful one it stays set until the scene changes.
    void SaveMapFile(bool systemMap) {
        if (!editor_ || saving_) return;
        StartRoutine(Save(systemMap));
    }

protected:
    // Runs when the window opens. Each step tolerates a missing editor, in which case the panel
    // keeps its built state.
    void OnEnable() override {
        SyncDrawModeImage();
        if (auto* field = NameField(); field && editor_) field->SetText(editor_->Map().MapName.str());
        SyncMapInfo();
    }

    // Works in a fixed order: highlight the brushes, find out whether the pointer is over the
    // interface, set the camera's permissions, move the brush picture, and only then paint.
    void Update() override {
        // Stopping here during a save also keeps Follow from showing the brush picture again while
        // the screenshot is awaited.
        if (!editor_ || saving_) return;
        Highlight();
        game::GameContext& context = game::ContextOf(*this);
        const engine::InputState& input = Host().Input();
        const std::vector<engine::Touch>& touches = input.Touches();
        // The first touch, if there is one, takes the place of the mouse.
        const engine::Vec2 pointer = touches.empty() ? input.MousePosition() : touches.front().position;
        std::vector<Object*> hits;
        Host().Ui().Raycast(pointer, hits);
        const bool overUi = !hits.empty();
        view::CameraState& camera = context.Get<view::CameraState>();
        camera.UIWindowMode = overUi;
        // Over the interface the camera may not move, scroll or be clicked through, so using the
        // palettes leaves the map where it is.
        camera.CanClickMap = camera.CanMoveMap = camera.CanScroll = !overUi;
        const engine::Camera* main = Host().MainCamera();
        const engine::Vec2 world = main ? main->ScreenToWorldPoint(pointer) : pointer;
        // Comes before the return below so that the picture follows the pointer over the panel too
        // and disappears once no brush is held.
        Follow(world);
        if (overUi) return;
        // With any touch down the mouse is ignored. Two or more fingers paint nothing.
        if (!touches.empty()) {
            if (touches.size() == 1) Touch(touches.front(), world);
            return;
        }
        using engine::MouseButton;
        if (input.GetMouseButtonDown(MouseButton::Left)) {
            isClick_ = true;
            clickTime_ = Host().Clock().Time();
        }
        // A press at 10.00 does nothing yet at 10.05, but from about 10.10 on it paints in each
        // frame. Clearing isClick_ keeps the release from painting once more; a release at 10.05
        // paints once through isClick_ instead.
        if (input.GetMouseButton(MouseButton::Left) && Host().Clock().Time() - clickTime_ > kLongPressDuration) {
            isClick_ = false;
            isLongPress_ = true;
            Paint(world);
        }
        if (input.GetMouseButtonUp(MouseButton::Left)) {
            if (isClick_) Paint(world);
            isClick_ = isLongPress_ = false;
        }
        if (input.GetMouseButtonUp(MouseButton::Right)) editor_->ExitEditMode();
    }

private:
    // Gives null when the node or its component is absent; the callers check for it.
    engine::ui::InputField* NameField() const {
        Object* node = Owner().Find("Main/Top/InputField");
        return node ? node->GetComponent<engine::ui::InputField>() : nullptr;
    }

    void SyncDrawModeImage() {
        if (!editor_) return;
        for (const char* mode : {"Point", "Block", "Fill"}) {
            Object* button = Owner().Find(std::string("Main/Left/DrawMode/") + mode);
            auto* image = button ? button->GetComponent<engine::ui::Image>() : nullptr;
            if (!image) continue;
            // The chosen mode takes the icon with the suffix, so with "Block" chosen the icons are
            // "Point", "BlockSelect" and "Fill".
            image->SetSprite(view_.Images().GetIcon(std::string(mode) + (editor_->DrawMode == mode ? "Select" : "")));
        }
    }

    // Rebuilds the rows from scratch. An entry with an empty key becomes a gap 20 high between
    // groups.
    void SyncMapInfo() {
        Object* content = Owner().Find("Main/MapInfo/Content");
        if (!content || !editor_) return;
        kit::ClearChildren(Host(), *content);
        for (const auto& [key, value] : editor_->MapInfo()) {
            if (key.empty()) {
                kit::Node(Host(), *content, "Blank", {0, 0}, {0, 0}, {400, 20});
                continue;
            }
            Object& row = kit::InfoRow(Host(), *content, key, key, TextValue::Literal(value));
            kit::Rect(row).SetWidth(400);
            kit::Rect(*row.Find("Key")).SetWidth(250);
            // The value starts at 270, past the 250 of the key, and with its width of 120 ends at
            // 390 inside the row's 400.
            kit::Rect(*row.Find("Value")).SetAnchoredPosition({270, 0});
            kit::Rect(*row.Find("Value")).SetWidth(120);
        }
    }

    // Compares node names with the current brushes each frame, so picking a brush needs no refresh
    // of its own. BuildWindow must therefore name each palette entry exactly after its brush key.
    void Highlight() {
        if (Object* content = Owner().Find("Main/Left/Scroll View/Viewport/Content")) {
            for (std::size_t i = 0; i < content->ChildCount(); ++i) {
                Object& line = *content->Child(i);
                if (Object* bg = line.Find("SelectBg")) bg->SetActive(line.Name() == editor_->TerrainBrush());
            }
        }
        if (Object* content = Owner().Find("Main/Resource/Content")) {
            for (std::size_t i = 0; i < content->ChildCount(); ++i) {
                Object& line = *content->Child(i);
                // "None" is a brush of its own, the one that clears a resource, and differs from
                // the empty text that stands for no resource brush.
                const bool chosen = line.Name() == editor_->ResourceBrush();
                if (Object* image = line.Find("Image")) {
                    if (auto* graphic = image->GetComponent<engine::ui::Image>()) {
                        graphic->SetColor(chosen ? engine::Color{1, 1, 1, 1} : kit::ColorData::TextLightGray);
                    }
                    image->SetLocalScale(chosen ? engine::Vec2{1, 1} : engine::Vec2{0.75f, 0.75f});
                }
            }
        }
    }

    // The brush's picture at the pointer, hidden without a brush.
    void Follow(engine::Vec2 world) {
        const engine::Sprite* sprite = nullptr;
        // A terrain brush takes precedence over a resource brush.
        if (!editor_->TerrainBrush().empty()) {
            sprite = view_.Images().TerrainTileImage(editor_->TerrainBrush(), "Blank");
        } else if (!editor_->ResourceBrush().empty()) {
            // The clearing brush has no icon under its own name, so it borrows the one its palette
            // button shows.
            sprite = view_.Images().GetIcon(editor_->ResourceBrush() == "None" ? "Tuituji" : editor_->ResourceBrush());
        }
        // This active state is also what the FollowTile hook set in BuildMapEditScene reports.
        follow_->SetActive(sprite != nullptr);
        if (!sprite) return;
        follow_->SetPosition(world);
        const float scale = editor_->TerrainBrush().empty() ? kFollowIconScale : 1.0f;
        follow_->SetLocalScale({scale, scale});
        follow_->GetComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    }

    // A tap (a touch that ends near where it began, not dragged) paints once.
    void Touch(const engine::Touch& touch, engine::Vec2 world) {
        const double now = Host().Clock().Time();
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                touchStartPos_ = touch.position;
                touchStartTime_ = now;
                isDragging_ = false;
                break;
            case engine::TouchPhase::Moved:
                // Once set, the flag lasts until the next touch begins. A finger that strays 15
                // away and comes back to its start therefore does not paint.
                if ((touch.position - touchStartPos_).Length() > kTapThresholdDistance) isDragging_ = true;
                break;
            case engine::TouchPhase::Ended:
                // The distance is tested again because the last stretch may arrive with the end of
                // the touch, without a move reported before it.
                if (now - touchStartTime_ < kTapThresholdTime &&
                    (touch.position - touchStartPos_).Length() < kTapThresholdDistance && !isDragging_) {
                    Paint(world);
                }
                break;
            default: break;
        }
    }

    // Shared by clicks, long presses and taps. The view is redrawn through the callback set in
    // Begin, so nothing is drawn here.
    void Paint(engine::Vec2 world) {
        if (!editor_->HasBrush()) return;
        // The nearest tile is found however far away the point is, hence the distance test that
        // follows. For a tile at (2, 1), the point (2.5, 1.5) is about 0.71 away and paints, while
        // (3, 1) is 1 away and does not.
        const state::Ref<state::TileData> tile = map::MapTool::ReturnNearestPlainTileData(editor_->Map(), world.x, world.y, 0);
        // Beyond the map's edge nothing is painted.
        if (std::hypot(tile->PosX - world.x, tile->PosY - world.y) > kOffTheMap) return;
        editor_->Paint({static_cast<int32_t>(tile->CorX), static_cast<int32_t>(tile->CorY)});
        game::GameContext& context = game::ContextOf(*this);
        if (editor_->DrawMode == "Fill") {
            for (const std::string& line : editor_->TraceLines()) game::Trace(context, line);
        }
        SyncMapInfo();
    }

    // Runs over several frames: the map file is written first, and the screenshot is taken only if
    // that succeeded.
    engine::Routine Save(bool systemMap) {
        saving_ = true;
        game::GameContext& context = game::ContextOf(*this);
        startup::MapChooseState& choice = context.Get<startup::MapChooseState>();
        // The brush and its picture have to go before the capture. Update is already halted by
        // saving_, so Follow will not hide the picture and it is done here by hand.
        editor_->ExitEditMode();
        follow_->SetActive(false);
        const engine::Application* app = Host().App();
        // Player maps go to the player's folder, system maps to "SystemMaps" under the assets.
        // Without an application the default assets folder stands in as the root.
        std::filesystem::path folder = choice.PlayerMapDataPath;
        if (systemMap) folder = (app ? app->Assets().Root() : engine::DefaultAssetsFolder()) / "SystemMaps";
        auto* field = NameField();
        const std::string name = field ? field->GetText() : std::string();
        // The name comes from the input field as it stands now. The folder given here also
        // receives the screenshot below.
        const startup::MapEditSaveResult result = startup::SaveEditedMap(
            context.Get<startup::LoadMapManager>(), editor_->Map(), context.Get<startup::MapEditState>().IsNew,
            choice.SelectFileName, name, folder, systemMap, [&context](const std::string& line) { game::Trace(context, line); });
        if (!result.Saved()) {
            // The map stays open to be saved again.
            if (!result.detail.empty()) game::Trace(context, result.detail);
            CallHook(context.Get<startup::SceneWindowHooks>().Notice, std::string_view(result.errorKey));
            // Lets Update run again and the save buttons respond, with the edited map still in the
            // editor.
            saving_ = false;
            co_return;
        }
        // Hides the child that holds the visible panel. The window itself, which carries this
        // component, stays active while the routine waits.
        if (Object* main = Owner().Find("Main")) main->SetActive(false);
        view::CameraState& camera = context.Get<view::CameraState>();
        if (camera.myCamera) {
            // Centres the camera and zooms it out to its largest size, whatever part of the map
            // was last being edited.
            camera.myCamera->Owner().SetPosition({0, 0});
            camera.myCamera->SetOrthographicSize(camera.maxSize);
        }
        // The whole map is drawn without the panel before it is captured.
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        game::ScreenCapture* screen = context.Find<game::ScreenCapture>();
        // A missing capture service and a failed capture are treated alike. The map is already
        // saved, so trouble with the picture is traced and does not stop the return to the map
        // choice.
        std::optional<engine::Image> frame = screen ? screen->Capture() : std::nullopt;
        if (frame) {
            const engine::Image shot =
                game::CropToRatio(*frame, game::kScreenshotRatioWidth, game::kScreenshotRatioHeight);
            // Named after the saved file: for the file name "Coast" the picture is
            // "Screenshot_Coast.png".
            const std::string path = (folder / ("Screenshot_" + result.fileName + ".png")).string();
            const std::optional<std::vector<std::uint8_t>> png = engine::EncodePng(shot);
            // An empty text means success, so a failed encoding is given a text of its own to
            // reach the same trace.
            const std::string error = png ? game::WriteFileAtomically(path, *png) : std::string("no PNG");
            if (!error.empty()) game::Trace(context, "the map's screenshot was not written: " + error);
        } else {
            game::Trace(context, "no frame to capture for the map's screenshot");
        }
        game::GameManagerOf(context).saveSystemData();
        // Leaves the saved map's file name as the selection for the scene loaded next.
        choice.SelectFileName = result.fileName;
        choice.SelectIndex = 0;
        Host().Scenes().Load(startup::kMapChooseScene);
    }

    // Lives on the map's node, outside the panel, and is referred to, not owned.
    MapEditView& view_;
    Object* follow_;
    // Null until Begin, which is why the methods reached from buttons check it first.
    std::unique_ptr<startup::MapEditor> editor_;
    // Set while a press may still count as a click; cleared when it turns into a long press or
    // ends.
    bool isClick_ = false;
    bool isLongPress_ = false;
    double clickTime_ = 0;
    bool saving_ = false;
    engine::Vec2 touchStartPos_;
    double touchStartTime_ = 0;
    bool isDragging_ = false;
};

// The scene's manager: a new map of the chosen size or a copy of the chosen player map, drawn
// behind the loading page, then the editor's panel; the G key shows and hides the grid.
class MapEditSceneManager final : public engine::Component {
public:
    MapEditSceneManager(MapEditWindowClass& window, Object& loading) : window_(window), loading_(&loading) {}

protected:
    // Windows left open are closed before the routine starts, so that the editor's own window,
    // opened later by Open, is not closed with them.
    void OnEnable() override {
        game::GameContext& context = game::ContextOf(*this);
        game::Trace(context, "windowList清除");
        CallHook(context.Get<startup::SceneWindowHooks>().CloseAllWindows);
        StartRoutine(Open());
    }

    void Update() override { startup::ToggleWorldGridOnG(Host()); }

private:
    engine::Routine Open() {
        game::GameContext& context = game::ContextOf(*this);
        loading_->SetActive(true);
        // Gives the loading page a frame to appear, since building the map below happens in one
        // go.
        co_await engine::NextFrame{};
        state::Ref<state::MapData> map;
        const startup::MapChooseState& choice = context.Get<startup::MapChooseState>();
        // A new map is also made when an existing one was asked for but no map data is selected.
        if (context.Get<startup::MapEditState>().IsNew || !choice.SelectedMapData) {
            game::Trace(context, "开始新建地图");
            map = startup::MapEditor::NewMap(context.Get<startup::MapSizeState>().SelectMapSize);
            map->MapName = localisation::LanguageOf(context).trans("New Map");
        } else {
            game::Trace(context, "开始编辑地图");
            map = startup::MapDataFromFile(*choice.SelectedMapData);
        }
        // Must come before the window opens, as the panel reads its editor when it is enabled.
        window_.Begin(std::move(map));
        CallHook(context.Get<startup::SceneWindowHooks>().OpenWindow, kit::kMapEditWindow);
        // The page stays up for one more frame, covering the freshly built map and panel until
        // they have been through it.
        co_await engine::NextFrame{};
        loading_->SetActive(false);
    }

    MapEditWindowClass& window_;
    Object* loading_;
};

// Makes one terrain entry. The name given is the brush key Highlight looks for, and "SelectBg",
// hidden at first, is the node it switches on.
Object& PaletteLine(engine::Engine& engine, Object& content, std::string name, const engine::Sprite* sprite,
                    TextValue label, std::function<void()> click) {
    Object& line = kit::Node(engine, content, std::move(name), {0, 0}, {0, 0}, {360, 96});
    kit::Fill(engine, line, "SelectBg", {0, 0}, {0, 0}, {360, 96}, Style::kSelected).SetActive(false);
    Object& image = kit::Node(engine, line, "Image", {0, 0.5f}, {14, 0}, {110, 84});
    auto& picture = image.AddComponent<engine::ui::Image>();
    picture.SetSprite(sprite);
    picture.SetPreserveAspect(true);
    // The button sits on the picture, so a click on the label beside it does not pick the terrain.
    image.AddComponent<engine::ui::Button>().SetTargetGraphic(&picture);
    kit::OnClick(&image, std::move(click));
    kit::Label(engine, line, "TextLight", std::move(label), {0, 0.5f}, {140, 0}, {210, 60},
               {.size = 30, .colour = Style::kTextOnDark, .align = {0, 0.5f}});
    return line;
}

// Returns the node so that the caller can refit it, as the resource palette does.
Object& IconButton(engine::Engine& engine, Object& parent, std::string name, const engine::Sprite* sprite,
                   std::function<void()> click) {
    Object& node = kit::Sized(kit::Node(engine, parent, std::move(name)), {96, 96});
    auto& picture = node.AddComponent<engine::ui::Image>();
    picture.SetSprite(sprite);
    picture.SetPreserveAspect(true);
    node.AddComponent<engine::ui::Button>().SetTargetGraphic(&picture);
    kit::OnClick(&node, std::move(click));
    return node;
}

// The node names form the paths the component searches, such as "Main/Left/DrawMode/Point" or
// "Main/MapInfo/Content", so renaming a node here means changing the lookup as well.
void BuildWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot, MapEditView& view,
                 Object& follow) {
    Object& window = kit::Node(engine, windowRoot, std::string(kit::kMapEditWindow), {0, 0}, {0, 0}, {1920, 1080});
    window.SetTag(std::string(kit::kWindowTag));
    // Inactive before the component is added, so that OnEnable waits until the window is opened
    // with an editor in place.
    window.SetActive(false);
    auto& owner = window.AddComponent<MapEditWindowClass>(view, follow);
    Object& main = kit::Node(engine, window, "Main", {0, 0}, {0, 0}, {1920, 1080});
    view::ImageCache& images = view.Images();

    Object& top = kit::Fill(engine, main, "Top", {0.5f, 0}, {0, 20}, {720, 90}, Style::kPageDark);
    Object& field = kit::Place(kit::InputField(engine, top, "InputField", TextValue::Key("地图名称")), {0, 0.5f},
                               {20, 0}, {680, 64});
    auto& input = *field.GetComponent<engine::ui::InputField>();
    input.SetCharacterLimit(40);
    input.onEndEdit().AddListener([&owner](const std::string&) { owner.EndEdit(); });

    Object& left = kit::Fill(engine, main, "Left", {0, 0}, {20, 20}, {400, 760}, Style::kPageDark);
    kit::Label(engine, left, "Title", TextValue::Key("地形"), {0, 0}, {20, 10}, {360, 50},
               {.size = 32, .colour = Style::kTextOnDark, .align = {0, 0.5f}});
    Object& terrains = kit::Place(kit::ScrollView(engine, left, "Scroll View", {.framed = false, .spacing = 8, .padding = {}}),
                                  {0, 0}, {20, 70}, {360, 320});
    // One key serves as the entry's name, its picture, its label and the brush it picks, which
    // keeps the highlight and the palette in step.
    for (const std::string_view terrain : startup::kEditTerrains) {
        PaletteLine(engine, kit::Content(terrains), std::string(terrain), images.TerrainTileImage(terrain, "Blank"),
                    TextValue::Key(std::string(terrain)), [&owner, terrain] { owner.PickTerrain(terrain); });
    }
    kit::Label(engine, left, "DrawModeTitle", TextValue::Key("画笔"), {0, 0}, {20, 410}, {360, 50},
               {.size = 32, .colour = Style::kTextOnDark, .align = {0, 0.5f}});
    Object& modes = kit::Place(kit::Row(engine, left, "DrawMode", {.spacing = 24}), {0, 0}, {20, 470}, {360, 100});
    // Built with the unselected icons; OnEnable then marks the editor's current mode.
    for (const char* mode : {"Point", "Block", "Fill"}) {
        IconButton(engine, modes, mode, images.GetIcon(mode), [&owner, mode] { owner.SetDrawMode(mode); });
    }
    kit::Label(engine, left, "ResourceTitle", TextValue::Key("资源"), {0, 0}, {20, 590}, {360, 50},
               {.size = 32, .colour = Style::kTextOnDark, .align = {0, 0.5f}});

    // Belongs to "Main", not to "Left", though it lies over it: the left panel spans 20 to 780
    // from the top, and this row takes 670 to 770, just below its title.
    Object& resource = kit::Node(engine, main, "Resource", {0, 0}, {40, 670}, {360, 100});
    Object& resources = kit::Place(kit::Row(engine, resource, "Content", {.spacing = 8}), {0, 0}, {0, 0}, {360, 100});
    for (const std::string_view name : startup::kEditResources) {
        // The outer node carries the brush key and keeps its size in the row, while Highlight
        // scales the inner "Image".
        Object& line = kit::Sized(kit::Node(engine, resources, std::string(name)), {84, 84});
        Object& image = IconButton(engine, line, "Image", images.GetIcon(name == "None" ? "Tuituji" : name),
                                   [&owner, name] { owner.PickResource(name); });
        // Overrides the 96 by 96 that IconButton gives, so the picture fills its cell of 84.
        kit::Rect(image).Stretch();
        image.AddComponent<ui::AddTipsClass>().TipText = name == "None" ? "清除资源" : std::string(name);
    }

    Object& info = kit::Fill(engine, main, "MapInfo", {1, 0}, {-20, 20}, {440, 420}, Style::kPage);
    kit::Place(kit::Column(engine, info, "Content", {.spacing = -4}), {0, 0}, {20, 20}, {400, 380});

    // Four buttons of 230 with three gaps of 20 need 980 of the 1000.
    Object& buttons = kit::Place(kit::Row(engine, main, "Buttons", {.spacing = 20}), {1, 1}, {-20, -20}, {1000, 80});
    const auto button = [&](const char* name, const char* key, std::function<void()> click) -> Object& {
        Object& made = kit::Sized(kit::FlatButton(engine, buttons, name, TextValue::Key(key), {0, 0}, {0, 0}, {230, 80}),
                                  {230, 80});
        kit::OnClick(&made, std::move(click));
        return made;
    };
    // Held by reference and read at the click, so a Confirm hook installed after the window is
    // built is still the one used.
    const startup::SceneWindowHooks& hooks = context.Get<startup::SceneWindowHooks>();
    // Saves among the system maps and is shown only when the platform is in edit mode.
    button("SaveFileButton", "保存为系统地图", [&owner] { owner.SaveMapFile(true); })
        .SetActive(context.Get<startup::PlatformManager>().IsInEdit);
    button("CleanButton", "清空", [&hooks, &owner] {
        CallHook(hooks.Confirm, std::string_view("CleanMap"), std::function<void()>([&owner] { owner.Clean(); }));
    });
    // Leaves without saving once confirmed. The editor may not exist yet if the map has not been
    // loaded.
    button("AbandonButton", "放弃", [&hooks, &engine, &owner] {
        CallHook(hooks.Confirm, std::string_view("AbandonMapEdit"), std::function<void()>([&engine, &owner] {
                     if (startup::MapEditor* editor = owner.Editor()) editor->ExitEditMode();
                     engine.Scenes().Load(startup::kMapChooseScene);
                 }));
    });
    button("FinishButton", "完成", [&owner] { owner.SaveMapFile(false); });
}

}  // namespace

// The order of building matters: the view needs its two map nodes, the panel needs the view and
// the pointer sprite, and the manager needs the finished panel and loading page.
void BuildMapEditScene(engine::Engine& engine, game::GameContext& context) {
    // Done first because the palettes ask for their sprites while they are being built.
    view::EnsureSpriteAtlases(engine);
    startup::MapChooseState& choice = context.Get<startup::MapChooseState>();
    if (const engine::Application* app = engine.App()) {
        choice.PlayerMapDataPath = (app->DataFolder() / state::kPlayerMapFolderName).string();
    }
    const int32_t size = context.Get<startup::MapSizeState>().SelectMapSize;

    Object& camera = engine.CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.AddComponent<engine::Camera>().SetBackgroundColor(kBeyondTheMap);
    // A size that is not a known map size falls back to 2 for the camera.
    camera.AddComponent<view::CameraManager>(context, map::IsMapSize(size) ? size : 2);

    Object& world = engine.CreateObject("World");
    Object& father = engine.CreateObject("MapFatherNode", &world);
    engine.CreateObject("RealMap", &father);
    engine.CreateObject("GridMap", &father);
    // Sits on "MapFatherNode" because Build looks for "RealMap" and "GridMap" beneath its own
    // object.
    MapEditView& view = father.AddComponent<MapEditView>(engine.Sprites());
    Object& follow = engine.CreateObject("FollowTile", &world);
    auto& followSprite = follow.AddComponent<engine::SpriteRenderer>();
    followSprite.SetSortingOrder(kFollowOrder);
    // Slightly transparent, so the tile under the brush can still be seen.
    followSprite.SetColor({1, 1, 1, 0.8f});
    follow.SetActive(false);
    // The hook is stored in the context, which is not tied to this scene's objects. The weak
    // reference makes it answer false once the node is gone.
    context.Get<view::ViewHooks>().MapEditWindowClass.FollowTile = [shown = engine::WeakRef<Object>(&follow)] {
        const Object* node = shown.Get();
        return node && node->ActiveSelf();
    };

    const startup::SceneInterface ui = startup::MakeSceneInterface(engine, context, startup::kMapEditScene);
    BuildWindow(engine, context, *ui.windowRoot, view, follow);
    Object& loading = kit::Fill(engine, *ui.canvas, "LoadingMap", Style::kBackdrop);
    kit::Label(engine, loading, "Text", TextValue::Key("读取中"), {0.5f, 0.5f}, {0, 0}, {1200, 120},
               {.size = 48, .colour = Style::kTextOnDark});
    // Stays hidden until the manager's Open shows it.
    loading.SetActive(false);
    startup::RaiseWindows(ui);
    // Has to follow RaiseWindows, or the raised windows would lie above the loading page.
    loading.SetAsLastSibling();
    auto* window = ui.windowRoot->Find(kit::kMapEditWindow)->GetComponent<MapEditWindowClass>();
    // Created last, because enabling it closes windows and starts loading the map into the panel.
    engine.CreateObject("MapEditSceneManager").AddComponent<MapEditSceneManager>(*window, loading);
}

}  // namespace veltrane::windows
