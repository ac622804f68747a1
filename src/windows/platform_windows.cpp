/*
 * Builds and drives two windows: one offers a grant for watching a video ad, the other lists
 * leaderboards by map. The first passes its clicks to a MoneyGrantAds object made in Awake. In the
 * second, the filters and the version live in the shared PlayerRankState, while the chosen board
 * and value type are members of the window. A change of filter or version switches the window off
 * and on, which runs Build to list the boards afresh; once that is done, Update matches the
 * colours to the choice each frame and clears the ranking when the choice changes.
 */
#include "windows/platform_windows.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "startup/load_map_manager.h"
#include "startup/map_choose.h"
#include "startup/store_login.h"
#include "ui/window_tool.h"
#include "windows/scene_windows.h"

#include "economy/economy_services.h"
#include "economy/leaderboards.h"

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

using startup::kBelongFilterKeys;
using startup::kBelongFilters;
using startup::kSizeFilterKeys;
using startup::kSizeFilters;
// The dropdown's versions: the current rules' boards first.
constexpr const char* kVersions[] = {"V1.2.0+", "V1.1.0"};

// Null means no single size is chosen, which is also the result for a word not known here;
// RankBoardLines then goes through all three dictionaries.
const startup::MapDictionary* SizeDictionary(const startup::LoadMapManager& maps, std::string_view size) {
    if (size == "Mid") return &maps.MidMapDataList;
    if (size == "Large") return &maps.LargeMapDataList;
    if (size == "Huge") return &maps.HugeMapDataList;
    return nullptr;
}

}  // namespace

void MoneyGrantWindowClass::Awake() {
    game::GameContext& context = game::ContextOf(*this);
    // The platform's ad service is used when the context has one; otherwise desktop_ stands in. It
    // is passed by address, so it has to outlive ads_.
    startup::RewardedVideoAds* service = context.Find<startup::RewardedVideoAds>();
    engine::Engine& engine = Host();
    ads_ = std::make_unique<startup::MoneyGrantAds>(context, service ? service : &desktop_,
                                                    context.Get<startup::PlatformServiceSettings>().rewardVideoCodeId,
                                                    [&engine](const std::string& line) { engine.Log().Line(line); });
}

void MoneyGrantWindowClass::ViewAd() {
    // ads_ is empty until Awake has run, and a call before that does nothing.
    if (ads_) ads_->ViewAd();
}

void MoneyGrantWindowClass::RequestPermissions() {
    if (ads_) ads_->RequestPermissions();
}

// Summary boards come first, then the maps in dictionary order. With the size "Mid" and the belong
// filter "All", the only summary board let through is "TotalSize2Map", followed by each map of
// MidMapDataList; the entry whose file name equals runningMap is flagged as the current one.
std::vector<RankBoardLine> RankBoardLines(const startup::LoadMapManager& maps, const PlayerRankState& state,
                                          std::string_view runningMap) {
    std::vector<RankBoardLine> lines;
    std::vector<const startup::MapDictionary*> dictionaries;
    const startup::MapDictionary* one = SizeDictionary(maps, state.MapSizeSelect);
    for (const economy::SummaryBoard& board : economy::kSummaryBoards) {
        const bool size = (board.key == "TotalSize2Map" && state.MapSizeSelect == "Mid") ||
                          (board.key == "TotalSize3Map" && state.MapSizeSelect == "Large") ||
                          (board.key == "TotalSize4Map" && state.MapSizeSelect == "Huge");
        // Without a single size every summary board is listed; with one, only the board of that
        // size.
        if (!one || size) lines.push_back({std::string(board.key), std::string(board.label), false});
    }
    if (one) {
        dictionaries.push_back(one);
    } else {
        dictionaries = {&maps.MidMapDataList, &maps.LargeMapDataList, &maps.HugeMapDataList};
    }
    for (const startup::MapDictionary* dictionary : dictionaries) {
        for (const auto& [fileName, map] : *dictionary) {
            // The belong filter is a substring test on the file name, so it narrows the maps but
            // not the summary boards above.
            if (state.MapBelongSelect != "All" && fileName.find(state.MapBelongSelect) == std::string::npos) continue;
            lines.push_back({fileName, map->mapName, fileName == runningMap});
        }
    }
    return lines;
}

