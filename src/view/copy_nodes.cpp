/*
 * Lifts map tiles into pooled highlight copies and draws trip lines between them. Draw filters a
 * record of trips and hands those that pass to DrawLineBetweenChildren, which fetches a copy per
 * point through GeneraNewCopyTile and stores the finished line in lines_. ID_NodeDict maps a tile
 * id to an index in copies_, so the two must change together. Hidden copies stay pooled for reuse
 * until Clear. Adding a copy can move the others in memory, so a CopyTile pointer must not be kept
 * across calls that may add one.
 */
#include "view/copy_nodes.h"

#include "game/game_manager.h"
#include "view/building_image.h"
#include "view/two_d_map.h"
#include "view/view_hooks.h"

#include <algorithm>
#include <array>

namespace veltrane::view {
namespace {

struct LineKind {
    std::string_view type;
    bool state::GameData::*toggle;
    std::string_view material;
};

// KindOf compares the first column with the whole type text, case included. Draw skips a type
// without a row, and DrawLineBetweenChildren gives it no texture.
constexpr std::array<LineKind, 6> kLineKinds{{
    {"Work", &state::GameData::WorkTrafficLineToggle, "DeepBrownLine"},
    {"Com", &state::GameData::ComTrafficLineToggle, "BlueLine"},
    {"Man", &state::GameData::ManTrafficLineToggle, "BrownLine"},
    {"PrimarySchool", &state::GameData::PrimaryTrafficToggle, "LightGreenLine"},
    {"MiddleSchool", &state::GameData::MiddleTrafficToggle, "MidGreenLine"},
    {"University", &state::GameData::UniversityTrafficToggle, "DeepGreenLine"},
}};

const LineKind* KindOf(std::string_view type) {
    for (const LineKind& kind : kLineKinds) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

bool Ask(const std::function<bool()>& hook) { return hook && hook(); }

}  // namespace

void CopyTile::ShowBorder(const map::OutlineEdges& edges, engine::Color colour) {
    SpritePart& border = cell[Part::Border];
    border.active = true;
    border.color = {colour.r, colour.g, colour.b, 1};
    borderEdges = edges;
}

bool DrawTrafficFlowLine::IsLineDisplay(const state::GameData& city, std::string_view type) {
    const LineKind* kind = KindOf(type);
    return kind && city.*(kind->toggle);
}

CopyTile* DrawTrafficFlowLine::Pooled(int32_t ID) {
    const auto found = ID_NodeDict.find(ID);
    return found == ID_NodeDict.end() ? nullptr : &copies_[found->second];
}

void DrawTrafficFlowLine::AddID_NodeDict(int32_t ID) {
    if (ID_NodeDict.contains(ID) || !cells_.FindById(ID)) return;
    // The index is taken before the copy is appended: with three copies present the new one gets
    // index 3, its place after emplace_back.
    ID_NodeDict.emplace(ID, copies_.size());
    CopyTile& copy = copies_.emplace_back();
    copy.cell = *cells_.FindById(ID);
}

CopyTile* DrawTrafficFlowLine::GeneraNewCopyTile(int32_t ID, int32_t CopyNodeID, bool AlphaZero, bool IsHideBuilding,
                                                 bool CloseBoarder, bool CloseRange, bool CloseGantanhao) {
    const MapCell* source = cells_.FindById(ID);
    if (!source || !source->tile) return nullptr;
    const state::TileData& tile = *source->tile;
    // Values other than 1 and 2 keep the layer last used.
    if (CopyNodeID == 1 || CopyNodeID == 2) copyNode_ = CopyNodeID;
    const ViewHooks& hooks = context_.Get<ViewHooks>();
    const state::SystemData& settings = game::GameManagerOf(context_).SysData();
    CopyTile* copy = Pooled(ID);
    // A copy lifted anew shows no outline of an earlier view.
    const bool wasShown = copy && copy->active;
    if (!copy) {
        AddID_NodeDict(ID);
        copy = Pooled(ID);
    } else if (!Ask(hooks.NoneGuihuaWindowClass.InNoneGuihuaWindow)) {
        // The building page's preview sets the copy's images itself.
        copy->cell = *source;
        SpritePart& building = copy->cell[Part::Building];
        if (building.sprite) {
            // substr throws when its start lies past the end, hence the min. "Building/Res1_2"
            // loses nine characters and gives "Res1_2"; a name of four characters gives an empty
            // string. GetBuildingImage puts the folder back in front.
            const std::string plain = BuildingImage::NameRemoveNightAndLight(building.sprite->name.substr(
                std::min(building.sprite->name.size(), std::string_view("Building/").size())));
            if (const engine::Sprite* sprite = images_.GetBuildingImage(plain)) building.sprite = sprite;
        }
        copy->cell[Part::Ground].color = TwoDMap::GetTileColor(settings, tile);
    }
    copy->layer = copyNode_;
    copy->label.clear();
    MapCell& cell = copy->cell;
    const bool built = tile.BlockType != "none";
    const bool moving = Ask(hooks.MoveWindowClass.InMoveWindow) || Ask(hooks.NoneGuihuaWindowClass.InNoneGuihuaWindow);
    if (Ask(hooks.GridWindowClass.IsRangeButtonClick) && !moving && built) cell[Part::Building].active = true;
    SpritePart& ground = cell[Part::Ground];
    if (Ask(hooks.NoneGuihuaWindowClass.IsInGuihua) && settings.Is2DMap && hooks.NoneGuihuaWindowClass.PreviewCopyTile) {
        if (const state::TileData* preview = hooks.NoneGuihuaWindowClass.PreviewCopyTile()) {
            ground.color = TwoDMap::GetTileColor(settings, *preview);
        }
    }
    // Set after the colour assignments above, since each of them replaces the alpha too.
    ground.color.a = AlphaZero ? 0 : 1;
    // Hiding wins over being built; a tile of type "none" that is not hidden keeps the building
    // state it already has.
    if (IsHideBuilding) {
        cell[Part::Building].active = false;
    } else if (built) {
        cell[Part::Building].active = true;
    }
    for (Part hidden : {Part::TransportIcon, Part::InnerRange, Part::WhiteMask}) cell[hidden].active = false;
    cell.craneActive = false;
    // With CloseBoarder false, a copy already on view keeps the border state it has at this point,
    // while a newly lifted one loses it.
    if (CloseBoarder || !wasShown) cell[Part::Border].active = false;
    if (CloseRange) cell[Part::Range].active = false;
    // With CloseGantanhao false this also switches the part back on after SetUnActiveAllNode hid
    // it, provided it has a sprite.
    cell[Part::Gantanhao].active = !CloseGantanhao && cell[Part::Gantanhao].sprite;
    for (SmallIcon& icon : cell.icons) icon.copySortingLayer = true;
    copy->active = true;
    return copy;
}

// For "Work", path 12, 40, 7 and selected 7, the name is "Work12407True" with PathLine and
// "Work127False" without; with 99 selected and PathLine off it is "WorkFalse".
std::string DrawTrafficFlowLine::TripLineName(std::string_view type, const std::vector<int32_t>& path, int32_t selected,
                                              bool PathLine) {
    std::string name(type);
    if (PathLine) {
        for (int32_t id : path) name += std::to_string(id);
    } else if (!path.empty() && (path.front() == selected || path.back() == selected)) {
        name += std::to_string(path.front()) + std::to_string(path.back());
    }
    return name + (PathLine ? "True" : "False");
}

void DrawTrafficFlowLine::Draw(const std::vector<state::TextIdsPair>& record) {
    const state::GameData& city = game::GameManagerOf(context_).PlayerGameData();
    IsPathLine = city.PathLineTrafficToggle;
    IsOnlySelf = city.OnlySelfTrafficToggle;
    const state::TileData* selected = SelectedTile();
    for (const auto& [type, ids] : record) {
        const std::vector<int32_t>& path = ids.Get();
        if (path.size() < 2) continue;
        const bool touchesSelected = selected && (path.front() == selected->ID || path.back() == selected->ID);
        const std::string key = TripLineName(type.view(), path, selected ? selected->ID : -1, IsPathLine);
        if (!IsLineDisplay(city, type.view())) continue;
        if (std::any_of(lines_.begin(), lines_.end(), [&](const TripLine& l) { return l.name == key; })) continue;
        if (IsOnlySelf && !touchesSelected) continue;
        DrawLineBetweenChildren(copyNode_, path, type.view(), -1);
    }
}

void DrawTrafficFlowLine::DrawLineBetweenChildren(int32_t layer, const std::vector<int32_t>& path,
                                                  std::string_view type, int32_t XScaleInput) {
    const state::GameData& city = game::GameManagerOf(context_).PlayerGameData();
    IsPathLine = city.PathLineTrafficToggle;
    IsOnlySelf = city.OnlySelfTrafficToggle;
    if (path.empty()) return;
    TripLine line;
    line.type = std::string(type);
    line.layer = layer;
    if (const LineKind* kind = KindOf(type)) line.texture = images_.Image("Material/" + std::string(kind->material));
    // A path of five ids has 4 segments and so a texture scale of 16, even when only its ends are
    // joined; an XScaleInput of 2 gives 8 whatever the path.
    const float segments = XScaleInput == -1 ? float(path.size()) - 1 : float(XScaleInput);
    line.textureScale = 4 * segments;
    const std::vector<int32_t> points = IsPathLine ? path : std::vector<int32_t>{path.front(), path.back()};
    line.name = std::string(type);
    for (std::size_t i = 0; i < points.size(); ++i) {
        CopyTile* copy = GeneraNewCopyTile(points[i], 1, false, false, true, false, true);
        // A tile that cannot be copied is passed over, and the line runs between the points that
        // remain.
        if (!copy) continue;
        // Only the two ends stay lifted.
        copy->active = i == 0 || i + 1 == points.size();
        line.points.push_back(copy->cell.position);
        line.name += std::to_string(points[i]);
    }
    line.name += IsPathLine ? "True" : "False";
    // Apart from the type the name holds only digits and True or False, so this tests the type.
    // The different starting offsets put the "Man" and "Work" textures out of step with the
    // others.
    line.Offset = line.name.find("Man") != std::string::npos ? -0.6f : line.name.find("Work") != std::string::npos ? -0.3f : 0;
    lines_.push_back(std::move(line));
}

void DrawTrafficFlowLine::SetUnActiveAllNode(bool ExcludeSelf) {
    const state::TileData* selected = SelectedTile();
    for (CopyTile& copy : copies_) {
        // With nothing selected, ExcludeSelf spares no copy.
        if (ExcludeSelf && selected && copy.cell.tileId == selected->ID) continue;
        copy.active = false;
        copy.cell[Part::Gantanhao].active = false;
    }
    lines_.clear();
}

// One set serves both kinds: "12" keeps the copy of tile 12, "Work127False" keeps that line.
// Nothing named in the set is switched on if it was already hidden.
void DrawTrafficFlowLine::HideAllBut(const std::set<std::string>& keep, bool hideBorders) {
    for (CopyTile& copy : copies_) {
        if (!keep.contains(std::to_string(copy.cell.tileId))) copy.active = false;
        if (hideBorders) copy.cell[Part::Border].active = false;
    }
    for (TripLine& line : lines_) {
        if (!keep.contains(line.name)) line.active = false;
    }
}

void DrawTrafficFlowLine::Step(float frameSeconds) {
    for (TripLine& line : lines_) {
        line.timer += frameSeconds;
        // At most one move per call, and the time left over is dropped: frames of 0.016 s move the
        // texture on every second call, and a single 0.1 s frame moves it by 0.04 once.
        if (line.timer >= frequency) {
            line.timer = 0;
            line.Offset -= moveSpeed;
        }
    }
}

bool DrawTrafficFlowLine::AnyActive() const {
    return !lines_.empty() || std::any_of(copies_.begin(), copies_.end(), [](const CopyTile& c) { return c.active; });
}

// The id map goes with the copies, since its indices would otherwise point into an empty vector.
void DrawTrafficFlowLine::Clear() {
    copies_.clear();
    ID_NodeDict.clear();
    lines_.clear();
}

}  // namespace veltrane::view
