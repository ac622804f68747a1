#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "kit/declare.h"
#include "windows/batch_tools_model.h"
#include "windows/map_pick_pointer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::windows {

// What the map-picking tools share: the panel over the map with its header and buttons, the
// dimmed map with the picked tiles lifted above it, and the pointer read every frame while shown
// (isInThisPage, which keeps map clicks from the tile window and the right button from going back).
class MapPickWindow : public engine::Component {
public:
    MapPickWindow(game::GameContext& context, MapPickPointer::Options options) : context_(context), pointer_(options) {}
    bool isInThisPage = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The tool's own: what a click, a take-back or a painting frame does at the world point.
    virtual void Shown() = 0;
    virtual void Act(MapPickPointer::Act act, engine::Vec2 world) = 0;
    virtual void Refresh() = 0;

    // The tile nearest the world point, or null.
    const state::TileData* TileAt(engine::Vec2 world) const;
    // Lifts the tile's copy above the dimmed map; hides it again.
    void Lift(int32_t id, bool redMask);
    void Drop(int32_t id);
    void SetButton(std::string_view path, bool interactable);

    game::GameContext& context_;

private:
    // The press is over the tool's own buttons.
    bool OverOwnButtons(engine::Vec2 screen) const;
    MapPickPointer pointer_;
};

// "BatchDestoryWindow": mark built tiles, then demolish all of them at once, free of charge.
class BatchDestoryWindowClass final : public MapPickWindow {
public:
    explicit BatchDestoryWindowClass(game::GameContext& context)
        : MapPickWindow(context, {.doubleTap = true, .altPaints = true}) {}
    BatchDestoryMarks marks;

    void ClickTile(engine::Vec2 world, bool FromAlt, bool FromCtrl);
    void OnReturnButtonClick();
    void OnDestoryButtonClick();

protected:
    void Shown() override;
    void Act(MapPickPointer::Act act, engine::Vec2 world) override;
    void Refresh() override;
};

// "BatchMoveWindow": side A, then side B of as many tiles; the tiles of the same number exchange
// their contents, for the total the header shows.
class BatchMoveWindowClass final : public MapPickWindow {
public:
    explicit BatchMoveWindowClass(game::GameContext& context) : MapPickWindow(context, {}) {}
    BatchMovePicks picks;
    float TotalCost = 0;

    void PickTile(engine::Vec2 world);
    void OnReturnButtonClick();
    void OnConfirmButtonClick();

protected:
    void Shown() override;
    void Act(MapPickPointer::Act act, engine::Vec2 world) override;
    void Refresh() override;
    void LateUpdate() override;

private:
    // Each picked tile's number, a label over its place on the screen.
    void PlaceNumbers();
};

// A map tool's window, hidden: stretched over the window root so that the map beneath stays in
// reach, with its panel ("Bg": "HeaderText" and the row "Buttons") above the HUD's bottom bar.
engine::Object& MapToolWindow(engine::Engine& engine, engine::Object& root, std::string_view name,
                              std::vector<kit::Declared> buttons);
// A button of that row; a quiet one for the secondary actions.
kit::Declared MapToolButton(std::string name, std::string key, bool quiet);

// Builds both windows under the window root, hidden, and tells the input loop when they are open.
void BuildBatchPickWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