// The name is made from the board, the value type and the version. RefreshRank compares it with
// the last one to notice that the choice has changed.
std::string PlayerRankWindowClass::GetRankName() const {
    return economy::LeaderboardName(SelectObj, SelectType, game::ContextOf(*this).Get<PlayerRankState>().GameVersion);
}

// The size is kept in the shared state, so it survives the switching off and on in ClertAll and is
// there when Build reads it.
void PlayerRankWindowClass::SwitchMapSize(std::string name) {
    game::ContextOf(*this).Get<PlayerRankState>().MapSizeSelect = std::move(name);
    ClertAll();
}

void PlayerRankWindowClass::SwitchMapBelong(std::string name) {
    game::ContextOf(*this).Get<PlayerRankState>().MapBelongSelect = std::move(name);
    ClertAll();
}

void PlayerRankWindowClass::OnGameVersionChange(int option) {
    // Option 0 is the first entry of kVersions. BuildPlatformWindows does the reverse mapping when
    // it sets the dropdown, so the order of kVersions and both mappings have to change together.
    game::ContextOf(*this).Get<PlayerRankState>().GameVersion = option == 0 ? "V2" : "";
    ClertAll();
}

// Switching the owner off and on runs OnEnable, which starts a new Build. SelectObj is emptied
// first, so that Build chooses the first line of the new list instead of keeping a board the new
// filter may have left out.
void PlayerRankWindowClass::ClertAll() {
    SelectObj.clear();
    Owner().SetActive(false);
    Owner().SetActive(true);
}

void PlayerRankWindowClass::RefreshRank() {
    const std::string name = GetRankName();
    // Update calls this every frame, so the rows are cleared only when the name differs from the
    // last one.
    if (name == LastRankName) return;
    LastRankName = name;
    if (Object* ranking = Owner().Find("Bg/Right/Scroll View/Viewport/Content")) kit::ClearChildren(Host(), *ranking);
}

void PlayerRankWindowClass::OnEnable() {
    // Forgetting the last name makes the next RefreshRank treat even an unchanged board as new.
    LastRankName.clear();
    // Keeps Update away from the list until Build has filled it again.
    built_ = false;
    StartRoutine(Build());
}

engine::Routine PlayerRankWindowClass::Build() {
    game::GameContext& context = game::ContextOf(*this);
    Object* boards = Owner().Find("Bg/Left/Scroll View/Viewport/Content");
    Object* ranking = Owner().Find("Bg/Right/Scroll View/Viewport/Content");
    // If either list is missing the routine ends with built_ still false, and Update goes on doing
    // nothing.
    if (!boards || !ranking) co_return;
    // Both lists are emptied before the waits below, so that old rows do not stand there while the
    // maps load.
    kit::ClearChildren(Host(), *boards);
    kit::ClearChildren(Host(), *ranking);
    co_await engine::NextFrame{};
    const startup::LoadMapManager& maps = context.Get<startup::LoadMapManager>();
    // RankBoardLines reads the map dictionaries, so the listing waits for loading to finish; an
    // earlier read could miss maps.
    co_await engine::WaitUntil{[&maps] { return maps.IsMapLoadComplete; }};
    const economy::EconomyCity* open = context.Find<economy::EconomyCity>();
    const state::GameData* city = open ? open->city : nullptr;
    // With no city open, or a city without map data, the name is empty and no map is taken for the
    // running one.
    const std::string running = city && city->mapData ? city->mapData->MapFileName.str() : std::string();
    for (const RankBoardLine& line : RankBoardLines(maps, context.Get<PlayerRankState>(), running)) {
        TextValue label = TextValue::Key(line.label);
        // The running map's own label is followed by the "CurrentMap" text in brackets.
        if (line.currentMap) label = std::move(label).Then(" (").Then(TextValue::Key("CurrentMap")).Then(")");
        Object& made = kit::ListLine(Host(), *boards, line.key, std::move(label));
        // The click handler needs its own copy of the key: line belongs to a temporary vector that
        // is gone when the loop ends.
        const std::string key = line.key;
        kit::OnClick(&made, [this, key] { SelectObj = key; });
        // Takes the first line as the choice when there is none. OnEnable does not empty
        // SelectObj, so a board chosen before the window was closed stays chosen when it opens
        // again.
        if (SelectObj.empty()) SelectObj = line.key;
    }
    built_ = true;
}

