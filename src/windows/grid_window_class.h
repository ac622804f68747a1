#pragma once

#include "construction/build_info_panel.h"
#include "construction/worksite.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "game/command.h"
#include "game/game_context.h"
#include "windows/build_page_model.h"
#include "windows/info_page_model.h"
#include "windows/tile_highlight.h"
#include "windows/tile_window_state.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltrane::windows {

// The selected-tile window ("GridWindow") and its pages: the city-hall page (GovPage), the build
// page (NoneGuihuaPage) with its category bar, rows and confirm button, the information page
// (InfoPage), and the build info panel beside it (GuihuaInfo). Every button sends a command and
// shows the refusal's text on its own line (the command runner alerts the player); the pages hold
// no rule of their own.
class GridWindowClass final : public engine::Component {
public:
    explicit GridWindowClass(game::GameContext& context) : context_(context) {}

    // Where the tile window stands, and the windows opened over it in its place.
    static void Place(engine::ui::RectTransform& rect);

    // The click on a tile: the window opens on the window stack (or refreshes) on it.
    void ShowFor(int32_t tileId);
    // Every window closes: the window hides and nothing is selected.
    void CloseWindow();
    // No window is open any more: nothing is selected and the map is no longer darkened.
    void DropSelection();
    // Going back with the traffic-line page open: the page closes, the window stays.
    void CloseTrafficLinePage();
    // The refresh again on the selected tile while the window shows (the day step, a switch).
    void UpdateWindow();
    // The traffic button: the selected tile's trip lines on or off.
    void ClickTrafficeButton();
    // The move button and key Q: the refusal's alert, or the move window in the tile window's place.
    void MoveTile();
    // The demolish page's actions on the selected tile (key E, key G, and the page's button that
    // asks which of the two): refused as the demolition command refuses the tile.
    void RebuildButtonClick();
    void DestoryButtonClick();
    void DestoryOrRebuild();
    // The rebuild asked for: the build page of the built tile, whose placement rebuilds it.
    void ShowRebuildPage();
    TileHighlight& Highlight() { return highlight_; }
    // The map's marks of the placement preview, drawn for the type chosen on the build page.
    void SetPreviewTool(class ShowPreviewTileTool* tool) { previewTool_ = tool; }

    // The page shown, and the text of the last refusal ("" after a command went through).
    TilePage CurrentPage() const { return page_; }
    const std::string& RefusalShown() const { return refusal_; }
    const BuildPageView& BuildPage() const { return buildView_; }

    // The smaller pages of a built tile, opened from its information page.
    enum class SubPage { None, Effect, Facilities, Terrain, Zone };
    void OpenSubPage(SubPage page);
    SubPage CurrentSubPage() const { return subPage_; }

    // The controls, as their buttons run them.
    void CreateGov();
    void ChooseCategoryButton(const std::string& category);
    void ClickRow(const std::string& type);
    void ClickConfirmGuihua();
    // Runs the command; true when it went through, else the refusal's text is shown.
    bool Send(std::unique_ptr<game::Command> command);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // The pointer over the window (PointEnterOverWrite, PointExitOverWrite): going back forgets
    // it, with the tooltip it may have raised.
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;

private:
    void Build();
    void Refresh(int32_t tileId);
    // The data view that suits the type chosen on the build page.
    void TypeChosen();
    void BindMarked(engine::Object* node, std::function<void()> action);
    void DisplayPage();
    void DrawPage();
    void DrawBuildPage();
    void DrawInfoPage();
    void DrawInfoPanel();
    // The chosen type on the selected tile's lifted copy, and its pollution marks on the map.
    void PreviewChosenType(const state::TileData& tile);
    void DrawSubPage();
    // The range picture of the type chosen on the build page, on the tile's lifted copy.
    void ShowPlannedRange(int32_t range);
    // The panel's resource finder for a type that must stand on a map resource.
    void DrawResourceFinder(const construction::Worksite& site, const std::string& type);
    // The panel's deadline and abandon button of a task, and the waiting mark.
    void DrawInfoPanelNote(const construction::BuildInfoPanel::TileNote& note, int32_t tileId);
    // True when the line has a button.
    bool DrawInfoLineButton(engine::Object& node, const InfoLine& line, int32_t tileId);
    void DrawInfoActionButton(const InfoPage& page, int32_t tileId);
    // The demolition of the tile, after the player confirms it.
    std::function<void()> DemolishAction(int32_t tileId);
    void AskToDemolish(int32_t tileId);
    // The selected tile when the demolish page may act on it, else the refusal's alert.
    std::optional<int32_t> DemolishableSelection();
    // The raise of the zone's maximum density: the slider window, or why the raise is refused.
    void RaiseMaxDensity(int32_t tileId);
    state::TileData* SelectedTile();

    game::GameContext& context_;
    TilePage page_ = TilePage::Info;
    SubPage subPage_ = SubPage::None;
    bool opening_ = false;
    std::string refusal_;
    BuildPageView buildView_;
    double sinceInfoDrawn_ = 0;
    engine::Object* govPage_ = nullptr;
    engine::Object* buildPage_ = nullptr;
    engine::Object* infoPage_ = nullptr;
    engine::Object* rows_ = nullptr;
    engine::Object* infoLines_ = nullptr;
    engine::Object* refusalLabel_ = nullptr;
    engine::Object* infoPanel_ = nullptr;
    engine::Object* subPageNode_ = nullptr;
    engine::Object* topButtons_ = nullptr;
    engine::Object* stylePicker_ = nullptr;
    engine::Object* trafficButton_ = nullptr;
    engine::Object* trafficLinePage_ = nullptr;
    TileHighlight highlight_{context_};
    class ShowPreviewTileTool* previewTool_ = nullptr;
};

}  // namespace veltrane::windows