void PlayerRankWindowClass::Update() {
    // Build spans several frames, and the rows are not complete until it sets built_.
    if (!built_) return;
    const PlayerRankState& state = game::ContextOf(*this).Get<PlayerRankState>();
    for (const char* name : kSizeFilters) {
        kit::SetColour(Owner().Find(std::string("Bg/Left/MapSize/") + name),
                       state.MapSizeSelect == name ? kit::ColorData::SkyBlue : Style::kUnchosen);
    }
    for (const char* name : kBelongFilters) {
        kit::SetColour(Owner().Find(std::string("Bg/Left/MapBelong/") + name),
                       state.MapBelongSelect == name ? kit::ColorData::SkyBlue : Style::kUnchosen);
    }
    if (Object* boards = Owner().Find("Bg/Left/Scroll View/Viewport/Content")) {
        for (std::size_t i = 0; i < boards->ChildCount(); ++i) {
            // Relies on a row's object name being the key that was given to kit::ListLine; the
            // click handler stores that same key in SelectObj.
            kit::SetLineSelected(*boards->Child(i), boards->Child(i)->Name() == SelectObj);
        }
    }
    for (const std::string_view type : economy::kLeaderboardValueTypes) {
        Object* button = Owner().Find("Bg/Right/Header/" + std::string(type));
        auto* image = button ? button->GetComponent<engine::ui::Image>() : nullptr;
        if (!image) continue;
        // Only the alpha is changed, so a button keeps its own colour: 1 for the chosen type, 0.4
        // for the others.
        engine::Color colour = image->GetColor();
        colour.a = type == SelectType ? 1.0f : 0.4f;
        image->SetColor(colour);
    }
    // A click only stores the new board or value type; this call notices it on the next frame.
    RefreshRank();
}

void BuildPlatformWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& grant = kit::ShadedWindow(engine, windowRoot, std::string(kit::kMoneyGrantWindow));
    kit::Build(engine, grant,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("补助资金"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 24}, {600, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::Label("Text", TextValue::Key("观看一段视频广告，即可获得补助资金"), {.size = 30})
                       .At({0.5f, 0}, {0, 120}, {640, 120}),
                   decl::FlatButton("ViewAdButton", TextValue::Key("观看广告")).At({0.5f, 1}, {0, -32}, {320, 80}),
               }).At({0.5f, 0.5f}, {0, 0}, {760, 400}));
    MoneyGrantWindowClass& money = grant.AddComponent<MoneyGrantWindowClass>();
    kit::OnClick(grant, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kMoneyGrantWindow); });
    // The handler holds the component by reference, which holds as long as the button and the
    // component live in the same window.
    kit::OnClick(grant, "Bg/ViewAdButton", [&money] { money.ViewAd(); });

    Object& rank = kit::ShadedWindow(engine, windowRoot, std::string(kit::kPlayerRankWindow));
    std::vector<kit::Declared> sizes;
    // Names and text keys are two arrays joined by index, so they must keep the same order and
    // length. A name also becomes the button's node name, by which Update and the click binding
    // find it.
    for (std::size_t i = 0; i < std::size(kSizeFilters); ++i) {
        sizes.push_back(decl::FlatButton(kSizeFilters[i], TextValue::Key(kSizeFilterKeys[i])).Size({170, 64}));
    }
    std::vector<kit::Declared> belongs;
    for (std::size_t i = 0; i < std::size(kBelongFilters); ++i) {
        belongs.push_back(decl::FlatButton(kBelongFilters[i], TextValue::Key(kBelongFilterKeys[i])).Size({170, 64}));
    }
    std::vector<kit::Declared> types;
    for (const std::string_view type : economy::kLeaderboardValueTypes) {
        // Only "Population" has a text key of its own; for the other types the name itself is the
        // key.
        types.push_back(decl::FlatButton(std::string(type), TextValue::Key(type == "Population" ? "人口" : std::string(type)))
                            .Size({200, 64}));
    }
    std::vector<TextValue> versions;
    for (const char* version : kVersions) versions.push_back(TextValue::Literal(version));
    // The prepared buttons and versions are moved into the tree and must not be used after this
    // call. The node names form the paths looked up elsewhere: with "Left" renamed, for example,
    // Build would not find its board list and would stop early.
    kit::Build(engine, rank,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("排行榜"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 20}, {600, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::Node("Left", {
                       decl::Row("MapSize", {.spacing = 8}, std::move(sizes)).At({0, 0}, {0, 0}, {720, 64}),
                       decl::Row("MapBelong", {.spacing = 8}, std::move(belongs)).At({0, 0}, {0, 76}, {720, 64}),
                       decl::ScrollView("Scroll View", {.framed = true, .spacing = 6}).At({0, 0}, {0, 156}, {720, 560}),
                   }).At({0, 0}, {40, 100}, {720, 720}),
                   decl::Node("Right", {
                       decl::Row("Header", {.spacing = 12}, std::move(types)).At({0, 0}, {0, 0}, {640, 64}),
                       decl::ScrollView("Scroll View", {.framed = true, .spacing = 6}).At({0, 0}, {0, 80}, {640, 520}),
                       decl::Label("NoDataLabel", TextValue::Key("暂无排行数据"), {.size = 30, .colour = Style::kTextFaint})
                           .At({0, 0}, {0, 300}, {640, 60}),
                       decl::Node("SeftRank", {
                           decl::Label("Text", TextValue::Literal(""), {.size = 28, .align = {0, 0.5f}}),
                       }).At({0, 0}, {0, 616}, {640, 56}),
                   }).At({0, 0}, {800, 100}, {640, 720}),
                   decl::Dropdown("Dropdown", std::move(versions)).At({1, 0}, {-110, 24}, {240, 56}),
               }).At({0.5f, 0.5f}, {0, 0}, {1480, 860}));
    PlayerRankWindowClass& board = rank.AddComponent<PlayerRankWindowClass>();
    kit::OnClick(rank, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kPlayerRankWindow); });
    for (const char* name : kSizeFilters) {
        kit::OnClick(rank, std::string("Bg/Left/MapSize/") + name, [&board, name] { board.SwitchMapSize(name); });
    }
    for (const char* name : kBelongFilters) {
        kit::OnClick(rank, std::string("Bg/Left/MapBelong/") + name, [&board, name] { board.SwitchMapBelong(name); });
    }
    for (const std::string_view type : economy::kLeaderboardValueTypes) {
        // No ClertAll here: the value type does not affect which boards are listed, so changing
        // the member is enough and Update does the rest.
        kit::OnClick(rank, "Bg/Right/Header/" + std::string(type), [&board, type] { board.SelectType = type; });
    }
    if (auto* dropdown = rank.Find("Bg/Dropdown")->GetComponent<engine::ui::Dropdown>()) {
        // Set without notice and before the listener is added, so that showing the stored version
        // does not run OnGameVersionChange, which would switch the window on while it is still
        // being built.
        dropdown->SetValueWithoutNotify(context.Get<PlayerRankState>().GameVersion == "V2" ? 0 : 1);
        dropdown->onValueChanged().AddListener([&board](int option) { board.OnGameVersionChange(option); });
    }
}

}  // namespace veltrane::windows
